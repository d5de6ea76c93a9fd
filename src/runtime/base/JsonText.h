#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace dtd {

/// Parses JSON text into out. False when the text is not JSON, with why set to where and what:
/// "malformed JSON at line 3, column 14: unexpected '}'; expected string literal".
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& why);
/// The same words for a fault a SAX reader of text was told of: its byte position (characters read, the faulty one
/// included), the text the parser last read and its message. The text last read is cut short and escaped as
/// quote() does, so that a huge or hostile token gives a short message that holds no control byte.
std::string jsonFault(std::string_view text, std::size_t position, std::string_view lastRead,
                      const std::string& parserMessage);

/// The line (from 1) on which the value at each path begins in JSON text the parser accepted: an object's or list's
/// opening bracket, an object member's key, a plain value in a list itself. A path the text does not hold (a field
/// left out) gets the line of the nearest value around it that it does; only a text with no value at all gives 0.
/// A path names members by key and list entries by index, as messages do: "objects[3].children[1].components[0].art"
/// (the whole text is ""). One pass over the text answers all of them, since a parsed document keeps no positions;
/// of a key given twice the last counts, as the document keeps the last.
std::vector<int> jsonLines(std::string_view text, const std::vector<std::string>& paths);

}  // namespace dtd
