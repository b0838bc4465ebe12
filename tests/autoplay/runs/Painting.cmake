# The painting is the map's premium level, which opens only after a rewarded
# video; the player has no ads to show one, so a run for it taps the premium
# button twice, sees nothing happen, and ends at once with the reason (an
# error, and no success) instead of waiting to be stuck. The painting itself
# is played by the automatic player in tests/app/PaintingAutoplayTest.cpp.
set(data ${CMAKE_CURRENT_BINARY_DIR}/autoplay-runs/Player.AutoplayPremiumLevelWaitsForARewardedVideo)
add_test(NAME Player.AutoplayPremiumLevelWaitsForARewardedVideo
         COMMAND sh -c "rm -rf '${data}' && exec \"$0\" \"$@\"" $<TARGET_FILE:ollop>
                 --autoplay --autoplay-from 11 --autoplay-until PremiumGame --frames 6000 --data-dir ${data})
set_tests_properties(Player.AutoplayPremiumLevelWaitsForARewardedVideo PROPERTIES
  TIMEOUT 120
  PASS_REGULAR_EXPRESSION "autoplay: scene MainMenu -> Map.*autoplay: cannot reach scene PremiumGame from scene Map: the premium level opens only after a rewarded video")
