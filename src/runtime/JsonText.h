#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace dtd {

/// Parses JSON text into out. False when the text is not JSON, with why set to where and what:
/// "line 3, column 14: unexpected '}'; expected string literal".
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& why);

}  // namespace dtd
