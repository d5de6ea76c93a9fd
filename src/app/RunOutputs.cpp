/*
 * Readies a run's outputs before it starts and puts the log in place at its end, with open first
 * and close last.
 */
#include "app/RunOutputs.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace dtd {
namespace {

std::string cannotWrite(const std::string& path, int cause) {
  return path + ": cannot be written: " + std::strerror(cause);
}

// The capture folder, made now if it is missing, and one that may be written.
bool writableFolder(const std::string& dir, std::string& why) {
  std::error_code ec;
  // A file in the folder's place gets its own cause, ENOTDIR, before anything is created.
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
    why = cannotWrite(dir, ENOTDIR);
    return false;
  }
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    why = cannotWrite(dir, ec.value());
    return false;
  }
  // create_directories also succeeds for a folder that was already there, so the right to write
  // and to enter it is asked separately.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    why = cannotWrite(dir, errno);
    return false;
  }
  return true;
}

}  // namespace

bool RunOutputs::open(const Options& opt, const RunInputs& inputs, std::string& why) {
  // Comes before the log, so a refused capture folder leaves no log file opened.
  if (!opt.capture.empty()) {
    why = inputs.folderClash(opt.capture, "captures");
    if (!why.empty() || !writableFolder(opt.capture, why)) return false;
  }
  if (opt.log == "-") {
    log_ = stdout;
    logName_ = "standard output";
  } else if (!opt.log.empty()) {
    why = inputs.clash(opt.log, "the log");
    if (!why.empty() || !logFile_.open(opt.log, why)) return false;
    log_ = logFile_.stream();
    logName_ = opt.log;
  }
  return true;
}

bool RunOutputs::close(std::string& why) {
  log_ = nullptr;
  // Without a log file, or with standard output as the log, there is nothing to commit and closing
  // succeeds.
  return !logFile_.stream() || logFile_.commit(why);
}

}  // namespace dtd
