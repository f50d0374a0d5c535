/*
 * Reads and writes name=value lists joined by '&' with percent escapes. ReadNamedValues splits the
 * text and unescapes each side, ValueOf looks up a name in the result, and AppendNamedValue builds
 * such text again, escaping every byte outside a small plain set so that Unescape gives back the
 * same bytes.
 */
#include "calc/named_values.h"

#include <cstddef>

namespace calc {

namespace {

constexpr char Separator = '&';
constexpr char Assignment = '=';
constexpr char Escape = '%';
constexpr std::string_view HexDigits = "0123456789ABCDEF";
constexpr int HexBase = 16;

// -1 marks a character that is not a hex digit, which makes Unescape keep the '%' as it stands.
int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

// Letters, digits and the few marks an address keeps as they are (',' for lists of months).
bool IsPlain(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == ',';
}

// '+' is not plain, so it is written as %2B and reads back as '+' rather than a blank; a space is
// written as %20.
void AppendEscaped(std::string& text, std::string_view part) {
    for (const char c : part) {
        if (IsPlain(c)) {
            text += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            text += Escape;
            text += HexDigits[byte / HexBase];
            text += HexDigits[byte % HexBase];
        }
    }
}

}  // namespace

std::string Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a "%4" at the very end stays literal.
        if (text[i] == Escape && i + 2 < text.size()) {
            const int upper = HexValue(text[i + 1]);
            const int lower = HexValue(text[i + 2]);
            if (upper >= 0 && lower >= 0) {
                plain += static_cast<char>(upper * HexBase + lower);
                i += 2;
                continue;
            }
        }
        // Only a '+' outside an escape becomes a blank, because a decoded escape continues before
        // this line; "%2B" still yields '+'.
        plain += text[i] == '+' ? ' ' : text[i];
    }
    return plain;
}

std::vector<NamedValue> ReadNamedValues(std::string_view text) {
    std::vector<NamedValue> values;
    while (!text.empty()) {
        const std::size_t end = text.find(Separator);
        const std::string_view part = text.substr(0, end);
        // The separator is dropped along with the part; a last part with no '&' after it empties
        // the text and ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (part.empty()) {
            continue;
        }
        // The split is at the first '=', so "a=1=2" gives name "a" and value "1=2".
        const std::size_t assignment = part.find(Assignment);
        values.push_back(NamedValue{Unescape(part.substr(0, assignment)),
                                    assignment == std::string_view::npos
                                        ? std::string()
                                        : Unescape(part.substr(assignment + 1))});
    }
    return values;
}

std::string_view ValueOf(const std::vector<NamedValue>& values, std::string_view name) {
    for (const NamedValue& value : values) {
        if (value.name == name) {
            // The view points into the vector's string, so it stays valid only while that element
            // is left unchanged.
            return value.value;
        }
    }
    return {};
}

void AppendNamedValue(std::string& text, std::string_view name, std::string_view value) {
    if (!text.empty()) {
        text += Separator;
    }
    AppendEscaped(text, name);
    text += Assignment;
    AppendEscaped(text, value);
}

}  // namespace calc
