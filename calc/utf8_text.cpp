#include "calc/utf8_text.h"

#include <array>

namespace calc {

namespace {

constexpr unsigned char ContinuationMask = 0xC0;
constexpr unsigned char ContinuationBits = 0x80;
constexpr unsigned ContinuationShift = 6;
constexpr unsigned char ContinuationPayload = 0x3F;

// How a sequence of each length begins: its lead byte's marker bits and payload, and the least
// code point it may carry (anything less is overlong).
struct SequenceKind {
    unsigned char leadMask;
    unsigned char leadBits;
    char32_t lowest;
};
constexpr std::array<SequenceKind, 4> SequenceKinds{{
    {0x80, 0x00, 0x0},
    {0xE0, 0xC0, 0x80},
    {0xF0, 0xE0, 0x800},
    {0xF8, 0xF0, 0x10000},
}};
constexpr char32_t FirstSurrogate = 0xD800;
constexpr char32_t LastSurrogate = 0xDFFF;
constexpr char32_t LastCodePoint = 0x10FFFF;

// Ranges of characters that show nothing of their own but change what is around them.
struct Range {
    char32_t first;
    char32_t last;
};
constexpr std::array<Range, 8> InvisibleRanges{{
    {0x00, 0x1F},      // C0 controls, line ends among them
    {0x7F, 0x9F},      // DEL and the C1 controls
    {0x061C, 0x061C},  // Arabic letter mark
    {0x200B, 0x200F},  // zero-width characters, left-to-right and right-to-left marks
    {0x2028, 0x2029},  // line and paragraph separators
    {0x202A, 0x202E},  // embeddings and overrides
    {0x2060, 0x206F},  // word joiner, isolates, other invisible formatting
    {0xFEFF, 0xFEFF},  // zero-width no-break space
}};

}  // namespace

std::optional<Utf8Character> FirstCharacter(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    for (std::size_t length = 1; length <= SequenceKinds.size(); ++length) {
        const SequenceKind& kind = SequenceKinds[length - 1];
        if ((lead & kind.leadMask) != kind.leadBits) {
            continue;
        }
        if (text.size() < length) {
            return std::nullopt;
        }
        char32_t codePoint = lead & static_cast<unsigned char>(~kind.leadMask);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[i]);
            if ((next & ContinuationMask) != ContinuationBits) {
                return std::nullopt;
            }
            codePoint = (codePoint << ContinuationShift) | (next & ContinuationPayload);
        }
        if (codePoint < kind.lowest || codePoint > LastCodePoint ||
            (codePoint >= FirstSurrogate && codePoint <= LastSurrogate)) {
            return std::nullopt;
        }
        return Utf8Character{codePoint, length};
    }
    return std::nullopt;
}

bool IsInvisible(char32_t codePoint) {
    for (const Range& range : InvisibleRanges) {
        if (codePoint >= range.first && codePoint <= range.last) {
            return true;
        }
    }
    return false;
}

}  // namespace calc
