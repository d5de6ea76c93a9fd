/*
 * Brings doubles, texts, object references and bindings into one fixed form before they enter the
 * running hash, so that equal values feed equal bytes.
 */
#include "runtime/objects/StateHash.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "runtime/objects/Binding.h"
#include "runtime/objects/ObjectHandle.h"

namespace dtd {

void StateHash::f64(double v) {
  if (std::isnan(v)) v = std::numeric_limits<double>::quiet_NaN();
  // Both zeros pass this test, and the assignment leaves the positive one.
  if (v == 0) v = 0;  // -0 == 0
  std::uint64_t bits;  // careful: memcpy, as the browser build's library has no std::bit_cast
  std::memcpy(&bits, &v, sizeof bits);
  u64(bits);
}

void StateHash::text(std::string_view s) {
  u64(s.size());
  bytes(s.data(), s.size());
}

void StateHash::object(const Object* o) {
  // An object without an entry in places_ is fed as -1, just like nullptr.
  const auto it = o ? places_.find(o) : places_.end();
  i64(it == places_.end() ? -1 : it->second);
}

void StateHash::object(const ObjectHandle& h) { object(h.get()); }

std::string StateHash::hex(std::uint64_t h) {
  // Sixteen digits and the terminating null.
  char s[17];
  std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(h));
  return s;
}

void feed(StateHash& h, const Binding& b) {
  h.text(b.object);
  h.text(b.step);
  feed(h, b.arg);
}

}  // namespace dtd
