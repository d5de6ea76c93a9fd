#include "backends/sdl/SdlEventPump.h"

#include <SDL.h>

#include <cmath>
#include <optional>
#include <utility>

#include "runtime/Runtime.h"
#include "backends/sdl/SdlWindow.h"

namespace dtd {
namespace {

// careful: SDL numbers the real mouse 0 and marks a touch's mouse events SDL_TOUCH_MOUSEID; this is neither
constexpr Uint32 kScriptMouse = 0x5C41;

}  // namespace

Vec2 SdlEventPump::logical(float windowX, float windowY) const {
  return window_.pointerLetterbox().toLogical({windowX, windowY});
}

Vec2 SdlEventPump::mousePoint(std::uint32_t type, std::uint32_t which, int x, int y) {
  if (which == kScriptMouse)
    if (const std::optional<Vec2> exact = scriptPoints_.take(type, x, y)) return *exact;
  return logical(static_cast<float>(x), static_cast<float>(y));
}

void SdlEventPump::press(Holder who, Vec2 at) {
  holder_ = who;
  intercepted_ = intercept_ && intercept_(at);
  if (!intercepted_) rt_.input().pointerDown(at);
}

void SdlEventPump::playerPressed() {
  if (!playerPress_ || !playerPress_() || holder_ != Holder::Script) return;
  holder_ = Holder::None;
  if (!std::exchange(intercepted_, false)) rt_.input().pointerUp();
}

bool SdlEventPump::takeRedraw() {
  const bool r = redraw_;
  redraw_ = false;
  return r;
}

void SdlEventPump::pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void SdlEventPump::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: quit_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: away_ |= Background; break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: away_ &= ~unsigned{Background}; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: away_ |= Minimised; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: away_ &= ~unsigned{Minimised}; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: away_ |= Unfocused; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: away_ &= ~unsigned{Unfocused}; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED: redraw_ = true; break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN: {
      // careful: a touch also arrives as a synthetic mouse event; the finger events below count it once
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 at = mousePoint(e.type, e.button.which, e.button.x, e.button.y);
      const Holder who = e.button.which == kScriptMouse ? Holder::Script : Holder::Mouse;
      if (who == Holder::Mouse) playerPressed();
      if (holder_ != Holder::None) break;
      press(who, at);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // careful: a script's event takes its point back even when it moves nothing, or a later one would get it
      const Vec2 at = mousePoint(e.type, e.motion.which, e.motion.x, e.motion.y);
      if (intercepted_) break;
      const Holder who = e.motion.which == kScriptMouse ? Holder::Script : Holder::Mouse;
      if (holder_ != Holder::None && holder_ != who) break;
      rt_.input().pointerMove(at);
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 at = mousePoint(e.type, e.button.which, e.button.x, e.button.y);
      if (holder_ != (e.button.which == kScriptMouse ? Holder::Script : Holder::Mouse)) break;
      holder_ = Holder::None;
      if (std::exchange(intercepted_, false)) break;
      rt_.input().pointerMove(at);
      rt_.input().pointerUp();
      break;
    }
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      playerPressed();
      if (holder_ != Holder::None) break;
      finger_ = e.tfinger.fingerId;
      int w = 0, h = 0;
      SDL_GetWindowSize(window_.window(), &w, &h);
      press(Holder::Finger, logical(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)));
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (holder_ != Holder::Finger || e.tfinger.fingerId != finger_) break;
      if (e.type == SDL_FINGERUP) holder_ = Holder::None;
      if (intercepted_) {
        intercepted_ = e.type != SDL_FINGERUP;
        break;
      }
      int w = 0, h = 0;
      SDL_GetWindowSize(window_.window(), &w, &h);
      rt_.input().pointerMove(logical(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)));
      if (e.type == SDL_FINGERUP) rt_.input().pointerUp();
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
        rt_.input().pressBack();
      break;
    default: break;
  }
}

void SdlEventPump::postButton(std::uint32_t type, Vec2 point) {
  const Vec2 at = window_.pointerLetterbox().toOutput(point);
  const auto x = static_cast<Sint32>(std::lround(at.x));
  const auto y = static_cast<Sint32>(std::lround(at.y));
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = SDL_GetWindowID(window_.window());
    e.motion.which = kScriptMouse;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = SDL_GetWindowID(window_.window());
    e.button.which = kScriptMouse;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  if (SDL_PushEvent(&e) == 1) scriptPoints_.posted(type, x, y, point);
}

InputFeed SdlEventPump::scriptInput() {
  InputFeed in;
  in.down = [this](Vec2 screen) {
    posted_ = screen;
    postButton(SDL_MOUSEBUTTONDOWN, posted_);
  };
  in.move = [this](Vec2 screen) {
    posted_ = screen;
    postButton(SDL_MOUSEMOTION, posted_);
  };
  in.up = [this] { postButton(SDL_MOUSEBUTTONUP, posted_); };
  in.back = [this] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window_.window());
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
  };
  return in;
}

}  // namespace dtd
