// Texts made at compile time from the constants they state, for messages that must exist before
// any memory is asked for: a refusal shown when there is none left names its range this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace calc {

template <std::size_t Capacity>
struct FixedText {
    char chars[Capacity]{};
    std::size_t size = 0;

    constexpr FixedText& Append(std::string_view text) {
        for (const char c : text) {
            chars[size++] = c;
        }
        return *this;
    }

    constexpr FixedText& AppendWhole(std::int64_t value) {
        constexpr int Base = 10;
        if (value < 0) {
            chars[size++] = '-';
            value = -value;
        }
        char digits[20]{};
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % Base);
            value /= Base;
        } while (value > 0);
        while (count > 0) {
            chars[size++] = digits[--count];
        }
        return *this;
    }

    constexpr std::string_view View() const { return {chars, size}; }
};

}  // namespace calc
