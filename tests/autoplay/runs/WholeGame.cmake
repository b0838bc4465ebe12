# The whole game, as `ollop --autoplay` plays it by default from a fresh data
# directory: the menu, the mode, the map and all ten levels in order, each to
# its stars and back to the map, ending with the table of the levels. In easy
# and in hard mode, with the cutscenes skipped, clumsily, and with three more
# seeds. Every run must end by the game's own rules with no warning logged.
set(whole_game_path "Map -> OllopRoom.*autoplay: level 1 stars.*OllopRoom -> Map")
foreach(level 2-GRunner 3-DadRoom 4-Stairs 5-NecessaryThings 6-FeesPhoto 7-SpecialThings 8-Trip 9-BinocularsOne
        10-LandscapePhoto)
  string(REPLACE "-" ";" parts ${level})
  list(GET parts 0 number)
  list(GET parts 1 game)
  string(APPEND whole_game_path ".*-> ${game}.*autoplay: level ${number} stars.*${game} -> Map")
endforeach()
set(whole_game_done "autoplay: reached the whole game: level 10 done, back on the map.*autoplay: level  scene +stars +seconds +result.*autoplay: +10  LandscapePhoto +[1-5] +[0-9.]+  finished.*autoplay: the whole game done: 10 levels played in this run")

# Some 3 s each in the plain build, 40 s under the sanitizers.
ollop_autoplay_run(NAME Player.AutoplayPlaysTheWholeGame TIMEOUT 300
  ARGS --autoplay
  PASS "${whole_game_path}.*${whole_game_done}")
foreach(run Hard:--autoplay-mode:hard SkippingCutscenes:--skip-cutscenes Clumsily:--autoplay-style:clumsy
        WithSeed2:--seed:2 WithSeed3:--seed:3 WithSeed4:--seed:4)
  string(REPLACE ":" ";" parts ${run})
  list(POP_FRONT parts name)
  ollop_autoplay_run(NAME Player.AutoplayPlaysTheWholeGame${name} TIMEOUT 300
    ARGS --autoplay ${parts}
    PASS "${whole_game_path}.*${whole_game_done}")
endforeach()

# A second run over the data directory of the first: the map comes at once
# with every level open and the stars the first run earned (three show on
# a button), the child plays the last level again, and the table counts the
# others as finished before, with the five stars the game saved for them.
set_tests_properties(Player.AutoplayPlaysTheWholeGame PROPERTIES FIXTURES_SETUP whole-game-played)
add_test(NAME Player.AutoplayPlaysAgainOverAFinishedGame
         COMMAND ollop --autoplay --data-dir ${CMAKE_CURRENT_BINARY_DIR}/autoplay-runs/Player-AutoplayPlaysTheWholeGame)
set_tests_properties(Player.AutoplayPlaysAgainOverAFinishedGame PROPERTIES
  TIMEOUT 120
  FIXTURES_REQUIRED whole-game-played
  PASS_REGULAR_EXPRESSION "autoplay: scene MainMenu -> Map\nautoplay: the map shows open levels 1 2 3 4 5 6 7 8 9 10, stars 3 3 3 3 3 3 3 3 3 3\nautoplay: scene Map -> LandscapePhotoCutScene.*autoplay: reached the whole game.*autoplay: +9  - +5 +-  finished before this run\nautoplay: +10  LandscapePhoto +5 .*autoplay: the whole game done: 1 level played in this run, 9 finished before it"
  FAIL_REGULAR_EXPRESSION "\\[(warning|error|exception)\\]")

# Killed fifty times on the way and started again on the same data directory
# (see the test's file).
add_executable(playthrough_tests ${CMAKE_CURRENT_SOURCE_DIR}/playthrough/ResumeAfterKillTest.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/support/TestMain.cpp)
target_include_directories(playthrough_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
ollop_link_layers(playthrough_tests PRIVATE engine)
target_link_libraries(playthrough_tests PRIVATE GTest::gtest nlohmann_json::nlohmann_json)
target_compile_definitions(playthrough_tests PRIVATE OLLOP_BINARY="$<TARGET_FILE:ollop>"
                           OLLOP_RESUME_WORK="${CMAKE_CURRENT_BINARY_DIR}/resume-after-kill")
add_dependencies(playthrough_tests ollop)
gtest_discover_tests(playthrough_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
