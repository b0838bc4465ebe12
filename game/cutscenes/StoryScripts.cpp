/*
 * Builds the story cutscenes' scripts as constant tables and maps a saved reward level to its
 * scene. Each script is a function-local static, built on the first call and returned by
 * reference, so a cutscene can keep a pointer to it. The cues of a short start together unless
 * `At` delays one, and `Then` ties further cues to the end of a sound. A script hands over through
 * its `ending` or through a cue marked with `OpensLevel`, and `RewardLevelScene` holds the table
 * for those that route by reward level.
 */
#include "game/cutscenes/StoryScripts.h"

namespace QEV::StoryScripts {

using Ending = StoryScript::Ending;

// In short_020 both lines start in the same step, and "ol_c_1-4" waits for the end of "n_c_1-8",
// not of "do_c_1-2". A short with empty braces still plays its state, just without a start action.
// The fields must stay in the order `StoryScript` declares them, as designated initializers
// require.
const StoryScript& Stairs() {
  // There is no short 023; "do_c_1-1" serves two shorts.
  static const StoryScript script{
      .name = "StairsCutScene",
      .musicTracks = 2,
      .shorts = {{"short_013", {Fx("CutScene_6"), Voice("n_c_1-6")}},
                 {"short_014", {Voice("n_c_1-7")}},
                 {"short_015", {}},
                 {"short_016", {Voice("tb_c_1-3")}},
                 {"short_017-019", {Voice("do_c_1-1")}},
                 {"short_020", {Voice("do_c_1-2"), Voice("n_c_1-8").Then({Voice("ol_c_1-4")})}},
                 {"short_021", {}},
                 {"short_022", {Voice("do_c_1-3")}},
                 {"short_024", {Voice("ol_c_1-5")}},
                 {"short_025", {Voice("do_c_1-1")}},
                 {"short_026-27", {}}},
      .ending = Ending::Skip,
      .routesToLevel = false,
      .levelOpenDelay = 0,
      .nextScene = Scenes::Stairs,
  };
  // `StoryCutScene` stores the address of this object, so it has to outlive every scene; a local
  // that is not static would leave that pointer dangling.
  return script;
}

// The offsets in short_034 all count from the start action, not from the cue before: "ep-tb-24"
// comes at 0.6 s and "mo_c_1-2" at 2.1 s, so 1.5 s lie between their starts. Changing one offset
// does not move the others.
const StoryScript& NecessaryThings() {
  static const StoryScript script{
      .name = "NecessaryThingsCutScene",
      .musicTracks = 2,
      .shorts = {{"short_028", {Fx("CutScene_7"), Voice("n_c_1-9")}},
                 {"short_029", {At(0.5f, Voice("tb_c_1-4"))}},
                 {"short_030", {}},
                 {"short_031", {Voice("do_c_1-2")}},
                 {"short_032", {Voice("mo_c_1-1")}},
                 {"short_033", {Voice("do_c_1-5")}},
                 {"short_034",
                  {Voice("ph-1"), At(0.2f, Voice("ep-mo-22")), At(0.4f, Voice("ep-ol-24")), At(0.6f, Voice("ep-tb-24")),
                   At(2.1f, Voice("mo_c_1-2"))}},
                 {"short_035", {Voice("ol_c_1-6")}},
                 {"short_036", {Voice("do_c_1-6")}},
                 {"short_037", {Voice("mo_c_1-3")}},
                 {"short_038", {Voice("ol_c_1-7")}},
                 {"short_039", {Voice("tb_c_1-5")}},
                 {"short_040", {Voice("ol_c_1-8")}},
                 {"short_041", {At(0.5f, Voice("mo_c_1-4"))}},
                 {"short_042", {Voice("tb_c_1-6")}},
                 {"short_043", {Voice("do_c_1-7")}},
                 {"short_044", {Voice("tb_c_1-7")}},
                 {"short_045", {Voice("ol_c_1-9")}},
                 {"short_046", {Voice("mo_c_1-5")}},
                 {"short_047", {Voice("ol_c_1-10")}},
                 {"short_048", {Voice("mo_c_1-6")}}},
      .ending = Ending::Skip,
      .routesToLevel = false,
      .levelOpenDelay = 0,
      .nextScene = Scenes::NecessaryThings,
  };
  return script;
}

// The one script that draws its music from three tracks, "Loop_1" to "Loop_3". In short_049 the
// effect and the line share the offset 0.5 and so start together. In short_057 "PhotoSound" comes
// 1.9 s after the line starts (2.6 - 0.7), however long that line is.
const StoryScript& FeesPhoto() {
  static const StoryScript script{
      .name = "FeesPhotoCutScene",
      .musicTracks = 3,
      .shorts = {{"short_049", {At(0.5f, Fx("CutScene_8")), At(0.5f, Voice("tb_c_1-8"))}},
                 {"short_050", {Voice("ol_c_1-11")}},
                 {"short_051", {Voice("tb_c_1-9")}},
                 {"short_052", {Voice("mo_c_1-7")}},
                 {"short_053", {Voice("do_c_1-8")}},
                 {"short_054", {Voice("ol_c_1-12")}},
                 {"short_055", {Voice("tb_c_1-10")}},
                 // The two short delays count from the start of "ph-1".
                 {"short_056",
                  {Voice("do_c_1-9").Then({Voice("ph-1"), At(0.1f, Voice("ep-mo-22")), At(0.2f, Voice("ep-tb-24"))})}},
                 {"short_057", {At(0.7f, Voice("n_c_1-10")), At(2.6f, Fx("PhotoSound"))}}},
      .ending = Ending::Skip,
      .routesToLevel = false,
      .levelOpenDelay = 0,
      .nextScene = Scenes::FeesPhoto,
  };
  return script;
}

// The sequence in short_061-063 puts three lines under one animator state. Its gap also precedes
// the first line, so "mo_c_1-9" starts 0.6 s in, and the pauses add 3 x 0.6 = 1.8 s to the lengths
// of the clips. Sequence lines play at full volume, while a plain `Voice` uses 0.6.
const StoryScript& SpecialThings() {
  static const StoryScript script{
      .name = "SpecialThingsCutScene",
      .musicTracks = 2,
      .shorts = {{"short_058-59", {Fx("CutScene_9"), Voice("mo_c_1-8")}},
                 {"short_060", {Voice("ol_c_1-13")}},
                 {"short_061-063", {Sequence({"mo_c_1-9", "n_c_1-11", "ol_c_1-14"}, 0.6f)}},
                 {"short_064", {Voice("mo_c_1-10")}},
                 {"short_065", {Voice("do_c_1-10")}},
                 {"short_066", {Voice("n_c_1-12")}},
                 {"short_067", {Voice("ol_c_1-15")}},
                 {"short_068", {Voice("do_c_1-11")}},
                 {"short_069", {Voice("ol_c_1-16")}}},
      .ending = Ending::Skip,
      .routesToLevel = false,
      .levelOpenDelay = 0,
      .nextScene = Scenes::SpecialThings,
  };
  return script;
}

// Only the first short has a sound, and nothing is chained to it, so the animations alone set the
// pace up to the hand-over after short_077.
const StoryScript& Trip() {
  static const StoryScript script{
      .name = "TripCutScene",
      .musicTracks = 2,
      .shorts = {{"short_075", {Fx("CutScene_10.1")}}, {"short_076", {}}, {"short_077", {}}},
      .ending = Ending::Skip,
      .routesToLevel = false,
      .levelOpenDelay = 0,
      .nextScene = Scenes::Trip,
  };
  return script;
}

// With `Ending::None` the hand-over hangs on `OpensLevel` in the last short; without that mark the
// script would not lead on by itself. The routing then waits another 0.2 s of real time. The
// sequence in short_093 has a gap of 0, so its second line follows the first without a pause.
const StoryScript& Binoculars() {
  // The end of the last line sequence, not of the last animation, leads on.
  static const StoryScript script{
      .name = "BinocularsCutScene",
      .musicTracks = 2,
      .shorts = {{"short_078", {Fx("CutScene_10.2"), Voice("n_c_1-14")}},
                 {"short_079", {Voice("tb_c_1-12")}},
                 {"short_080", {Voice("gf_c_1-1")}},
                 {"short_081", {Voice("tb_c_1-13")}},
                 {"short_082", {Voice("gm_c_1-1")}},
                 {"short_083",
                  {Voice("ph-1", 1.0f), At(0.2f, Voice("ep-mo-22")), At(0.4f, Voice("ep-ol-24")),
                   At(0.8f, Voice("ep-tb-24")), At(1.0f, Voice("gp-1")), At(1.7f, Voice("n_c_1-15"))}},
                 {"short_084", {Voice("gf_c_1-2")}},
                 {"short_085", {Voice("do_c_1-13")}},
                 {"short_086", {Voice("mo_c_1-12")}},
                 {"short_087", {Voice("ol_c_1-18")}},
                 {"short_088", {Voice("gf_c_1-3")}},
                 {"short_089", {Voice("ol_c_1-19")}},
                 {"short_090", {Voice("gf_c_1-4")}},
                 {"short_091", {Voice("tb_c_1-14")}},
                 {"short_092", {Voice("ol_c_1-20")}},
                 {"short_093", {Sequence({"n_c_1-16", "tb_c_1-9"}, 0)}},
                 {"short_094", {Voice("gf_c_1-5")}},
                 {"short_095", {Voice("tb_c_1-15")}},
                 {"short_096", {Voice("ol_c_1-21")}},
                 {"short_097", {Voice("ol_c_1-22")}},
                 {"short_098-100", {Sequence({"ol_c_1-23", "ol_c_1-24", "ol_c_1-25"}, 0.6f).OpensLevel()}}},
      .ending = Ending::None,
      .routesToLevel = true,
      .levelOpenDelay = 0.2f,
      .nextScene = Scenes::Map,
  };
  return script;
}

// `At` delays the whole chain by 0.5 s, while the 0.5 passed to the inner `Then` is the pause
// between the end of "tb_c_1-16" and "ol_c_1-27". "tb_c_1-16" itself follows "ol_c_1-26" with no
// added delay.
const StoryScript& LandscapePhoto() {
  // The chain runs beside the animation; whatever is due after the switch
  // has begun is dropped.
  static const StoryScript script{
      .name = "LandscapePhotoCutScene",
      .musicTracks = 2,
      .shorts = {{"short_101-103",
                  {Fx("CutScene_11"),
                   At(0.5f, Voice("ol_c_1-26").Then({Voice("tb_c_1-16").Then({Voice("ol_c_1-27")}, 0.5f)}))}}},
      .ending = Ending::LevelOpen,
      .routesToLevel = true,
      .levelOpenDelay = 0,
      .nextScene = Scenes::Map,
  };
  return script;
}

// The first call also builds each script it lists. The pointers refer to the same statics the
// functions return, so they stay valid and can be compared by address.
const std::vector<const StoryScript*>& All() {
  static const std::vector<const StoryScript*> all{&Stairs(), &NecessaryThings(), &FeesPhoto(),     &SpecialThings(),
                                                   &Trip(),   &Binoculars(),      &LandscapePhoto()};
  return all;
}

Scenes RewardLevelScene(int rewardLevel) {
  struct Route {
    int rewardLevel;
    Scenes scene;
  };
  // The numbers do not follow the scene names: 1 gives `BinocularsTwo`, while `BinocularsOne` is
  // 6. They are matched against a saved value, so renumbering a row changes where an existing save
  // leads.
  static constexpr Route kRoutes[] = {{1, Scenes::BinocularsTwo},     {2, Scenes::BinocularsTree},
                                      {3, Scenes::LandscapePhotoTwo}, {4, Scenes::LandscapePhotoTree},
                                      {5, Scenes::PremiumGame},       {6, Scenes::BinocularsOne},
                                      {7, Scenes::LandscapePhoto}};
  for (const Route& route : kRoutes)
    if (route.rewardLevel == rewardLevel) return route.scene;
  // Reached for a number without a row, such as 0 or 8; the caller has to handle `None` before it
  // switches scenes.
  return Scenes::None;
}

}  // namespace QEV::StoryScripts
