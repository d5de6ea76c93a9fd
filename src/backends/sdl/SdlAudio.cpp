/*
 * Plays sounds on SDL_mixer channels from samples synthesised on a background thread. While
 * making_ is valid, play only remembers who asked; stopOrphans or awaitSounds later collects the
 * samples, wraps them in chunks and starts the loops asked for. From then on play looks up the id
 * and start claims a channel, noting its owner, kind, volume and state in arrays indexed by
 * channel. Stopping, pausing, holding and switching all work from those arrays. The device must be
 * opened before the samples are collected, or they are dropped.
 */
#include "backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "runtime/base/Log.h"
#include "runtime/objects/Object.h"
#include "runtime/run/Runtime.h"
#include "runtime/run/SoundSource.h"
#include "backends/sound/SoundFolder.h"

namespace dtd {
namespace {

// Samples are made and the device is opened at this one rate, because raw chunks are played
// without conversion.
constexpr int kRate = 44100;

std::string_view idOf(const SoundSource& s) { return s.clip.empty() ? std::string_view(s.object().name()) : s.clip; }

// Going through Component* gives one address for a source, whether it comes as a SoundSource or
// from an object's component list.
const void* keyOf(const Component* c) { return c; }

}  // namespace

// The task writes problems_ through this, so problems_ has to be declared before making_ to exist
// when the thread starts.
SdlAudio::SdlAudio(std::string soundDir)
    : making_(std::async(std::launch::async, [this, dir = std::move(soundDir)] {
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        return synthesise(dir, problems_);
      })) {}

SdlAudio::Sounds SdlAudio::synthesise(const std::string& dir, std::vector<std::string>& problems) {
  SoundFolder folder = SoundFolder::make(dir, kRate);
  problems = std::move(folder.problems);
  Sounds sounds;
  for (const SoundFolder::Sound& made : folder.sounds) {
    Sound& s = sounds[made.id];
    const std::vector<float>& mono = made.samples;
    s.pcm.resize(mono.size());
    // Samples are clamped before scaling so that loud ones do not wrap: 1.7 becomes 32767, -1
    // becomes -32767 and 0.5 rounds from 16383.5 to 16384.
    for (std::size_t i = 0; i < mono.size(); ++i)
      s.pcm[i] = static_cast<short>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767));
    s.loops = made.loop;
  }
  return sounds;
}

SdlAudio::~SdlAudio() {
  // The task still writes into this object, so it must end before the members go.
  if (making_.valid()) making_.wait();
  if (!open_) return;
  // Channels are halted before their chunks are freed. The chunks only borrow the samples in pcm,
  // which go later with sounds_.
  Mix_HaltChannel(-1);
  for (auto& [id, s] : sounds_) Mix_FreeChunk(s.chunk);
  Mix_CloseAudio();
}

bool SdlAudio::open(std::string& why) {
  // careful: no format change is allowed, so the 16-bit chunks below play as they are made; every sound is mono,
  // so the mixer is too, and the device's own channels are SDL's to fill
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
    why = Mix_GetError();
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  return true;
}

void SdlAudio::takeSounds(const Runtime& rt) {
  // Collecting makes making_ invalid, which is what lets reportProblems read problems_ and makes
  // ready() true.
  sounds_ = making_.get();
  for (auto& [id, s] : sounds_)
    s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.pcm.data()), static_cast<Uint32>(s.pcm.size() * sizeof(short)));
  reportProblems();
  // careful: an asked source is followed only once found among the runtime's live components, so a gone one is
  // never touched; a one-shot asked for then is stale by now and stays unheard
  for (const Object* o : rt.hierarchy()) {
    if (askedCount_ == 0) break;
    if (o->destroying()) continue;
    for (const auto& c : o->components()) {
      // The end is worked out anew for each component, since a match shrinks the list by moving
      // its last entry into the gap.
      const auto end = asked_.begin() + static_cast<std::ptrdiff_t>(askedCount_);
      const auto it = std::find(asked_.begin(), end, keyOf(c.get()));
      if (it == end) continue;
      *it = asked_[--askedCount_];
      const auto* source = dynamic_cast<const SoundSource*>(c.get());
      if (!source) continue;
      const auto sound = sounds_.find(idOf(*source));
      if (sound != sounds_.end() && sound->second.chunk && (source->loop || sound->second.loops))
        start(*source, sound->second);
    }
  }
  askedCount_ = 0;
}

void SdlAudio::awaitSounds(const Runtime& rt) {
  if (!making_.valid()) return;
  making_.wait();
  if (open_) takeSounds(rt);
  else {
    making_.get();
    reportProblems();
  }
}

// Problems wait in problems_ until there is a log and the thread is done, so either may come
// first.
void SdlAudio::setLog(Log* log) {
  log_ = log;
  reportProblems();
}

void SdlAudio::reportProblems() {
  if (!log_ || making_.valid()) return;
  for (const std::string& p : problems_) log_->error(p);
  problems_.clear();
}

void SdlAudio::play(const SoundSource& source) {
  if (!open_) return;
  if (making_.valid()) {
    const auto end = asked_.begin() + static_cast<std::ptrdiff_t>(askedCount_);
    // A source is remembered once, and requests beyond the array's 16 places are dropped.
    if (std::find(asked_.begin(), end, keyOf(&source)) == end && askedCount_ < asked_.size())
      asked_[askedCount_++] = keyOf(&source);
    return;
  }
  const std::string_view id = idOf(source);
  const auto it = sounds_.find(id);
  if (it == sounds_.end() || !it->second.chunk) {
    // Without a log the id is not marked, so it can still be reported once a log is set.
    if (log_ && reported_.find(id) == reported_.end()) {
      reported_.emplace(std::string(id), true);
      log_->error("no sound for sound id " + std::string(id));
    }
    return;
  }
  start(source, it->second);
}

void SdlAudio::start(const SoundSource& source, const Sound& sound) {
  const bool loop = source.loop || sound.loops;
  // A source holds one channel at most: playing it again restarts it.
  stop(source);
  // With -1 the mixer picks a free channel; when there is none the sound is dropped.
  const int ch = Mix_PlayChannel(-1, sound.chunk, loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return;
  const auto at = static_cast<std::size_t>(ch);
  owner_[at] = keyOf(&source);
  looping_[at] = loop;
  kind_[at] = source.kind;
  // The source's volume is scaled to the mixer's range, so 0.5 of 128 gives 64. It is kept even
  // while the kind is switched off, so that setSwitch can bring it back.
  volume_[at] = static_cast<int>(std::lround(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  held_[at] = false;
  Mix_Volume(ch, loudness(at));
  if (paused_) Mix_Pause(ch);
}

int SdlAudio::loudness(std::size_t ch) const {
  return (kind_[ch] == SoundKind::Music ? musicOn_ : effectsOn_) ? volume_[ch] : 0;
}

void SdlAudio::stop(const SoundSource& source) {
  if (!open_) return;
  const auto end = asked_.begin() + static_cast<std::ptrdiff_t>(askedCount_);
  if (const auto it = std::find(asked_.begin(), end, keyOf(&source)); it != end) *it = asked_[--askedCount_];
  for (std::size_t ch = 0; ch < owner_.size(); ++ch) {
    if (owner_[ch] != keyOf(&source)) continue;
    // owner_ outlives a one-shot that has run out, so the channel may already be silent here.
    if (Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
    owner_[ch] = nullptr;
    looping_[ch] = false;
    held_[ch] = false;
  }
}

void SdlAudio::setPaused(bool paused) {
  if (!open_ || paused == paused_) return;
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    return;
  }
  // Resumed one by one, because resuming all channels would also wake the held effects.
  for (std::size_t ch = 0; ch < owner_.size(); ++ch)
    if (!held_[ch]) Mix_Resume(static_cast<int>(ch));
}

void SdlAudio::holdEffects(bool held) {
  if (!open_) return;
  for (std::size_t ch = 0; ch < owner_.size(); ++ch) {
    const int c = static_cast<int>(ch);
    // A paused channel still counts as playing, so effects can be held while the app is away.
    // Released during the pause, they wait for setPaused.
    if (held && kind_[ch] == SoundKind::Effect && Mix_Playing(c) && !held_[ch]) {
      held_[ch] = true;
      Mix_Pause(c);
    } else if (!held && held_[ch]) {
      held_[ch] = false;
      if (!paused_) Mix_Resume(c);
    }
  }
}

void SdlAudio::setSwitch(SoundKind kind, bool on) {
  (kind == SoundKind::Music ? musicOn_ : effectsOn_) = on;
  if (!open_) return;
  for (std::size_t ch = 0; ch < owner_.size(); ++ch)
    if (kind_[ch] == kind) Mix_Volume(static_cast<int>(ch), loudness(ch));
}

void SdlAudio::stopOrphans(const Runtime& rt) {
  // A zero wait only polls, so the frame is not held up.
  if (making_.valid() && making_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    // careful: without a device nothing can play, so the sounds made are let go instead of held for the run
    if (!open_) {
      making_.get();
      reportProblems();
    } else {
      takeSounds(rt);
    }
  }
  if (!open_) return;
  for (std::size_t ch = 0; ch < owner_.size(); ++ch) {
    // One-shots are left to run out even when their source is gone.
    if (!looping_[ch]) continue;
    bool alive = false;
    for (const Object* o : rt.hierarchy()) {
      for (const auto& c : o->components())
        if (keyOf(c.get()) == owner_[ch] && !o->destroying()) alive = true;
      if (alive) break;
    }
    if (alive) continue;
    Mix_HaltChannel(static_cast<int>(ch));
    owner_[ch] = nullptr;
    looping_[ch] = false;
    held_[ch] = false;
  }
}

}  // namespace dtd
