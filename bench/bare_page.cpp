// The floor a page's first frame is measured against (tools/web-load-time): a bare SDL program for the browser, built
// with the game's toolchain, libraries and flags, that opens the game's 1280x720 canvas, clears and presents it each
// frame, and marks its first frame on the page's timeline as the game's page does ("first frame").
#include <SDL.h>
#include <emscripten.h>

namespace {

struct Bare {
  SDL_Renderer* renderer = nullptr;
  bool shown = false;
};

void frame(void* arg) {
  auto& bare = *static_cast<Bare*>(arg);
  SDL_SetRenderDrawColor(bare.renderer, 40, 44, 60, 255);
  SDL_RenderClear(bare.renderer);
  SDL_RenderPresent(bare.renderer);
  if (!bare.shown) {
    bare.shown = true;
    EM_ASM({ performance.mark('first frame'); });
  }
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare page", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  static Bare bare;  // careful: the browser's frame callback outlives main's frame
  bare.renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!bare.renderer) return 1;
  emscripten_set_main_loop_arg(frame, &bare, 0, 1);
  return 0;
}
