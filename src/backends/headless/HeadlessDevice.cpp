#include "backends/headless/HeadlessDevice.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "runtime/base/JsonText.h"
#include "runtime/base/Quote.h"
#include "runtime/base/TextFile.h"

namespace dtd {
namespace {

using Json = nlohmann::json;

// Reads a JSON object of integer settings straight into the map, without building the document first: one pass,
// each key inserted once into a hash map, so a file of millions of keys loads in time linear in its size.
class SettingsReader final : public nlohmann::json_sax<Json> {
 public:
  SettingsReader(RecordingDevice::Settings& into, std::string_view text)
      : into_(into), text_(text) {}
  std::string why;

  bool null() override { return notInteger(); }
  bool boolean(bool) override { return notInteger(); }
  bool number_integer(number_integer_t v) override { return integer(v, std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override {
    return v > static_cast<number_unsigned_t>(std::numeric_limits<int>::max()) ? outOfRange(std::to_string(v))
                                                                                : integer(static_cast<int>(v), "");
  }
  bool number_float(number_float_t, const string_t& text) override {
    // careful: the parser hands over integers beyond 64 bits as floats; they are out of range, not fractions
    if (text.find_first_of(".eE") == std::string::npos) return outOfRange(text);
    return notInteger();
  }
  bool string(string_t&) override { return notInteger(); }
  bool binary(binary_t&) override { return notInteger(); }
  bool start_object(std::size_t) override {
    if (depth_++ == 0) return true;
    return notInteger();
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override { return notInteger(); }
  bool end_array() override { return true; }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool parse_error(std::size_t position, const std::string& lastRead, const nlohmann::detail::exception& e) override {
    why = jsonFault(text_, position, lastRead, e.what());
    return false;
  }

 private:
  bool integer(number_integer_t v, const std::string& text) {
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return outOfRange(text);
    into_[key_] = static_cast<int>(v);
    return true;
  }
  bool notInteger() {
    why = depth_ == 0 ? "expected a JSON object of integer settings" : "setting " + quote(key_) + " is not an integer";
    return false;
  }
  bool outOfRange(const std::string& text) {
    why = "setting " + quote(key_) + " is " + shortened(text) + ", beyond the integer range " +
          std::to_string(std::numeric_limits<int>::min()) + " to " + std::to_string(std::numeric_limits<int>::max());
    return false;
  }

  RecordingDevice::Settings& into_;
  std::string_view text_;
  std::string key_;
  int depth_ = 0;
};

}  // namespace

bool HeadlessDevice::loadSettings(const std::string& path, std::string& why) {
  std::string text;
  if (!readTextFile(path, kFileBytes, text, why)) return false;
  decltype(settings) read;
  SettingsReader reader(read, text);
  if (!Json::sax_parse(text, &reader)) {
    why = path + ": " + reader.why;
    return false;
  }
  read.merge(settings);  // what the file sets wins; settings given before it stay
  settings = std::move(read);
  return true;
}

}  // namespace dtd
