#include "runtime/base/JsonText.h"

#include <algorithm>

#include "runtime/base/Quote.h"

namespace dtd {
namespace {

using nlohmann::json;

// Reads the text again only to learn where the first fault is; every value is dropped as it is read.
class FaultFinder final : public nlohmann::json_sax<json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    at = position;
    message = e.what();
    return false;
  }

  std::size_t at = 0;  // characters read, the faulty one included
  std::string message;
};

// The parser's own words without its prefixes: "[json.exception.parse_error.101] parse error at line 1,
// column 13: syntax error while parsing value - unexpected end of input" becomes "unexpected end of input".
std::string plainMessage(std::string m) {
  if (m.starts_with("[json.exception.")) {
    const auto close = m.find("] ");
    if (close != std::string::npos) m.erase(0, close + 2);
  }
  if (m.starts_with("parse error")) {
    const auto colon = m.find(": ");
    if (colon != std::string::npos) m.erase(0, colon + 2);
  }
  if (m.starts_with("syntax error")) {
    const auto dash = m.find(" - ");
    if (dash != std::string::npos) m.erase(0, dash + 3);
  }
  return shortenLastRead(std::move(m));
}

// Line and column (both from 1) of the character at a byte offset; the end of the text is one past its last.
std::string where(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

}  // namespace

std::string shortenLastRead(std::string message) {
  // the parser quotes what it read as "...; last read: 'TEXT'", maybe followed by "; expected ...", and a number
  // too large as "number overflow parsing 'TEXT'"
  std::size_t from = std::string::npos;
  for (const std::string_view lead : {std::string_view("last read: '"), std::string_view("overflow parsing '")})
    if (const std::size_t at = message.find(lead); at != std::string::npos && from == std::string::npos)
      from = at + lead.size();
  if (from == std::string::npos) return message;
  std::size_t to = message.rfind("'; expected ");
  if (to == std::string::npos || to < from) to = message.rfind('\'');
  if (to == std::string::npos || to < from) return message;
  return message.substr(0, from) + shortened(std::string_view(message).substr(from, to - from)) + message.substr(to);
}

std::string jsonFault(std::string_view text, std::size_t position, const std::string& parserMessage) {
  return "malformed JSON at " + where(text, position > 0 ? position - 1 : 0) + ": " + plainMessage(parserMessage);
}

bool parseJsonText(std::string_view text, json& out, std::string& why) {
  out = json::parse(text, nullptr, false);
  if (!out.is_discarded()) return true;
  FaultFinder finder;
  json::sax_parse(text, &finder);
  why = jsonFault(text, finder.at, finder.message);
  return false;
}

}  // namespace dtd
