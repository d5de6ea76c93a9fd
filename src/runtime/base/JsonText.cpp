#include "runtime/base/JsonText.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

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

// How far the parser has read: the newlines it passed, and whether the last character it took was one.
struct ReadSoFar {
  int newlines = 0;
  bool lastWasNewline = false;
};

// Hands the parser the text a character at a time, counting lines as it goes, so that a SAX reader learns where
// it is. careful: the parser takes one character past a number to see where it ends, and none past anything else.
class CountingChars {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingChars(const char* at, ReadSoFar* read) : at_(at), read_(read) {}
  reference operator*() const { return *at_; }
  CountingChars& operator++() {
    read_->lastWasNewline = *at_ == '\n';
    read_->newlines += read_->lastWasNewline;
    ++at_;
    return *this;
  }
  bool operator==(const CountingChars& o) const { return at_ == o.at_; }

 private:
  const char* at_;
  ReadSoFar* read_;
};

// Follows the path of each value as the parser reads it and notes the line of each one asked for.
class LineFinder final : public nlohmann::json_sax<json> {
 public:
  LineFinder(const ReadSoFar& read, const std::vector<std::string>& paths, std::vector<int>& lines)
      : read_(read), lines_(lines) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      wanted_[paths[i]].push_back(i);
      if (paths[i].size() >= lengthWanted_.size()) lengthWanted_.resize(paths[i].size() + 1);
      lengthWanted_[paths[i].size()] = true;
    }
  }

  bool null() override { return value(false); }
  bool boolean(bool) override { return value(false); }
  bool number_integer(number_integer_t) override { return value(true); }
  bool number_unsigned(number_unsigned_t) override { return value(true); }
  bool number_float(number_float_t, const string_t&) override { return value(true); }
  bool string(string_t&) override { return value(false); }
  bool binary(binary_t&) override { return value(false); }
  bool start_object(std::size_t) override { return open(false); }
  bool key(string_t& k) override {
    path_.resize(levels_.back().length);
    if (!path_.empty()) path_ += '.';
    path_ += k;
    note(false);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  struct Level {
    std::size_t length;  // of the path of the object or list
    bool list;
    std::size_t next = 0;  // a list's next index
  };

  // A value begins: in a list it is the next entry; in an object its key has said where it is already.
  bool value(bool readPast) {
    if (levels_.empty()) {
      note(readPast);
    } else if (levels_.back().list) {
      Level& l = levels_.back();
      path_.resize(l.length);
      path_ += '[';
      path_ += std::to_string(l.next++);
      path_ += ']';
      note(readPast);
    }
    return true;
  }
  bool open(bool list) {
    value(false);
    levels_.push_back({path_.size(), list});
    return true;
  }
  bool close() {
    levels_.pop_back();
    return true;
  }
  void note(bool readPast) {
    // most paths are not asked for; comparing lengths first keeps deep text from costing a lookup each
    if (path_.size() >= lengthWanted_.size() || !lengthWanted_[path_.size()]) return;
    const auto it = wanted_.find(path_);
    if (it == wanted_.end()) return;
    const int line = read_.newlines + 1 - (readPast && read_.lastWasNewline ? 1 : 0);
    for (std::size_t i : it->second) lines_[i] = line;
  }

  const ReadSoFar& read_;
  std::vector<int>& lines_;
  std::unordered_map<std::string, std::vector<std::size_t>> wanted_;
  std::vector<bool> lengthWanted_;  // by length of path
  std::vector<Level> levels_;
  std::string path_;
};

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

std::vector<int> jsonLines(std::string_view text, const std::vector<std::string>& paths) {
  std::vector<int> lines(paths.size(), 0);
  if (paths.empty()) return lines;
  // Each path with the paths around it, longest first, so that one the text lacks gets the nearest that it holds.
  std::vector<std::string> asked;
  std::vector<std::size_t> firstOf;
  for (const std::string& p : paths) {
    firstOf.push_back(asked.size());
    asked.push_back(p);
    for (std::size_t i = p.size(); i-- > 0;)
      if (p[i] == '.' || p[i] == '[') asked.push_back(p.substr(0, i));
    if (!p.empty()) asked.emplace_back();
  }
  firstOf.push_back(asked.size());
  std::vector<int> found(asked.size(), 0);
  ReadSoFar read;
  LineFinder finder(read, asked, found);
  json::sax_parse(CountingChars(text.data(), &read), CountingChars(text.data() + text.size(), &read), &finder);
  for (std::size_t k = 0; k < paths.size(); ++k)
    for (std::size_t i = firstOf[k]; i < firstOf[k + 1] && lines[k] == 0; ++i) lines[k] = found[i];
  return lines;
}

}  // namespace dtd
