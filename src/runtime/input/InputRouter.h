#pragma once

#include <vector>

#include "runtime/objects/ObjectHandle.h"
#include "runtime/base/Vec.h"

namespace dtd {

class Object;
class RuntimeCore;

/// Pointer and back-key input: what the backend (a window, a script, a test) queues, and the frame's input
/// phase that routes it to the objects under the pointer. Only the logical screen can be touched: a press outside
/// it (a script's point off screen, a click in the window's letterbox bars) reaches nothing. While game time stands
/// still only the objects that run then are reached; a press held on another one waits, getting no drag, and a
/// release meanwhile reaches it once time goes on.
class InputRouter {
 public:
  explicit InputRouter(RuntimeCore& rt);
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  /// Queue pointer input for the next frame's input phase, in logical screen points.
  void pointerDown(Vec2 screen);
  void pointerMove(Vec2 screen);
  void pointerUp();
  /// Queues a press of the back key for the next frame.
  void pressBack() { backQueued_ = true; }

  /// Whether the back key went down in this frame.
  bool backPressed() const { return backPressed_; }
  /// Whether the pointer is down, and where it was last, in logical screen points.
  bool held() const { return held_; }
  Vec2 position() const { return pointer_; }
  /// The cursor visibility as game code last set it.
  void setCursorVisible(bool on) { cursorVisible_ = on; }
  bool cursorVisible() const { return cursorVisible_; }
  /// The object a pointer down at this screen point would reach in this frame, or nullptr (always outside the
  /// logical screen).
  Object* hitTest(Vec2 screen) const;
  /// Whether a point lies on the logical screen (edges included); presses outside it reach nothing, a drag that
  /// leaves it goes on, and a release outside it is over nothing.
  static bool onScreen(Vec2 screen);

 private:
  friend class Runtime;
  friend class RunHash;
  enum class PointerOp { Down, Move, Up };
  struct PointerInput {
    PointerOp op;
    Vec2 at;
  };

  /// The input phase: the back key, then the queued pointer events in order, then the drag while held.
  void route();
  void deliver(Object* target, PointerOp op, Vec2 at);
  // Whether the target is there and waits for game time to go on.
  bool waits(const ObjectHandle& target) const;

  RuntimeCore& rt_;
  std::vector<PointerInput> queue_;
  bool held_ = false;
  bool downThisFrame_ = false;
  ObjectHandle heldTarget_;
  ObjectHandle frozenTarget_;   // held when game time stopped, and let go of since: its release waits for time
  Vec2 frozenAt_{};
  bool frozenReleased_ = false;
  Vec2 pointer_{};
  bool backQueued_ = false;
  bool backPressed_ = false;
  bool cursorVisible_ = true;
};

}  // namespace dtd
