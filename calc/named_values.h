// Values by name, as an address carries them after '#' or '?': "name=value&name=value", each
// part percent-escaped. A new setting adds a name; no value depends on its position.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace calc {

struct NamedValue {
    std::string name;
    std::string value;

    friend bool operator==(const NamedValue&, const NamedValue&) = default;
};

// The text with its percent escapes decoded and '+' read as a blank, as browsers write a form's
// values; an escape that is not two hexadecimal digits is kept as it stands.
std::string Unescape(std::string_view text);

// The pairs in order; a part without '=' is a name with an empty value, and empty parts are
// skipped.
std::vector<NamedValue> ReadNamedValues(std::string_view text);

// The value of the first pair with the name; a name left out reads as one left empty.
std::string_view ValueOf(const std::vector<NamedValue>& values, std::string_view name);

// Appends name=value (after '&' unless text is empty), escaping what would end or break it.
void AppendNamedValue(std::string& text, std::string_view name, std::string_view value);

}  // namespace calc
