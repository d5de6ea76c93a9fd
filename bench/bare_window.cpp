// The floor the window is measured against: a bare SDL program that opens the game's 1280x720 accelerated window
// and clears and presents it 60 times a second, then prints what that cost in the same terms as the player's
// --stats. Run it beside the player, on the same pinned core under the same X server:
//   taskset -c 3 xvfb-run -s "-screen 0 1280x720x24" build/default/bare-window 60
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double processorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: bare-window [SECONDS > 0]\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
    return 1;
  }
  const Uint64 hz = SDL_GetPerformanceFrequency();
  const Uint64 begin = SDL_GetPerformanceCounter();
  const Uint64 frame = hz / 60;
  double firstPresentCpu = -1;
  std::vector<double> intervals;
  Uint64 last = 0;
  for (Uint64 n = 0; SDL_GetPerformanceCounter() - begin < static_cast<Uint64>(seconds * static_cast<double>(hz)); ++n) {
    for (SDL_Event e; SDL_PollEvent(&e);)
      if (e.type == SDL_QUIT) n = ~Uint64{0} - 1;
    SDL_SetRenderDrawColor(renderer, 40, 44, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (firstPresentCpu < 0) firstPresentCpu = processorSeconds();
    if (last) intervals.push_back(static_cast<double>(now - last) * 1000.0 / static_cast<double>(hz));
    last = now;
    const Uint64 due = begin + (n + 1) * frame;
    if (const Uint64 at = SDL_GetPerformanceCounter(); due > at)
      SDL_Delay(static_cast<Uint32>((due - at) * 1000 / hz));
  }
  const double played = static_cast<double>(SDL_GetPerformanceCounter() - begin) / static_cast<double>(hz);
  std::fprintf(stderr, "bare-window: first present at %.1f ms of processor time since the process began\n",
               firstPresentCpu * 1000);
  std::fprintf(stderr, "bare-window: %.2f presents a second over %.1f s\n",
               static_cast<double>(intervals.size() + 1) / played, played);
  std::fprintf(stderr, "bare-window: present interval p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
               percentile(intervals, 0.5), percentile(intervals, 0.99), percentile(intervals, 1.0));
  std::fprintf(stderr, "bare-window: %.3f processor seconds per second\n", processorSeconds() / played);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
