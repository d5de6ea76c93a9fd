#include "backends/headless/HeadlessDevice.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace dtd {

std::optional<int> HeadlessDevice::setting(std::string_view key) const {
  const auto it = settings.find(key);
  if (it == settings.end()) return std::nullopt;
  return it->second;
}

bool HeadlessDevice::loadSettings(const std::string& path, std::string& why) {
  std::ifstream in(path);
  if (!in) {
    why = path + ": cannot be read";
    return false;
  }
  const auto j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) {
    why = path + ": expected a JSON object of integer settings";
    return false;
  }
  for (const auto& [key, value] : j.items()) {
    if (!value.is_number_integer()) {
      why = path + ": setting \"" + key + "\" is not an integer";
      return false;
    }
    settings[key] = value.get<int>();
  }
  return true;
}

}  // namespace dtd
