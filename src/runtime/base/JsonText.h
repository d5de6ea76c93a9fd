#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace dtd {

/// Parses JSON text into out. False when the text is not JSON, with why set to where and what:
/// "malformed JSON at line 3, column 14: unexpected '}'; expected string literal".
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& why);
/// A JSON parser's message with the text it quotes (as last read, or as a number too large) cut short, so that a huge token gives a short
/// message.
std::string shortenLastRead(std::string message);

/// The same words for a fault a SAX reader of text was told of: its byte position (characters read, the faulty one
/// included) and the parser's message.
std::string jsonFault(std::string_view text, std::size_t position, const std::string& parserMessage);

}  // namespace dtd
