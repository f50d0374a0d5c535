// JSON as the core writes its answers for the page: objects of named parts, written in order.
#pragma once

#include <string>
#include <string_view>

namespace calc {

// Appends text as a JSON string, quoted, with what JSON must escape escaped.
void AppendJsonString(std::string& json, std::string_view text);

// Appends "name": with a ',' before it unless it opens its object or array.
void AppendJsonName(std::string& json, std::string_view name);

// Appends "name":"text".
void AppendJsonPart(std::string& json, std::string_view name, std::string_view text);

}  // namespace calc
