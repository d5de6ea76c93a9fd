// A sound file as the window reads it from the assets' sounds/ folder: parsed, and one that parses is synthesised at
// the rate the window plays at, within the limits a recipe is held to.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzTarget.h"
#include "backends/sound/SoundFolder.h"
#include "backends/sound/SoundRecipe.h"
#include "backends/sound/SoundSynth.h"
#include "runtime/base/Quote.h"

namespace {

constexpr int kRate = 44100;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // a larger file is refused before it is read
  if (size > dtd::SoundFolder::kFileBytes) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  dtd::SoundRecipe recipe;
  std::string why;
  if (!dtd::parseSoundRecipe("fuzz.json", text, recipe, why)) {
    // a refusal says why, in words a log line or a terminal takes as they are
    if (why.empty() || !dtd::isPrintable(why)) __builtin_trap();
    return 0;
  }
  if (!why.empty() || recipe.parts.empty() || recipe.parts.size() > dtd::SoundRecipe::kMostParts) __builtin_trap();
  if (!(recipe.seconds() <= dtd::SoundRecipe::kLongest) ||
      !(recipe.voiceSeconds() <= dtd::SoundRecipe::kMostVoiceSeconds) || !(recipe.peak > 0 && recipe.peak <= 1))
    __builtin_trap();
  const std::vector<float> samples = dtd::SoundSynth(kRate).make(recipe);
  if (samples.size() > static_cast<std::size_t>(dtd::SoundRecipe::kLongest * kRate) + 1) __builtin_trap();
  // every sample a number within the recipe's peak (a rounding's worth above it at most)
  for (const float s : samples)
    if (!std::isfinite(s) || std::abs(s) > recipe.peak * 1.0001f) __builtin_trap();
  return 0;
}
