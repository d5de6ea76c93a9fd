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
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
    at = position;
    lastRead = token;
    message = e.what();
    return false;
  }

  std::size_t at = 0;  // characters read, the faulty one included
  std::string lastRead;
  std::string message;
};

// The parser's message with the token it quotes as it read it ("...; last read: 'TOKEN'", maybe followed by
// "; expected ...", or "number overflow parsing 'TOKEN'") cut short and escaped. careful: found by the token's own
// text, since a token may hold "'; expected " itself
std::string withShortToken(const std::string& m, std::string_view token) {
  for (const std::string_view lead : {std::string_view("last read: '"), std::string_view("overflow parsing '")}) {
    const std::string quoted = std::string(lead) + std::string(token) + "'";
    if (const std::size_t at = m.find(quoted); at != std::string::npos)
      return m.substr(0, at + lead.size()) + shortened(token) + m.substr(at + quoted.size() - 1);
  }
  return printable(m);
}

// The parser's own words without its prefixes: "[json.exception.parse_error.101] parse error at line 1,
// column 13: syntax error while parsing value - unexpected end of input" becomes "unexpected end of input".
std::string plainMessage(std::string m, std::string_view lastRead) {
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
  return withShortToken(m, lastRead);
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

std::string jsonFault(std::string_view text, std::size_t position, std::string_view lastRead,
                      const std::string& parserMessage) {
  return "malformed JSON at " + where(text, position > 0 ? position - 1 : 0) + ": " +
         plainMessage(parserMessage, lastRead);
}

bool parseJsonText(std::string_view text, json& out, std::string& why) {
  out = json::parse(text, nullptr, false);
  if (!out.is_discarded()) return true;
  FaultFinder finder;
  json::sax_parse(text, &finder);
  why = jsonFault(text, finder.at, finder.lastRead, finder.message);
  return false;
}

}  // namespace dtd
