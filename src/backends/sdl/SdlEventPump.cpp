/*
 * Turns SDL events and scripted input into one pointer for the runtime. Mouse, finger and script
 * all go through pressBy, moveBy and releaseBy, and holder_ says which of them has the pointer, so
 * a second press is refused until the first is released or gives way. A press may be intercepted,
 * and then its moves and release stay away from the runtime too. handle also gathers the reasons
 * for being away as separate bits, and notes quit and redraw requests. Scripts can enter directly
 * through scriptInput or as real window events through windowInput.
 */
#include "backends/sdl/SdlEventPump.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "runtime/run/Runtime.h"
#include "backends/sdl/SdlWindow.h"

namespace dtd {

Vec2 SdlEventPump::logical(float windowX, float windowY) const {
  return window_.pointerLetterbox().toLogical({windowX, windowY});
}

// SDL gives finger positions as fractions of the window: 0.5 in a window 1280 wide is 640, which
// the letterbox then maps to logical space.
Vec2 SdlEventPump::fingerPoint(float x, float y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.window(), &w, &h);
  return logical(x * static_cast<float>(w), y * static_cast<float>(h));
}

// playerPress_ is asked on each press that is not the script's, even when nobody holds the
// pointer. If it agrees and the script holds, the script's press is ended; an intercepted one ends
// without a pointerUp, as the runtime never saw it go down.
void SdlEventPump::playerPressed() {
  if (!playerPress_ || !playerPress_() || holder_ != Holder::Script) return;
  holder_ = Holder::None;
  if (!std::exchange(intercepted_, false)) rt_.input().pointerUp();
}

bool SdlEventPump::pressBy(Holder who, Vec2 at) {
  if (who != Holder::Script) playerPressed();
  if (holder_ != Holder::None) return false;
  holder_ = who;
  intercepted_ = intercept_ && intercept_(at);
  // careful: asked now, before the frame routes the press; no frame runs in between, so it reaches the same
  holdsSomething_ = intercepted_ || rt_.input().hitTest(at) != nullptr;
  if (!intercepted_) rt_.input().pointerDown(at);
  return true;
}

// A finger resting on nothing gives way to a new one, so a stray touch does not block play. The id
// is stored only for an accepted press, since later motion and lift events are matched against it.
void SdlEventPump::fingerDown(std::int64_t id, Vec2 at) {
  if (holder_ == Holder::Finger && !holdsSomething_) releaseBy(Holder::Finger, fingerAt_);
  if (!pressBy(Holder::Finger, at)) return;
  finger_ = id;
  fingerAt_ = at;
}

void SdlEventPump::moveBy(Holder who, Vec2 at) {
  // With no holder, moves pass from any source, which lets the mouse hover.
  if (intercepted_ || (holder_ != Holder::None && holder_ != who)) return;
  rt_.input().pointerMove(at);
}

void SdlEventPump::releaseBy(Holder who, Vec2 at) {
  if (holder_ != who) return;
  holder_ = Holder::None;
  if (std::exchange(intercepted_, false)) return;
  // The pointer is moved first so that the release lands where it was lifted, not at the last move
  // seen.
  rt_.input().pointerMove(at);
  rt_.input().pointerUp();
}

bool SdlEventPump::takeRedraw() {
  const bool r = redraw_;
  redraw_ = false;
  return r;
}

void SdlEventPump::pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
#if defined(__EMSCRIPTEN__)
  // the page tells when it is hidden, frozen or asks to be turned, and also of a trip away whose turns never came
  if (EM_ASM_INT({ return Module.pageAway ? Module.pageAway() : 0; })) away_ |= PageAway;
  else away_ &= ~unsigned{PageAway};
#endif
}

// Each reason to be away has its own bit, cleared only by its own counterpart. A window that was
// minimised and lost focus has two bits set; restoring it clears one, and the other waits for the
// focus to return.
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
    // careful: a touch also arrives as synthetic mouse events; the finger events below count it once
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pressBy(Holder::Mouse, logical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        moveBy(Holder::Mouse, logical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        releaseBy(Holder::Mouse, logical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) fingerDown(e.tfinger.fingerId, fingerPoint(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // only the finger that holds the pointer moves it; the others reach nothing until they lift
      if (holder_ != Holder::Finger || e.tfinger.fingerId != finger_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // Kept up to date because fingerDown releases a finger that gives way at this point.
      fingerAt_ = fingerPoint(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERUP) releaseBy(Holder::Finger, fingerAt_);
      else moveBy(Holder::Finger, fingerAt_);
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
        rt_.input().pressBack();
      break;
    default: break;
  }
}

// These calls skip the event queue and take effect at once. The up call carries no position, so
// the last one given is remembered. The feed captures this and must not outlive the pump.
InputFeed SdlEventPump::scriptInput() {
  InputFeed in;
  in.down = [this](Vec2 screen) {
    scriptAt_ = screen;
    pressBy(Holder::Script, screen);
  };
  in.move = [this](Vec2 screen) {
    scriptAt_ = screen;
    moveBy(Holder::Script, screen);
  };
  in.up = [this] { releaseBy(Holder::Script, scriptAt_); };
  return in;
}

// Maps the logical point back to window pixels, rounded to whole ones, and queues the event. It
// takes effect when pump next handles it, as a mouse press and not as the script's.
void SdlEventPump::postMouse(std::uint32_t type, Vec2 logical) {
  postedAt_ = logical;
  const Vec2 at = window_.pointerLetterbox().toOutput(logical);
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = SDL_GetWindowID(window_.window());
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(std::lround(at.x));
    e.motion.y = static_cast<Sint32>(std::lround(at.y));
  } else {
    e.button.windowID = SDL_GetWindowID(window_.window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(at.x));
    e.button.y = static_cast<Sint32>(std::lround(at.y));
  }
  SDL_PushEvent(&e);
}

InputFeed SdlEventPump::windowInput() {
  InputFeed in;
  in.down = [this](Vec2 screen) { postMouse(SDL_MOUSEBUTTONDOWN, screen); };
  in.move = [this](Vec2 screen) { postMouse(SDL_MOUSEMOTION, screen); };
  in.up = [this] { postMouse(SDL_MOUSEBUTTONUP, postedAt_); };
  // Going back needs only the key down, since handle does nothing on key up.
  in.back = [this] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window_.window());
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
  };
  return in;
}

}  // namespace dtd
