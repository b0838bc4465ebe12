# The hidden-object rooms, each played from the map (through its cutscene,
# where it has one) to its stars and back to the map: a steady child in
# either mode finds everything fast enough for five stars; a clumsy one
# (misses, waits, wrong taps) still ends the level by its own rule, with
# whatever stars that earns. Only the Ollop room plays differently by mode:
# in hard mode it draws a tapping or a dragging set-up (seed 1 draws the
# first, seed 2 the second, which the child tells by the things not
# answering taps).
#
#   hidden_object_run(NAME LEVEL ROOM STARS regex FRAMES n [CUTSCENE scene] [SEES line] ARGS ...)
function(hidden_object_run name level room)
  cmake_parse_arguments(run "" "STARS;FRAMES;CUTSCENE;SEES" "ARGS" ${ARGN})
  set(way "autoplay: scene Map -> ${room}\n")
  if(run_CUTSCENE)
    set(way "autoplay: scene Map -> ${run_CUTSCENE}\n.*autoplay: scene ${run_CUTSCENE} -> ${room}\n")
  endif()
  if(run_SEES)
    string(APPEND way ".*${run_SEES}\n")
  endif()
  ollop_autoplay_run(NAME Player.AutoplayPlays${name}
    ARGS --autoplay --autoplay-from ${level} --autoplay-until done-${level} --frames ${run_FRAMES} ${run_ARGS}
    PASS "${way}.*autoplay: level ${level} stars ${run_STARS}\n.*autoplay: scene ${room} -> Map\n.*autoplay: reached level ${level} done")
endfunction()

set(dragging "autoplay: the things go into the baskets")
hidden_object_run(OllopRoomEasy 1 OllopRoom STARS 5 FRAMES 8000 ARGS --autoplay-mode easy)
hidden_object_run(OllopRoomHardByTaps 1 OllopRoom STARS 5 FRAMES 8000 ARGS --autoplay-mode hard --seed 1)
hidden_object_run(OllopRoomHardByDragging 1 OllopRoom STARS 5 FRAMES 8000 SEES ${dragging}
  ARGS --autoplay-mode hard --seed 2)
hidden_object_run(OllopRoomClumsily 1 OllopRoom STARS [0-5] FRAMES 12000 ARGS --autoplay-mode easy --autoplay-style clumsy)
hidden_object_run(OllopRoomClumsilyByDragging 1 OllopRoom STARS [0-5] FRAMES 12000 SEES ${dragging}
  ARGS --autoplay-mode hard --seed 2 --autoplay-style clumsy)

hidden_object_run(DadRoomEasy 3 DadRoom STARS 5 FRAMES 8000 ARGS --autoplay-mode easy)
hidden_object_run(DadRoomHard 3 DadRoom STARS 5 FRAMES 8000 ARGS --autoplay-mode hard)
hidden_object_run(DadRoomClumsily 3 DadRoom STARS [0-5] FRAMES 12000 ARGS --autoplay-style clumsy)

foreach(room NecessaryThings-5 SpecialThings-7)
  string(REGEX REPLACE "-.*" "" scene ${room})
  string(REGEX REPLACE ".*-" "" level ${room})
  hidden_object_run(${scene}Easy ${level} ${scene} STARS 5 FRAMES 12000 CUTSCENE ${scene}CutScene
    ARGS --autoplay-mode easy)
  hidden_object_run(${scene}Hard ${level} ${scene} STARS 5 FRAMES 12000 CUTSCENE ${scene}CutScene
    ARGS --autoplay-mode hard)
  hidden_object_run(${scene}Clumsily ${level} ${scene} STARS [0-5] FRAMES 16000 CUTSCENE ${scene}CutScene
    ARGS --autoplay-style clumsy)
endforeach()
