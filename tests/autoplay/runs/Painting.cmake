# The painting is the map's premium level, which opens only after a rewarded
# video: a run for it taps the premium button, watches the test video to its
# end and arrives in the painting. The painting itself is played by the
# automatic player in tests/app/PaintingAutoplayTest.cpp.
ollop_autoplay_run(NAME Player.AutoplayOpensThePremiumLevelAfterARewardedVideo
  ARGS --autoplay --autoplay-from 10 --autoplay-until PremiumGame --frames 6000
  PASS "autoplay: scene MainMenu -> Map.*ollop: ad Rewarded shown.*autoplay: taps \"Complete\" on the test ad.*ollop: ad Rewarded closed.*autoplay: scene Map -> PremiumGame.*autoplay: reached scene PremiumGame")
