// Makes a looping animated GIF from PNG frames (the player's --capture pictures), scaled down for the README.
//
//   dtd-animate OUT.gif WIDTH DELAY_MS FRAME.png...
//
// The game's art is flat colour, so one palette of the 256 commonest colours of all frames (at 5 bits a channel)
// draws it without dithering.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Frame {
  int w = 0, h = 0;
  // Rows are packed without padding, so pixel (x, y) starts at (y * w + x) * 3.
  std::vector<std::uint8_t> rgb;  // w * h * 3
};

// On failure returns false with a message that starts with the file name, and leaves out
// untouched.
bool load(const char* file, int width, Frame& out, std::string& why) {
  SDL_Surface* raw = IMG_Load(file);
  if (!raw) {
    why = std::string(file) + ": " + IMG_GetError();
    return false;
  }
  // Brings any source format to three bytes per pixel in R, G, B order, which the indexing below
  // depends on. The raw surface is freed whether or not this works.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  if (!s) {
    why = std::string(file) + ": " + SDL_GetError();
    return false;
  }
  // Pictures are only ever shrunk; a narrower one keeps its size.
  out.w = std::min(width, s->w);
  // Keeps the proportions: 1280x720 at width 480 gives 720 * 480 / 1280 = 270. The product is
  // taken in 64 bits to avoid overflow.
  out.h = static_cast<int>(static_cast<long long>(s->h) * out.w / s->w);
  out.rgb.assign(static_cast<std::size_t>(out.w) * out.h * 3, 0);
  const auto* px = static_cast<const std::uint8_t*>(s->pixels);
  // Box filter: each output pixel averages the source pixels it covers.
  for (int y = 0; y < out.h; ++y) {
    // Going from 720 rows to 270, row 0 covers source rows 0 and 1, and row 1 covers 2 to 4.
    // Neighbouring ranges meet without overlap, and each has at least one row, so the division by
    // n is never by zero.
    const int y0 = y * s->h / out.h, y1 = std::max(y0 + 1, (y + 1) * s->h / out.h);
    for (int x = 0; x < out.w; ++x) {
      const int x0 = x * s->w / out.w, x1 = std::max(x0 + 1, (x + 1) * s->w / out.w);
      unsigned sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 3; ++c) sum[c] += px[sy * s->pitch + sx * 3 + c];
      const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 3; ++c)
        out.rgb[(static_cast<std::size_t>(y) * out.w + x) * 3 + c] = static_cast<std::uint8_t>(sum[c] / n);
    }
  }
  SDL_FreeSurface(s);
  return true;
}

// Keeps the top five bits of each channel: (255, 128, 8) becomes 31, 16, 1, packed as 32257.
int key15(const std::uint8_t* p) { return (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3); }

// The commonest colours, and for every 15-bit colour the palette entry nearest to it.
struct Palette {
  std::vector<std::array<std::uint8_t, 3>> colours;
  // Indexed by key15, so mapping a pixel is a single lookup.
  std::vector<std::uint8_t> nearest = std::vector<std::uint8_t>(1 << 15);

  explicit Palette(const std::vector<Frame>& frames) {
    std::vector<std::uint32_t> count(1 << 15, 0);
    for (const Frame& f : frames)
      for (std::size_t i = 0; i < f.rgb.size(); i += 3) ++count[key15(&f.rgb[i])];
    std::vector<int> keys;
    for (int k = 0; k < (1 << 15); ++k)
      if (count[k]) keys.push_back(k);
    // Colours with equal counts may land in any order, which decides who makes the cut at 256.
    std::sort(keys.begin(), keys.end(), [&](int a, int b) { return count[a] > count[b]; });
    keys.resize(std::min<std::size_t>(keys.size(), 256));
    // The | 4 picks the middle of the eight values that share a key, so white comes out as 252 and
    // black as 4.
    for (const int k : keys)
      colours.push_back({static_cast<std::uint8_t>((k >> 10 & 31) << 3 | 4), static_cast<std::uint8_t>((k >> 5 & 31) << 3 | 4),
                         static_cast<std::uint8_t>((k & 31) << 3 | 4)});
    // The file header announces 256 entries, so a short list is padded. The search below stops at
    // keys.size() and cannot pick the padding.
    colours.resize(256, {0, 0, 0});
    for (int k = 0; k < (1 << 15); ++k) {
      const int r = (k >> 10 & 31) << 3 | 4, g = (k >> 5 & 31) << 3 | 4, b = (k & 31) << 3 | 4;
      // Larger than any possible distance, which is at most 248 * 248 * 9 = 553536.
      int best = 0, bestD = 1 << 30;
      for (std::size_t i = 0; i < keys.size(); ++i) {
        const int dr = r - colours[i][0], dg = g - colours[i][1], db = b - colours[i][2];
        // Green differences weigh most and blue least. On a tie the earlier, at least as common,
        // colour stays.
        const int d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (d < bestD) {
          bestD = d;
          best = static_cast<int>(i);
        }
      }
      nearest[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(best);
    }
  }
};

// Variable-width LZW as GIF wants it, packed least significant bit first into 255-byte sub-blocks.
class LzwWriter {
 public:
  // Keeps a reference to out, which must outlive the writer. Use a new writer for each image,
  // since leftover bits are not cleared after encode.
  explicit LzwWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  // Grows the longest run already in the table and writes its code when the next pixel breaks it.
  // Pixels 7 7 7 7 give 256, 7, 258, 7, 257: the first miss makes 258 stand for "7 7", which the
  // next two pixels then use.
  void encode(const std::vector<std::uint8_t>& indices) {
    out_.push_back(8);  // minimum code size
    reset();
    put(kClear);
    int prefix = -1;
    for (const std::uint8_t c : indices) {
      if (prefix < 0) {
        prefix = c;
        continue;
      }
      // One slot per pair of code and pixel; codes stay below 4096, so the index fits the table.
      const std::size_t slot = static_cast<std::size_t>(prefix) * 256 + c;
      if (table_[slot] >= 0) {
        prefix = table_[slot];
        continue;
      }
      put(prefix);
      if (next_ < 4096) {
        // The width goes from 9 to 10 once code 512 has been assigned and next_ is 513, not when
        // next_ reaches 512.
        table_[slot] = static_cast<std::int16_t>(next_++);
        // careful: the decoder widens one code later than the encoder adds it
        if (next_ > (1 << width_) && width_ < 12) ++width_;
      } else {
        // The clear code must go out before reset(), at the old width, because the decoder is
        // still reading codes of that width.
        put(kClear);
        reset();
      }
      prefix = c;
    }
    if (prefix >= 0) put(prefix);
    put(kEnd);
    // Fewer than eight bits remain here; the unused high bits are zero.
    if (bits_ > 0) byte(static_cast<std::uint8_t>(acc_));
    flushBlock();
    out_.push_back(0);
  }

 private:
  static constexpr int kClear = 256, kEnd = 257;
  void reset() {
    table_.assign(4096 * 256, -1);
    next_ = 258;
    width_ = 9;
  }
  // At most 7 bits wait on entry, so with a 12-bit code the 32-bit accumulator cannot overflow.
  // Code 256 then 7 at width 9 gives bytes 0x00 and 0x0F, with two bits left over.
  void put(int code) {
    acc_ |= static_cast<std::uint32_t>(code) << bits_;
    bits_ += width_;
    while (bits_ >= 8) {
      byte(static_cast<std::uint8_t>(acc_ & 0xff));
      acc_ >>= 8;
      bits_ -= 8;
    }
  }
  void byte(std::uint8_t b) {
    block_.push_back(b);
    if (block_.size() == 255) flushBlock();
  }
  void flushBlock() {
    // A zero length marks the end of the image data, so an empty block must not be written here.
    if (block_.empty()) return;
    out_.push_back(static_cast<std::uint8_t>(block_.size()));
    out_.insert(out_.end(), block_.begin(), block_.end());
    block_.clear();
  }

  std::vector<std::uint8_t>& out_;
  std::vector<std::int16_t> table_;
  std::vector<std::uint8_t> block_;
  int next_ = 258, width_ = 9, bits_ = 0;
  std::uint32_t acc_ = 0;
};

// Low byte first, as GIF stores numbers: 480 becomes E0 01.
void u16(std::vector<std::uint8_t>& o, int v) {
  o.push_back(static_cast<std::uint8_t>(v & 0xff));
  o.push_back(static_cast<std::uint8_t>(v >> 8 & 0xff));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: dtd-animate OUT.gif WIDTH DELAY_MS FRAME.png...\n");
    return 2;
  }
  // atoi gives 0 for text that is not a number, which the range check below rejects.
  const int width = std::atoi(argv[2]), delayMs = std::atoi(argv[3]);
  if (width < 16 || width > 4096 || delayMs < 10 || delayMs > 60000) {
    std::fprintf(stderr, "dtd-animate: WIDTH must be 16..4096 and DELAY_MS 10..60000\n");
    return 2;
  }
  if (IMG_Init(IMG_INIT_PNG) == 0) {
    std::fprintf(stderr, "dtd-animate: %s\n", IMG_GetError());
    return 1;
  }
  std::vector<Frame> frames(static_cast<std::size_t>(argc - 4));
  for (int i = 4; i < argc; ++i) {
    std::string why;
    if (!load(argv[i], width, frames[static_cast<std::size_t>(i - 4)], why)) {
      std::fprintf(stderr, "dtd-animate: %s\n", why.c_str());
      return 1;
    }
    // Every frame is drawn at the origin of a canvas sized from the first one.
    if (frames[static_cast<std::size_t>(i - 4)].w != frames[0].w || frames[static_cast<std::size_t>(i - 4)].h != frames[0].h) {
      std::fprintf(stderr, "dtd-animate: %s: not the size of the first frame\n", argv[i]);
      return 1;
    }
  }
  // Needs all frames loaded first, because the one palette is shared by them all.
  const Palette palette(frames);
  std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
  u16(gif, frames[0].w);
  u16(gif, frames[0].h);
  // 0xF7 announces a global table of 256 colours; the zeros are the background index and the pixel
  // aspect.
  gif.insert(gif.end(), {0xF7, 0, 0});
  for (const auto& c : palette.colours) gif.insert(gif.end(), c.begin(), c.end());
  // The application block that makes viewers loop; a count of 0 means forever.
  gif.insert(gif.end(), {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
  std::vector<std::uint8_t> indices;
  for (const Frame& f : frames) {
    gif.insert(gif.end(), {0x21, 0xF9, 4, 0});
    // GIF delays are in hundredths of a second, so 45 ms is cut to 4, that is 40 ms.
    u16(gif, delayMs / 10);
    gif.insert(gif.end(), {0, 0, 0x2C});
    u16(gif, 0);
    u16(gif, 0);
    u16(gif, f.w);
    u16(gif, f.h);
    gif.push_back(0);
    indices.clear();
    for (std::size_t i = 0; i < f.rgb.size(); i += 3) indices.push_back(palette.nearest[static_cast<std::size_t>(key15(&f.rgb[i]))]);
    LzwWriter(gif).encode(indices);
  }
  gif.push_back(0x3B);
  // Opened only once the whole GIF is in memory, so a bad frame leaves an existing output file
  // alone.
  std::FILE* out = std::fopen(argv[1], "wb");
  // fclose is checked too, since buffered data may fail to reach the disk only then.
  if (!out || std::fwrite(gif.data(), 1, gif.size(), out) != gif.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "dtd-animate: %s: cannot be written\n", argv[1]);
    return 1;
  }
  IMG_Quit();
  return 0;
}
