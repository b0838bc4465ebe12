# The photo hunts (level 6, and level 10 in its three variants) and the
# binoculars (level 9 in its three variants), each played from the map
# through its cutscene to its stars and back to the map: steadily, with all
# five stars, and clumsily (wrong taps, misses, waits), ending by the game's
# own rule. The games do not differ by mode.
set(photo_and_binoculars_runs
    6-1-FeesPhotoCutScene-FeesPhoto
    10-1-LandscapePhotoCutScene-LandscapePhoto 10-2-LandscapePhotoCutScene-LandscapePhotoTwo
    10-3-LandscapePhotoCutScene-LandscapePhotoTree
    9-1-BinocularsCutScene-BinocularsOne 9-2-BinocularsCutScene-BinocularsTwo
    9-3-BinocularsCutScene-BinocularsTree)
foreach(run ${photo_and_binoculars_runs})
  string(REPLACE "-" ";" parts ${run})
  list(GET parts 0 level)
  list(GET parts 1 variant)
  list(GET parts 2 cutscene)
  list(GET parts 3 game)
  set(path "Map -> ${cutscene}.*${cutscene} -> ${game}.*autoplay: level ${level} stars")
  set(back "autoplay: scene ${game} -> Map.*autoplay: reached level ${level} done")
  ollop_autoplay_run(NAME Player.AutoplayPlays${game}
    ARGS --autoplay --autoplay-from ${level} --autoplay-variant ${variant} --autoplay-until done-${level}
         --frames 30000
    PASS "${path} 5.*${back}")
  ollop_autoplay_run(NAME Player.AutoplayPlays${game}Clumsily
    ARGS --autoplay --autoplay-from ${level} --autoplay-variant ${variant} --autoplay-until done-${level}
         --autoplay-style clumsy --frames 30000
    PASS "${path} [1-5].*${back}")
endforeach()
