#pragma once
// UTF-8 text as it comes from outside: checked, cut by characters and
// escaped where it is not UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// The length in bytes of the well-formed character that starts at `at`
// (1 to 4), or 0 when the bytes there are no UTF-8 character: a stray
// continuation byte, a cut sequence, an overlong form, a surrogate or a
// value beyond U+10FFFF.
size_t CharacterLength(std::string_view text, size_t at);

bool IsValid(std::string_view text);

// The first `maxCharacters` characters, never cut inside one. A byte that is
// not UTF-8 counts as one character.
std::string_view Prefix(std::string_view text, size_t maxCharacters);

// The text with every byte that is not part of a UTF-8 character written as
// "\xNN" (two upper-case hexadecimal digits); valid text comes back as it is.
std::string EscapeInvalid(std::string_view text);

}  // namespace engine::utf8
