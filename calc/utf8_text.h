// UTF-8 read one character at a time, for the places where text from outside (an address, the
// device's storage) reaches an answer: what is not well-formed never goes on as it came.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace calc {

// A character and the bytes it takes.
struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

// The character text starts with; nothing where it does not start with a well-formed UTF-8
// sequence (cut short, overlong, a surrogate, past U+10FFFF) or is empty.
std::optional<Utf8Character> FirstCharacter(std::string_view text);

// Whether a character changes how the text around it is shown without showing itself: controls,
// line and paragraph separators, zero-width and direction marks, overrides and isolates.
bool IsInvisible(char32_t codePoint);

}  // namespace calc
