#include "runtime/base/ShortestFloat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dtd {
namespace {

// Appends text to [at, last); nullptr once it does not fit.
char* put(char* at, char* last, const char* text, std::size_t n) {
  if (!at || static_cast<std::size_t>(last - at) < n) return nullptr;
  std::memcpy(at, text, n);
  return at + n;
}

char* putRepeated(char* at, char* last, char c, int n) {
  for (int i = 0; i < n && at; ++i) at = put(at, last, &c, 1);
  return at;
}

}  // namespace

char* shortestFloat(char* first, char* last, float v) {
  if (std::isnan(v)) return std::signbit(v) ? put(first, last, "-nan", 4) : put(first, last, "nan", 3);
  char* at = first;
  if (std::signbit(v)) {
    at = put(at, last, "-", 1);
    v = -v;
  }
  if (std::isinf(v)) return put(at, last, "inf", 3);
  if (v == 0) return put(at, last, "0", 1);

  // The nearest decimal of p digits is the one that reads back whenever any of p digits does.
  char sci[32];
  int digits = 1;
  for (; digits <= 9; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
    if (std::strtof(sci, nullptr) == v) break;
  }
  char mantissa[10];
  int n = 0;
  const char* e = sci;
  for (; *e != 'e'; ++e)
    if (*e != '.') mantissa[n++] = *e;
  const int exponent = std::atoi(e + 1);

  // scientific: d[.ddd]e±XX (a float's exponent has two digits); fixed: the point moved and zeros filled in
  const int sciLength = n + (n > 1 ? 1 : 0) + 4;
  const int fixedLength = exponent >= 0 ? (exponent + 1 >= n ? exponent + 1 : n + 1) : n + 1 - exponent;
  if (fixedLength <= sciLength) {
    if (exponent >= 0) {
      const int whole = exponent + 1;
      if (whole >= n) {
        // careful: a whole number is written with its exact digits, not the shortest ones padded with zeros
        char exact[48];
        const int length = std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(v));
        return put(at, last, exact, static_cast<std::size_t>(length));
      }
      at = put(at, last, mantissa, static_cast<std::size_t>(whole));
      at = put(at, last, ".", 1);
      return put(at, last, mantissa + whole, static_cast<std::size_t>(n - whole));
    }
    at = putRepeated(put(at, last, "0.", 2), last, '0', -exponent - 1);
    return put(at, last, mantissa, static_cast<std::size_t>(n));
  }
  at = put(at, last, mantissa, 1);
  if (n > 1) at = put(put(at, last, ".", 1), last, mantissa + 1, static_cast<std::size_t>(n - 1));
  char tail[16];
  const int t = std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return put(at, last, tail, static_cast<std::size_t>(t));
}

}  // namespace dtd
