#pragma once
// The languages of the game, numbered like the engine's system languages. A
// value's name is a key: voice-clip folder, text-table column and (lower case)
// text-table file. The settings record lists them, so they live here; the
// language facade uses them as `Languages::Language`.
#include <cstdint>

#include "foundation/utils/EnumNames.h"

namespace QEV {

enum class Language : int32_t {
  None = 0,
  Arabic = 1,
  Belarusian = 3,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  Hindi = 50,
};

}  // namespace QEV

QEV_ENUM_NAMES(QEV::Language, {QEV::Language::None, "None"}, {QEV::Language::Arabic, "Arabic"},
               {QEV::Language::Belarusian, "Belarusian"}, {QEV::Language::Catalan, "Catalan"},
               {QEV::Language::Chinese, "Chinese"}, {QEV::Language::Czech, "Czech"},
               {QEV::Language::Danish, "Danish"}, {QEV::Language::Dutch, "Dutch"},
               {QEV::Language::English, "English"}, {QEV::Language::Finnish, "Finnish"},
               {QEV::Language::French, "French"}, {QEV::Language::German, "German"},
               {QEV::Language::Greek, "Greek"}, {QEV::Language::Hebrew, "Hebrew"},
               {QEV::Language::Indonesian, "Indonesian"}, {QEV::Language::Italian, "Italian"},
               {QEV::Language::Japanese, "Japanese"}, {QEV::Language::Korean, "Korean"},
               {QEV::Language::Norwegian, "Norwegian"}, {QEV::Language::Polish, "Polish"},
               {QEV::Language::Portuguese, "Portuguese"}, {QEV::Language::Romanian, "Romanian"},
               {QEV::Language::Russian, "Russian"}, {QEV::Language::Spanish, "Spanish"},
               {QEV::Language::Swedish, "Swedish"}, {QEV::Language::Thai, "Thai"},
               {QEV::Language::Turkish, "Turkish"}, {QEV::Language::Ukrainian, "Ukrainian"},
               {QEV::Language::Vietnamese, "Vietnamese"}, {QEV::Language::Hindi, "Hindi"});
