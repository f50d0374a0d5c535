/*
 * Builds JSON in a caller's buffer: AppendJsonPart writes a member's name and then its quoted
 * text, and the caller writes the braces and brackets around them.
 */
#include "calc/json_text.h"

namespace calc {

namespace {

constexpr std::string_view HexDigits = "0123456789abcdef";
constexpr unsigned char FirstPrintable = 0x20;
constexpr unsigned HexBase = 16;

}  // namespace

void AppendJsonString(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < FirstPrintable) {
            json += "\\u00";
            json += HexDigits[byte / HexBase];
            json += HexDigits[byte % HexBase];
        } else {
            json += c;
        }
    }
    json += '"';
}

void AppendJsonName(std::string& json, std::string_view name) {
    // Only the buffer's last byte is checked, so '{' or '[' must already be appended before the
    // first name.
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
