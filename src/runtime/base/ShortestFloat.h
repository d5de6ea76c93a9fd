#pragma once

namespace dtd {

/// Writes v as the fewest decimal digits that read back as the same float, in fixed or scientific notation,
/// whichever is shorter (fixed on a tie): the text std::to_chars(first, last, v) writes. Returns the end of the
/// text, or nullptr when it does not fit in [first, last).
/// careful: written here because the browser build's standard library has no floating-point to_chars; the
/// game's log lines must be the same bytes there.
char* shortestFloat(char* first, char* last, float v);

}  // namespace dtd
