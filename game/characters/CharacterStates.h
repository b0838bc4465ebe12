/*
 * Defines the character kit's enums and registers names for persons and animator states, so that
 * their values can be turned into text. AnimationName rests on that registration, which makes the
 * spelling of each state part of the data: renaming one changes the animation or trigger it stands
 * for.
 */
#pragma once
// The enums of the character kit. An `AnimatorState` value's name is the name
// of the skeletal animation or the animator trigger it plays.
#include <string>

#include "foundation/utils/EnumNames.h"

namespace QEV {

// The family members and their pets.
enum class PersonType : int {
  // The numbers are written out, so inserting or reordering entries does not shift the others. A
  // new person also needs a line in the name table below.
  Ollop = 0,
  Tobrin = 1,
  Falwen = 2,
  Yselle = 3,
  Pardo = 4,
  Orvik = 5,
  Brenvi = 6,
  Torv = 7,
  Cat = 8,
  BlackCat = 9,
  Welko = 10,
  Fox = 11,
  Hamster = 12,
};

// `Idle` and `Idel` are two different animations.
enum class AnimatorState : int {
  Idle = 0,
  Idle2 = 1,
  cloht_Tob = 2,
  cloht_Ollop = 3,
  pillow_Tob = 4,
  // Upper and lower case differ between entries, as in cloht_Ollop and pillow_ollop, and the
  // difference carries into the name.
  pillow_ollop = 5,
  run = 6,
  run2 = 7,
  run3 = 8,
  run4 = 9,
  talk = 10,
  torchere_Tob = 11,
  torchere_Ollop = 12,
  vase_Tob = 13,
  vase_Ollop = 14,
  walk = 15,
  show_side_idel_tap_pers = 16,
  show_up_pillow = 17,
  show_up = 18,
  show_up_idel = 19,
  show_side = 20,
  show_side_idel = 21,
  show_side_idel_pillow = 22,
  interest_Idel = 23,
  interest = 24,
  Idel = 25,
  joy = 26,
  hit_show_up = 27,
  hit_show_side = 28,
  walk_box = 29,
  drop_box = 30,
  take_box = 31,
  walk_box0 = 32,
};

// Zero is the uninitialized state, so a value-initialized variable starts there. No names are
// registered for this enum here.
enum class MovementStateT : int { NonInitialized = 0, Initialized = 1 };

// The animation (or trigger) name of a state.
std::string AnimationName(AnimatorState state);

}  // namespace QEV

// Stands outside the namespace, so the types are written with QEV in front.
QEV_ENUM_NAMES(QEV::PersonType, {QEV::PersonType::Ollop, "Ollop"}, {QEV::PersonType::Tobrin, "Tobrin"},
               {QEV::PersonType::Falwen, "Falwen"}, {QEV::PersonType::Yselle, "Yselle"},
               {QEV::PersonType::Pardo, "Pardo"}, {QEV::PersonType::Orvik, "Orvik"},
               {QEV::PersonType::Brenvi, "Brenvi"}, {QEV::PersonType::Torv, "Torv"}, {QEV::PersonType::Cat, "Cat"},
               {QEV::PersonType::BlackCat, "BlackCat"}, {QEV::PersonType::Welko, "Welko"},
               {QEV::PersonType::Fox, "Fox"}, {QEV::PersonType::Hamster, "Hamster"});

// Builds the value and its text from one word, so they cannot drift apart: run becomes
// QEV::AnimatorState::run with "run".
#define QEV_STATE_(name) {QEV::AnimatorState::name, #name}
// The list is kept by hand and covers values 0 to 32; a new state must be added here as well as to
// the enum.
QEV_ENUM_NAMES(QEV::AnimatorState, QEV_STATE_(Idle), QEV_STATE_(Idle2), QEV_STATE_(cloht_Tob),
               QEV_STATE_(cloht_Ollop), QEV_STATE_(pillow_Tob), QEV_STATE_(pillow_ollop), QEV_STATE_(run),
               QEV_STATE_(run2), QEV_STATE_(run3), QEV_STATE_(run4), QEV_STATE_(talk), QEV_STATE_(torchere_Tob),
               QEV_STATE_(torchere_Ollop), QEV_STATE_(vase_Tob), QEV_STATE_(vase_Ollop), QEV_STATE_(walk),
               QEV_STATE_(show_side_idel_tap_pers), QEV_STATE_(show_up_pillow), QEV_STATE_(show_up),
               QEV_STATE_(show_up_idel), QEV_STATE_(show_side), QEV_STATE_(show_side_idel),
               QEV_STATE_(show_side_idel_pillow), QEV_STATE_(interest_Idel), QEV_STATE_(interest),
               QEV_STATE_(Idel), QEV_STATE_(joy), QEV_STATE_(hit_show_up), QEV_STATE_(hit_show_side),
               QEV_STATE_(walk_box), QEV_STATE_(drop_box), QEV_STATE_(take_box), QEV_STATE_(walk_box0));
#undef QEV_STATE_
