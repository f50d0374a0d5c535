/*
 * Concatenates the pieces in order into one new string; no pieces give an empty string.
 */
#include "calc/joined_text.h"

namespace calc {

std::string Joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

}  // namespace calc
