/*
 * Lists the game's scenes as 32-bit values and pairs each one with its text, so that code can get
 * from a value to the name a switch needs. The enum and the name table are two separate lists: a
 * scene that is added, removed or renamed has to change in both.
 */
#pragma once
// The game's scene list. A value's name is the scene's name in the build;
// callers switch with the value's name. The numbers are fixed (there is no 3).
#include <cstdint>

#include "foundation/utils/EnumNames.h"

namespace QEV {

enum class Scenes : int32_t {
  None = 0,
  MainMenu = 1,
  RateMeScene = 2,
  HomeADSBox = 4,
  Map = 5,
  OllopRoom = 6,
  GRunner = 7,
  DadRoom = 8,
  // From here to LandscapePhoto each cut scene has the number just before its scene, such as 9 for
  // StairsCutScene and 10 for Stairs.
  StairsCutScene = 9,
  Stairs = 10,
  NecessaryThingsCutScene = 11,
  NecessaryThings = 12,
  FeesPhotoCutScene = 13,
  FeesPhoto = 14,
  SpecialThingsCutScene = 15,
  SpecialThings = 16,
  TripCutScene = 17,
  Trip = 18,
  BinocularsCutScene = 19,
  Binoculars = 20,
  LandscapePhotoCutScene = 21,
  LandscapePhoto = 22,
  PremiumGame = 23,
  // The numbers do not follow the suffixes: Tree is 24, Two is 25 and One is 26, so comparing or
  // stepping through values gives no play order.
  BinocularsTree = 24,
  BinocularsTwo = 25,
  BinocularsOne = 26,
  LandscapePhotoTwo = 27,
  LandscapePhotoTree = 28,
};

}  // namespace QEV

// The table stands outside namespace QEV, hence the full names. Each text has to match the scene's
// name in the build letter for letter, unusual spellings included.
QEV_ENUM_NAMES(QEV::Scenes, {QEV::Scenes::None, "None"}, {QEV::Scenes::MainMenu, "MainMenu"},
               {QEV::Scenes::RateMeScene, "RateMeScene"}, {QEV::Scenes::HomeADSBox, "HomeADSBox"},
               {QEV::Scenes::Map, "Map"}, {QEV::Scenes::OllopRoom, "OllopRoom"}, {QEV::Scenes::GRunner, "GRunner"},
               {QEV::Scenes::DadRoom, "DadRoom"}, {QEV::Scenes::StairsCutScene, "StairsCutScene"},
               {QEV::Scenes::Stairs, "Stairs"}, {QEV::Scenes::NecessaryThingsCutScene, "NecessaryThingsCutScene"},
               {QEV::Scenes::NecessaryThings, "NecessaryThings"},
               {QEV::Scenes::FeesPhotoCutScene, "FeesPhotoCutScene"}, {QEV::Scenes::FeesPhoto, "FeesPhoto"},
               {QEV::Scenes::SpecialThingsCutScene, "SpecialThingsCutScene"},
               {QEV::Scenes::SpecialThings, "SpecialThings"}, {QEV::Scenes::TripCutScene, "TripCutScene"},
               {QEV::Scenes::Trip, "Trip"}, {QEV::Scenes::BinocularsCutScene, "BinocularsCutScene"},
               {QEV::Scenes::Binoculars, "Binoculars"},
               {QEV::Scenes::LandscapePhotoCutScene, "LandscapePhotoCutScene"},
               {QEV::Scenes::LandscapePhoto, "LandscapePhoto"}, {QEV::Scenes::PremiumGame, "PremiumGame"},
               {QEV::Scenes::BinocularsTree, "BinocularsTree"}, {QEV::Scenes::BinocularsTwo, "BinocularsTwo"},
               {QEV::Scenes::BinocularsOne, "BinocularsOne"}, {QEV::Scenes::LandscapePhotoTwo, "LandscapePhotoTwo"},
               {QEV::Scenes::LandscapePhotoTree, "LandscapePhotoTree"});
