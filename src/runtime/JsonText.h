#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace dtd {

/// Parses JSON text into out. False when the text is not JSON, with why set to where and what:
/// "line 3, column 14: unexpected '}'; expected string literal".
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& why);
/// A JSON parser's message with the text it quotes (as last read, or as a number too large) cut short, so that a huge token gives a short
/// message.
std::string shortenLastRead(std::string message);

}  // namespace dtd
