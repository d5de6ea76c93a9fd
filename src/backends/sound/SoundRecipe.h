#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dtd {

/// The shape of one oscillator cycle.
enum class Wave { Sine, Triangle, SoftSquare, Saw };

/// One note with a short attack and an exponential fall; `hz` above 0 wins over `midi`.
struct NotePart {
  float at = 0, length = 0.12f, midi = 60, hz = 0;
  Wave wave = Wave::Sine;
  float volume = 0.5f, decay = 4, glideTo = 0;  ///< decay: fall per second; glideTo: Hz reached at the end, 0 none
};

/// A burst of noise; `bright` in (0, 1] keeps more of the high end (a crack), a low value gives a thud.
struct NoisePart {
  float at = 0, length = 0.05f, volume = 0.9f, decay = 70, bright = 0.95f;
};

/// A steady motor hum whose loudness wobbles.
struct WhirrPart {
  float at = 0, length = 1.6f, hz = 95, wobbleHz = 13, volume = 0.6f;
};

/// A quick run of notes, each ringing on and doubled an octave up softly, the last one held.
struct JinglePart {
  static constexpr float kHeld = 0.45f;  ///< seconds the last note rings
  static constexpr float kRing = 2.5f;   ///< steps every other note rings
  float at = 0;
  std::vector<float> notes{72, 76, 79, 84, 88};  ///< midi numbers
  float step = 0.075f;                           ///< seconds from one note to the next
  Wave wave = Wave::SoftSquare;
};

/// One part of a sound.
using SoundPart = std::variant<NotePart, NoisePart, WhirrPart, JinglePart>;

/// A sound as its file describes it: parts mixed into a buffer, scaled so the loudest sample is at `peak`.
struct SoundRecipe {
  static constexpr float kLongest = 60;  ///< seconds; a longer buffer is refused, not allocated
  static constexpr std::size_t kMostParts = 128;
  static constexpr std::size_t kMostNotes = 64;  ///< in one jingle
  /// Seconds of notes, noises and hums one file may ask to be made (each jingle note is two): what synthesis costs.
  static constexpr float kMostVoiceSeconds = 120;
  float length = 0;                       ///< seconds of buffer; 0 means the end of the last part
  float peak = 0.8f;
  bool loop = false;  ///< made to loop seamlessly (background music)
  std::vector<SoundPart> parts;

  /// The buffer's seconds: `length`, or the end of the last part.
  float seconds() const;
  /// Seconds of voices made to fill the buffer (what falls past its end is not made).
  float voiceSeconds() const;
};

/// Reads a sound file's text; false with where the fault is and what it is: the file and line, then the field
/// ("sounds/noise.json:4: parts[1].noise.bright: ..."), or the file and where the text is not JSON.
bool parseSoundRecipe(std::string_view file, std::string_view text, SoundRecipe& out, std::string& why);

}  // namespace dtd
