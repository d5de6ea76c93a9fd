#include "runtime/input/InputRouter.h"

#include "runtime/components/BoxCollider.h"
#include "runtime/components/Button.h"
#include "runtime/components/Camera.h"
#include "runtime/objects/Object.h"
#include "runtime/objects/RuntimeCore.h"
#include "runtime/base/Screen.h"
#include "runtime/components/Sprite.h"
#include "runtime/components/UiRect.h"

namespace dtd {

InputRouter::InputRouter(RuntimeCore& rt) : rt_(rt) { queue_.reserve(16); }

void InputRouter::pointerDown(Vec2 screen) { queue_.push_back({PointerOp::Down, screen}); }
void InputRouter::pointerMove(Vec2 screen) { queue_.push_back({PointerOp::Move, screen}); }
void InputRouter::pointerUp() {
  // careful: a press and its release may come between two frames; the release is where the queue last put the
  // pointer, not where the last frame left it
  queue_.push_back({PointerOp::Up, queue_.empty() ? pointer_ : queue_.back().at});
}

bool InputRouter::onScreen(Vec2 screen) {
  return screen.x >= 0 && screen.x <= kScreenWidth && screen.y >= 0 && screen.y <= kScreenHeight;
}

Object* InputRouter::hitTest(Vec2 screen) const {
  // careful: objects wait off screen to slide in (a dialog's buttons, a Next); a finger cannot reach them there
  if (!onScreen(screen)) return nullptr;
  const auto& order = rt_.hierarchy();
  // The user-interface layer lies over the world; among its buttons the later in the hierarchy is on top.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Object* o = *it;
    if (o->destroying() || !o->activeInHierarchy() || !rt_.runsThisFrame(*o)) continue;
    const auto* button = o->get<Button>();
    const auto* rect = o->get<UiRect>();
    if (button && button->live() && rect && rect->contains(screen)) return o;
  }
  const Camera* cam = rt_.mainCamera();
  if (!cam) return nullptr;
  const Vec3 w = cam->screenToWorld(screen);
  Object* best = nullptr;
  int bestOrder = 0;
  for (Object* o : order) {
    if (o->destroying() || !o->activeInHierarchy() || !rt_.runsThisFrame(*o)) continue;
    const auto* box = o->get<BoxCollider>();
    if (!box || !box->live() || !box->contains({w.x, w.y})) continue;
    // A world button that is not tappable takes no presses, so one hidden over another does not swallow its taps.
    if (const auto* button = o->get<Button>(); button && !button->tappable) continue;
    const auto* sprite = o->get<Sprite>();
    const int so = sprite ? sprite->sortingOrder : 0;
    if (!best || so >= bestOrder) {  // ties go to the later object, which draws on top
      best = o;
      bestOrder = so;
    }
  }
  return best;
}

void InputRouter::deliver(Object* target, PointerOp op, Vec2 at) {
  if (!target || target->destroying()) return;
  PointerEvent e;
  e.screen = at;
  if (const Camera* cam = rt_.mainCamera()) e.world = cam->screenToWorld(at);
  e.over = op != PointerOp::Up || hitTest(at) == target;
  const auto& comps = target->components();
  const std::size_t n = comps.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component& c = *comps[i];
    if (!c.started() || !c.live()) continue;
    // careful: one event is one boundary; a failed lookup ends the event, not just this component's part
    const bool ok = rt_.guarded([&] {
      switch (op) {
        case PointerOp::Down: c.pointerDown(e); break;
        case PointerOp::Move: c.pointerDrag(e); break;
        case PointerOp::Up: c.pointerUp(e); break;
      }
    });
    if (!ok) return;
  }
}

void InputRouter::route() {
  backPressed_ = backQueued_;
  backQueued_ = false;
  downThisFrame_ = false;
  if (frozenReleased_ && !waits(frozenTarget_)) {
    // let go of while time stood still: the release it waited for, before this frame's input
    deliver(frozenTarget_.get(), PointerOp::Up, frozenAt_);
    frozenTarget_ = {};
    frozenReleased_ = false;
  }
  for (const PointerInput& in : queue_) {
    pointer_ = in.at;
    switch (in.op) {
      case PointerOp::Down: {
        held_ = true;
        downThisFrame_ = true;
        Object* hit = hitTest(in.at);
        heldTarget_ = hit;
        deliver(hit, PointerOp::Down, in.at);
        break;
      }
      case PointerOp::Move: break;
      case PointerOp::Up:
        if (held_ && waits(heldTarget_)) {
          frozenTarget_ = heldTarget_;
          frozenAt_ = in.at;
          frozenReleased_ = true;
        } else if (held_) {
          deliver(heldTarget_.get(), PointerOp::Up, in.at);
        }
        held_ = false;
        heldTarget_ = {};
        break;
    }
  }
  queue_.clear();
  if (held_ && !downThisFrame_ && !waits(heldTarget_)) deliver(heldTarget_.get(), PointerOp::Move, pointer_);
}

bool InputRouter::waits(const ObjectHandle& target) const {
  const Object* o = target.get();
  return o && !rt_.runsThisFrame(*o);
}

}  // namespace dtd
