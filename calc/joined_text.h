// Texts made of pieces, joined in one place: every message and label the core composes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace calc {

// The pieces one after the other: Joined({"第", "一", "档"}) is "第一档".
std::string Joined(std::initializer_list<std::string_view> pieces);

}  // namespace calc
