# The action games, each played from the map to its stars and back to the
# map: the runner (level 2, it ends in its closing shorts, which switch to the
# map), the stairs box catching (level 4) and the trip car game (level 8).
# None of them plays differently in hard mode, so each has a steady run in
# easy mode and a clumsy one that still ends by the game's own rule (tries
# used up or the heap, the stack used up, the countdown or the arrival).

ollop_autoplay_run(NAME Player.AutoplayPlaysRunner
  ARGS --autoplay --autoplay-from 2 --autoplay-until done-2 --frames 8000
  PASS "Map -> GRunner.*autoplay: level 2 stars 5.*GRunner -> Map.*autoplay: reached level 2 done")
ollop_autoplay_run(NAME Player.AutoplayPlaysRunnerClumsily
  ARGS --autoplay --autoplay-style clumsy --autoplay-from 2 --autoplay-until done-2 --frames 8000
  PASS "Map -> GRunner.*autoplay: level 2 stars [1-5].*GRunner -> Map.*autoplay: reached level 2 done")

ollop_autoplay_run(NAME Player.AutoplayPlaysStairs
  ARGS --autoplay --autoplay-from 4 --autoplay-until done-4 --frames 12000
  PASS "Map -> StairsCutScene.*StairsCutScene -> Stairs.*autoplay: level 4 stars 5.*Stairs -> Map.*autoplay: reached level 4 done")
ollop_autoplay_run(NAME Player.AutoplayPlaysStairsClumsily
  ARGS --autoplay --autoplay-style clumsy --autoplay-from 4 --autoplay-until done-4 --frames 12000
  PASS "Map -> StairsCutScene.*StairsCutScene -> Stairs.*autoplay: level 4 stars [1-5].*Stairs -> Map.*autoplay: reached level 4 done")

ollop_autoplay_run(NAME Player.AutoplayPlaysTrip
  ARGS --autoplay --autoplay-from 8 --autoplay-until done-8 --frames 9000
  PASS "Map -> TripCutScene.*TripCutScene -> Trip.*autoplay: level 8 stars 5.*Trip -> Map.*autoplay: reached level 8 done")
ollop_autoplay_run(NAME Player.AutoplayPlaysTripClumsily
  ARGS --autoplay --autoplay-style clumsy --autoplay-from 8 --autoplay-until done-8 --frames 9000
  PASS "Map -> TripCutScene.*TripCutScene -> Trip.*autoplay: level 8 stars [1-5].*Trip -> Map.*autoplay: reached level 8 done")
