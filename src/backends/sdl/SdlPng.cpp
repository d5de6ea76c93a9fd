/*
 * Encodes a surface to PNG in memory and only then puts the bytes on disk. writePng builds an
 * SDL_RWops whose callbacks all reach one Encoded on its stack through data1; SDL_image writes
 * through them, and the gathered bytes go to writeWholeFile. A failure on the way fills why and
 * returns before the file is written.
 */
#include "backends/sdl/SdlPng.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "runtime/base/AtomicFile.h"

namespace dtd {
namespace {

// The encoded bytes, gathered in memory so that the file is written by us and every failure of it is seen: SDL's
// own file stream drops the error of its last flush on close.
struct Encoded {
  std::vector<unsigned char> bytes;
  std::size_t at = 0;
};

Encoded& encodedOf(SDL_RWops* rw) { return *static_cast<Encoded*>(rw->hidden.unknown.data1); }

Sint64 encodedSize(SDL_RWops* rw) { return static_cast<Sint64>(encodedOf(rw).bytes.size()); }

Sint64 encodedSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  Encoded& e = encodedOf(rw);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(e.at)
                                                                          : static_cast<Sint64>(e.bytes.size());
  if (base + offset < 0) return -1;
  e.at = static_cast<std::size_t>(base + offset);
  return base + offset;
}

std::size_t encodedRead(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }

std::size_t encodedWrite(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
  Encoded& e = encodedOf(rw);
  const std::size_t n = size * count;
  // Writes land at the current position, not always at the end: with 10 bytes held and at = 4,
  // writing 8 grows the buffer to 12 and overwrites bytes 4 to 9.
  if (e.bytes.size() < e.at + n) e.bytes.resize(e.at + n);
  std::memcpy(e.bytes.data() + e.at, data, n);
  e.at += n;
  return count;
}

int encodedClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool writePng(SDL_Surface* surface, const std::string& file, std::string& why) {
  const std::filesystem::path dir = std::filesystem::path(file).parent_path();
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (ec) {
    why = dir.string() + ": " + ec.message();
    return false;
  }
  Encoded encoded;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    why = file + ": " + SDL_GetError();
    return false;
  }
  rw->size = encodedSize;
  rw->seek = encodedSeek;
  rw->read = encodedRead;
  rw->write = encodedWrite;
  rw->close = encodedClose;
  rw->hidden.unknown.data1 = &encoded;
  // The 1 has SDL_image close rw, which runs encodedClose; encoded outlives that as a local and
  // still holds the bytes for the write below.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
    why = file + ": " + IMG_GetError();
    return false;
  }
  return writeWholeFile(file, encoded.bytes, why);
}

}  // namespace dtd
