#pragma once

#include <cstdint>
#include <string>

#include "runtime/base/RecordingDevice.h"

namespace dtd {

/// The headless player's device: a recording device whose settings may come from a file.
class HeadlessDevice final : public RecordingDevice {
 public:
  /// Reads integer settings from a JSON object file ({"ConsentSet": 1}), in time linear in its size; false with a
  /// reason naming the file (and the line and column of malformed JSON, or the setting that is no int), and then
  /// no setting is changed.
  bool loadSettings(const std::string& path, std::string& why);
  /// The largest settings file read; a larger one is refused before it is read.
  static constexpr std::uintmax_t kFileBytes = 64 * 1024;
};

}  // namespace dtd
