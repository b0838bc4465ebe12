#pragma once
// The format of the text tables; `none` means the project has none.
#include <cstdint>

#include "foundation/utils/EnumNames.h"

namespace QEV {

enum class TextFormat : uint8_t {
  none = 0,
  JsonSingleRoot = 1,
  XmlSingleRoot = 2,
  Obsolete = 3,
  JsonSeveralRoot = 4,
  XmlSeveralRoot = 5,
};

}  // namespace QEV

QEV_ENUM_NAMES(QEV::TextFormat, {QEV::TextFormat::none, "none"}, {QEV::TextFormat::JsonSingleRoot, "JsonSingleRoot"},
               {QEV::TextFormat::XmlSingleRoot, "XmlSingleRoot"}, {QEV::TextFormat::Obsolete, "Obsolete"},
               {QEV::TextFormat::JsonSeveralRoot, "JsonSeveralRoot"},
               {QEV::TextFormat::XmlSeveralRoot, "XmlSeveralRoot"});
