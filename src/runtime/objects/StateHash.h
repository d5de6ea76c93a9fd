#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "runtime/base/Fnv1a.h"
#include "runtime/base/Vec.h"

namespace dtd {

class Object;
class ObjectHandle;
struct AnimClip;
struct Binding;

/// A 64-bit hash of a run's whole simulation state, fed value by value in a fixed order (FNV-1a over the bytes;
/// floats by their bit patterns). Two runs that hash alike after a frame are, as far as the game can tell, alike.
class StateHash {
 public:
  /// Sixteen lower-case hex digits.
  static std::string hex(std::uint64_t h);

  StateHash() = default;

  std::uint64_t value() const { return h_.value(); }

  void bytes(const void* data, std::size_t size) { h_.bytes(data, size); }
  void u64(std::uint64_t v) { bytes(&v, sizeof v); }
  void i64(std::int64_t v) { u64(static_cast<std::uint64_t>(v)); }
  void boolean(bool b) { u64(b ? 1 : 0); }
  /// -0 is fed as 0 and every NaN as one NaN, so that values the game cannot tell apart hash alike.
  void f64(double v);
  void f32(float v) { f64(v); }
  /// The length, then the characters, so that "ab" + "c" and "a" + "bc" differ.
  void text(std::string_view s);
  /// An object by its place in hierarchy order; nullptr (or a freed object) as -1.
  void object(const Object* o);
  void object(const ObjectHandle& h);

 private:
  friend class RunHash;  // numbers the objects before anything refers to them
  Fnv1a h_;
  std::unordered_map<const Object*, std::int64_t> places_;  // filled by RunHash::of() before anything refers to objects
};

// How each kind of component field is fed; every type a component registers a field of needs one.
inline void feed(StateHash& h, bool v) { h.boolean(v); }
inline void feed(StateHash& h, float v) { h.f32(v); }
inline void feed(StateHash& h, double v) { h.f64(v); }
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
void feed(StateHash& h, T v) {
  h.i64(static_cast<std::int64_t>(v));
}
template <class T>
  requires std::is_enum_v<T>
void feed(StateHash& h, T v) {
  h.i64(static_cast<std::int64_t>(v));
}
inline void feed(StateHash& h, const std::string& v) { h.text(v); }
inline void feed(StateHash& h, const Vec2& v) {
  h.f32(v.x);
  h.f32(v.y);
}
inline void feed(StateHash& h, const Vec3& v) {
  h.f32(v.x);
  h.f32(v.y);
  h.f32(v.z);
}
inline void feed(StateHash& h, const Color& c) {
  h.f32(c.r);
  h.f32(c.g);
  h.f32(c.b);
  h.f32(c.a);
}
void feed(StateHash& h, const Binding& b);
void feed(StateHash& h, const AnimClip& c);
template <class T>
void feed(StateHash& h, const std::optional<T>& v) {
  h.boolean(v.has_value());
  if (v) feed(h, *v);
}
template <class T>
void feed(StateHash& h, const std::vector<T>& v) {
  h.u64(v.size());
  for (const T& e : v) feed(h, e);
}

}  // namespace dtd
