#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dtd {

/// The runtime log's channels.
enum class Channel { Game, Error, Warning, Trace };

/// Text of a channel as it appears in a log line.
std::string_view channelName(Channel c);

/// The diagnostic log: one tab-separated line per entry (time, build index, channel, text); never shown to the player.
/// A text's control bytes and bytes that are not UTF-8 are escaped as printable() escapes them, for the file and the
/// observers alike, so that a text can never start a line or a field of its own.
class Log {
 public:
  /// Called for every line written, whatever the sinks; scripts wait on it and tests collect from it.
  using Observer = std::function<void(Channel, std::string_view text)>;

  /// Writes lines to a file as well (nullptr: none), named so when a write to it fails. The log does not own it.
  void setFile(std::FILE* file, std::string name) {
    file_ = file;
    fileName_ = std::move(name);
  }
  /// Why the file stopped taking lines ("run.log: cannot be written: No space left on device"); empty while every
  /// line has reached it. After a failure no more lines go to the file.
  const std::string& fileFailure() const { return fileFailure_; }
  /// Trace lines are written to the file only when enabled.
  void setTrace(bool on) { trace_ = on; }
  /// Trace lines are made for the observers even when the file does not get them (a script waits on them).
  void setTraceObserved(bool on) { observed_ = on; }
  /// Whether trace lines are made at all.
  bool traceEnabled() const { return trace_ || observed_; }
  /// Adds an observer; it lives as long as the log.
  void observe(Observer o) { observers_.push_back({std::move(o), {}, true}); }
  /// Adds an observer that lives as long as owner does: once owner is gone it is called no more, and the log lets
  /// go of it when the next such observer comes.
  void observe(Observer o, std::weak_ptr<const void> owner);
  /// The time and build index stamped on the following lines.
  void setStamp(double time, int buildIndex) {
    time_ = time;
    buildIndex_ = buildIndex;
  }

  /// Writes one line on channel c.
  void write(Channel c, std::string_view text);
  void game(std::string_view text) { write(Channel::Game, text); }
  void error(std::string_view text) { write(Channel::Error, text); }
  /// Something that works but is likely a mistake in the data.
  void warning(std::string_view text) { write(Channel::Warning, text); }
  void trace(std::string_view text) {
    if (trace_ || observed_) write(Channel::Trace, text);
  }

 private:
  std::FILE* file_ = nullptr;
  std::string fileName_;
  std::string fileFailure_;
  bool trace_ = false;
  bool observed_ = false;
  double time_ = 0;
  int buildIndex_ = -1;
  struct Observation {
    Observer fn;
    std::weak_ptr<const void> owner;
    bool forLife;  // no owner: it lives as long as the log
  };
  std::vector<Observation> observers_;
};

}  // namespace dtd
