#pragma once

#include <cstdio>
#include <string>

#include "app/Options.h"
#include "app/RunInputs.h"
#include "runtime/base/AtomicFile.h"

namespace dtd {

/// What a run writes, made ready before it starts, so that an output that cannot work fails at once rather than at
/// its first write: the log opened (a file of its own under a temporary name, put in place when the run is over)
/// and the capture folder made and found writable, each refused where it would overwrite an input of the run.
class RunOutputs {
 public:
  /// Opens the log and readies the capture folder of opt; false with why naming the file and the cause.
  bool open(const Options& opt, const RunInputs& inputs, std::string& why);
  /// Where log lines go: standard output for "-", nullptr for no log.
  std::FILE* log() const { return log_; }
  /// The log as messages call it ("standard output", "run.log").
  const std::string& logName() const { return logName_; }
  /// Puts the log in place; false with why when it was not written whole (its temporary file then removed, and a
  /// file that was there before left as it was).
  bool close(std::string& why);

 private:
  AtomicFile logFile_;
  std::FILE* log_ = nullptr;
  std::string logName_;
};

}  // namespace dtd
