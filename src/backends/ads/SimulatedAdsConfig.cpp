/*
 * Turns a short text or a JSON object into the simulated SDK's settings. The JSON reader hands
 * "fill" to the text parser, checks the other keys itself, and stops at the first bad one with the
 * reason in why.
 */
#include "backends/ads/SimulatedAdsConfig.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "runtime/base/Quote.h"

namespace dtd {

bool parseAdsFill(std::string_view text, SimulatedAdsConfig& out, std::string& why) {
  if (text == "ok" || text == "fail") {
    out.fill = text == "ok" ? SimulatedAdsConfig::Fill::Ok : SimulatedAdsConfig::Fill::Fail;
    return true;
  }
  constexpr std::string_view kEvery = "every:";
  int n = 0;
  if (text.starts_with(kEvery)) {
    const char* first = text.data() + kEvery.size();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    // All of the text must be the number: "every:3" passes, while "every:3x" stops short of last,
    // "every:" and a number too large for int set ec, and "every:0" fails n >= 1.
    if (ec == std::errc() && end == last && first != last && n >= 1) {
      out.fill = SimulatedAdsConfig::Fill::EveryNth;
      out.failEvery = n;
      return true;
    }
  }
  why = "ads fill must be ok, fail or every:N with N at least 1, not " + quote(text);
  return false;
}

bool readSimulatedAdsConfig(const nlohmann::json& settings, SimulatedAdsConfig& out, std::string& why) {
  if (!settings.is_object()) {
    why = "ads settings must be a JSON object";
    return false;
  }
  // A copy of out, so keys not given keep their values and an error halfway leaves out untouched.
  SimulatedAdsConfig c = out;
  auto seconds = [&](const std::string& key, const nlohmann::json& v, double& to) {
    // Written as a negated >= so that NaN is refused along with negative numbers.
    if (!v.is_number() || !(v.get<double>() >= 0)) {
      why = "ads setting " + quote(key) + " must be a number of seconds";
      return false;
    }
    to = v.get<double>();
    return true;
  };
  for (const auto& [key, value] : settings.items()) {
    bool ok = false;
    if (key == "fill") {
      ok = value.is_string() && parseAdsFill(value.get<std::string>(), c, why);
      if (!value.is_string()) why = "ads setting \"fill\" must be a string";
    } else if (key == "latency") {
      ok = seconds(key, value, c.latency);
    } else if (key == "fullScreenSeconds") {
      ok = seconds(key, value, c.fullScreenSeconds);
    } else if (key == "rewardedClosedEarly") {
      ok = value.is_boolean();
      if (ok) c.rewardedClosedEarly = value.get<bool>();
      else why = "ads setting \"rewardedClosedEarly\" must be true or false";
    } else {
      why = "unknown ads setting " + quote(key);
    }
    if (!ok) return false;
  }
  out = c;
  return true;
}

}  // namespace dtd
