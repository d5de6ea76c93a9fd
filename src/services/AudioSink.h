#pragma once

namespace dtd {

struct SoundSource;

/// Where sound sources send their sound; the headless backend has none.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void play(const SoundSource&) {}
  virtual void stop(const SoundSource&) {}
};

}  // namespace dtd
