#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace dtd {

/// Parses JSON text into out. False when the text is not JSON, with why set to where and what:
/// "malformed JSON at line 3, column 14: unexpected '}'; expected string literal".
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& why);
/// The same words for a fault a SAX reader of text was told of: its byte position (characters read, the faulty one
/// included), the text the parser last read and its message. The text last read is cut short and escaped as
/// quote() does, so that a huge or hostile token gives a short message that holds no control byte.
std::string jsonFault(std::string_view text, std::size_t position, std::string_view lastRead,
                      const std::string& parserMessage);

}  // namespace dtd
