#include "calc/json_text.h"

#include "calc/utf8_text.h"

namespace calc {

namespace {

constexpr std::string_view HexDigits = "0123456789abcdef";
constexpr unsigned char FirstPrintable = 0x20;
constexpr unsigned char FirstNonAscii = 0x80;
constexpr unsigned HexBase = 16;
// What stands for a byte that is not part of well-formed UTF-8, so an answer is always valid
// JSON whatever text it quotes.
constexpr std::string_view ReplacementCharacter = "\\ufffd";

}  // namespace

void AppendJsonString(std::string& json, std::string_view text) {
    json += '"';
    while (!text.empty()) {
        const char c = text.front();
        const auto byte = static_cast<unsigned char>(c);
        std::size_t length = 1;
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < FirstPrintable) {
            json += "\\u00";
            json += HexDigits[byte / HexBase];
            json += HexDigits[byte % HexBase];
        } else if (byte < FirstNonAscii) {
            json += c;
        } else if (const auto character = FirstCharacter(text)) {
            length = character->length;
            json += text.substr(0, length);
        } else {
            json += ReplacementCharacter;
        }
        text.remove_prefix(length);
    }
    json += '"';
}

void AppendJsonName(std::string& json, std::string_view name) {
    if (!json.empty() && json.back() != '{' && json.back() != '[') {
        json += ',';
    }
    AppendJsonString(json, name);
    json += ':';
}

void AppendJsonPart(std::string& json, std::string_view name, std::string_view text) {
    AppendJsonName(json, name);
    AppendJsonString(json, text);
}

}  // namespace calc
