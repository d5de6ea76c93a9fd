/*
 * Drives a scene's objects through fixed frames by calling hooks on their components, and puts off
 * freeing anything until the frame ends. Hooks run inside guarded, so a MissingObject thrown by
 * find ends just that call. Destroying an object first only marks it; the phases pass over marked
 * objects where it matters, and processRemovals frees them after clearing the contacts, tweens,
 * delayed steps and press target that refer to them. A scene load takes the same path: performLoad
 * builds the new objects first, sweeps out the old ones, then moves the new ones in and wakes
 * them. The phases walk one cached hierarchy order, rebuilt after orderDirty_ is set.
 */
#include "runtime/Runtime.h"

#include <algorithm>

#include "runtime/BoxCollider.h"
#include "runtime/Button.h"
#include "runtime/Camera.h"
#include "runtime/ComponentRegistry.h"
#include "runtime/SceneLibrary.h"
#include "runtime/SceneLoader.h"
#include "runtime/Sprite.h"
#include "runtime/UiRect.h"

namespace dtd {
namespace {

// Slack for comparing a due time with the clock. A delay of 0.1f is really about 0.1000000015 s,
// just past the 0.1 s that six frames add up to; without the slack its step would wait for the
// seventh frame.
constexpr double kDueEpsilon = 1e-6;  // seconds; delays may arrive as floats

}  // namespace

Runtime::Runtime(const RuntimeDef& def)
    : scenes_(def.scenes),
      registry_(def.registry),
      device_(def.device),
      audio_(def.audio ? def.audio : &silence_),
      ads_(def.ads),
      random_(def.seed),
      tweens_(*this) {
  objects_.reserve(256);
  order_.reserve(256);
  delayed_.reserve(64);
  pointerQueue_.reserve(16);
  endOfFrame_.reserve(8);
  endOfFrameRunning_.reserve(8);
  colliders_.reserve(256);
  contacts_.reserve(64);
  contactsNow_.reserve(64);
  posted_.reserve(16);
  postedRunning_.reserve(16);
}

Runtime::~Runtime() {
  // Survivors and the last scene go together; their components may still look at one another.
  for (auto& o : objects_) o->destroying_ = true;
  // Here as in processRemovals, this comes after the marks are set and before the marked objects
  // are freed.
  tweens_.dropDestroyed();
  objects_.clear();
  // careful: what the run kept may hold ads that trace as they go; they go while the log still exists
  run_.clear();
}

bool Runtime::boot(int buildIndex) {
  stamp();
  if (!scenes_ || !scenes_->has(buildIndex)) {
    log_.error("no scene data for build index " + std::to_string(buildIndex));
    return false;
  }
  performLoad(buildIndex);
  processRemovals();
  // performLoad sets buildIndex_ only once the scene has been read and built, so on a fresh
  // runtime, where it is -1, this comparison tells whether the load worked.
  return buildIndex_ == buildIndex;
}

void Runtime::step() {
  // Counted up before the phases, because startPhase and delayedPhase compare birth frames with
  // it: what was made in frame 7 is passed over there until frame 8.
  ++frame_;
  time_ += kFrameDuration;
  realTime_ += kFrameDuration;
  stamp();
  postedPhase();
  startPhase();
  inputPhase();
  updatePhase(false);
  tweens_.advance(kFrameDuration);
  contactPhase();
  delayedPhase();
  updatePhase(true);
  endOfFramePhase();
}

// --- objects ---

Object* Runtime::tryFind(std::string_view name) const {
  // careful: an object being destroyed is still found; it goes at the end of the frame, like every removal
  for (const auto& o : objects_)
    if (o->name() == name) return o.get();
  return nullptr;
}

Object& Runtime::find(std::string_view name) const {
  if (Object* o = tryFind(name)) return *o;
  // Inside guarded this becomes an error line; a call from outside it must catch the exception
  // itself.
  throw MissingObject(std::string(name));
}

Object& Runtime::create(std::string name, Object* parent) {
  objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object& o = *objects_.back();
  if (parent) o.setParent(parent, false);
  orderDirty_ = true;
  return o;
}

const std::vector<Object*>& Runtime::hierarchy() const {
  // Order is recomputed only after a change. With top-level objects A and D, and B and C as
  // children of A, it comes out as A, B, C, D.
  if (!orderDirty_) return order_;
  order_.clear();
  auto visit = [this](auto&& self, Object* o) -> void {
    order_.push_back(o);
    for (Object* c : o->children_) self(self, c);
  };
  for (const auto& o : objects_)
    if (!o->parent_) visit(visit, o.get());
  orderDirty_ = false;
  return order_;
}

Camera* Runtime::mainCamera() const {
  for (Object* o : hierarchy())
    if (auto* cam = o->get<Camera>(); cam && cam->live()) return cam;
  return nullptr;
}

// --- steps and time ---

bool Runtime::runStep(Object& target, std::string_view name) {
  bool found = false;
  // The first component that knows the step ends the search. A MissingObject thrown by the step
  // also ends it and leaves found false, so a false result does not tell a failed step from one
  // that no component has.
  guarded([&] {
    const auto& comps = target.components();
    for (std::size_t i = 0; i < comps.size() && !found; ++i)
      if (!comps[i]->removing()) found = comps[i]->runStep(name);
  });
  return found;
}

bool Runtime::runStep(Object& target, std::string_view name, int arg) {
  bool found = false;
  guarded([&] {
    const auto& comps = target.components();
    for (std::size_t i = 0; i < comps.size() && !found; ++i)
      if (!comps[i]->removing()) found = comps[i]->runStep(name, arg);
  });
  return found;
}

void Runtime::runBindings(const std::vector<Binding>& bindings) {
  for (const Binding& b : bindings) {
    Object* target = tryFind(b.object);
    if (!target) {
      log_.error(MissingObject(b.object).what());
      continue;
    }
    if (b.arg) runStep(*target, b.step, *b.arg);
    else runStep(*target, b.step);
  }
}

void Runtime::after(double seconds, Object& target, std::string_view step, Clock clock) {
  const double now = clock == Clock::Game ? time_ : realTime_;
  // The current frame number is stored so that delayedPhase passes over the entry for the rest of
  // this frame, even when the delay is zero.
  delayed_.push_back({&target, StepName(step), now + seconds, clock, frame_, false});
}

void Runtime::loadScene(int buildIndex) {
  traceEvent("load ", std::to_string(buildIndex), "");
  if (!scenes_ || !scenes_->has(buildIndex)) {
    log_.error("no scene data for build index " + std::to_string(buildIndex));
    return;
  }
  // A second request in the same frame replaces the first. Any value from 0 up means that a load
  // is waiting, and -1 means none.
  pendingLoad_ = buildIndex;
}

// --- input ---

void Runtime::pointerDown(Vec2 screen) { pointerQueue_.push_back({PointerOp::Down, screen}); }
void Runtime::pointerMove(Vec2 screen) { pointerQueue_.push_back({PointerOp::Move, screen}); }
void Runtime::pointerUp() { pointerQueue_.push_back({PointerOp::Up, pointer_}); }

Object* Runtime::hitTest(Vec2 screen) const {
  const auto& order = hierarchy();
  // The user-interface layer lies over the world; among its buttons the later in the hierarchy is on top.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Object* o = *it;
    if (o->destroying_ || !o->activeInHierarchy()) continue;
    const auto* button = o->get<Button>();
    const auto* rect = o->get<UiRect>();
    // Unlike the world pass below, this one does not look at tappable: a live interface button
    // under the point takes the press from everything behind it either way.
    if (button && button->live() && rect && rect->contains(screen)) return o;
  }
  const Camera* cam = mainCamera();
  if (!cam) return nullptr;
  const Vec3 w = cam->screenToWorld(screen);
  Object* best = nullptr;
  int bestOrder = 0;
  for (Object* o : order) {
    if (o->destroying_ || !o->activeInHierarchy()) continue;
    const auto* box = o->get<BoxCollider>();
    if (!box || !box->live() || !box->contains({w.x, w.y})) continue;
    // A world button that is not tappable takes no presses, so one hidden over another does not swallow its taps.
    if (const auto* button = o->get<Button>(); button && !button->tappable) continue;
    const auto* sprite = o->get<Sprite>();
    // A box without a sprite counts as sorting order 0. Boxes met with orders 0, 5, 5 and 2 leave
    // the second 5 as the hit: it ties with the first and comes later, and the 2 is too low.
    const int so = sprite ? sprite->sortingOrder : 0;
    if (!best || so >= bestOrder) {  // ties go to the later object, which draws on top
      best = o;
      bestOrder = so;
    }
  }
  return best;
}

// --- services ---

void Runtime::openLink(std::string_view url) {
  traceEvent("link ", url, "");
  device_->openLink(url);
}

void Runtime::quit() {
  traceEvent("quit", "", "");
  device_->quit();
}

void Runtime::traceEvent(std::string_view a, std::string_view name, std::string_view b) {
  if (!log_.traceEnabled()) return;
  std::string line;
  line.reserve(a.size() + name.size() + b.size());
  line.append(a).append(name).append(b);
  log_.trace(line);
}

void Runtime::traceStep(std::string_view type, std::string_view name) {
  if (!log_.traceEnabled()) return;
  std::string line = "step ";
  line.append(type).append(".").append(name);
  log_.trace(line);
}

void Runtime::awake(Component& c) {
  if (c.awoken_) return;
  // Set before the call, so that a hook which leads back here does not wake the component twice; a
  // failed awake is not tried again.
  c.awoken_ = true;
  guarded([&] { c.awake(); });
}

// --- the frame ---

void Runtime::post(std::function<void()> fn) {
  const std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(fn));
}

void Runtime::postedPhase() {
  {
    const std::lock_guard lock(postedMutex_);
    // The swap keeps the lock short: the calls run without it, so one of them may post again
    // without deadlock, and what it posts waits in posted_ for the next frame.
    postedRunning_.swap(posted_);
  }
  for (auto& fn : postedRunning_) guarded(fn);
  postedRunning_.clear();
}

void Runtime::startPhase() {
  for (Object* o : hierarchy()) {
    const auto& comps = o->components();
    // The count is taken before the hooks run, so a component that a hook adds to this object is
    // not visited in this pass. Access by index still holds if the list grows meanwhile.
    const std::size_t n = comps.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component& c = *comps[i];
      if (c.started_ || c.bornFrame_ >= frame_ || !c.live()) continue;
      c.started_ = true;
      guarded([&] { c.start(); });
    }
  }
}

void Runtime::deliver(Object* target, PointerOp op, Vec2 at) {
  if (!target || target->destroying_) return;
  PointerEvent e;
  e.screen = at;
  if (const Camera* cam = mainCamera()) e.world = cam->screenToWorld(at);
  // Press and drag events report over as true without a test. For a release the point is
  // hit-tested again, so a component can tell a finished tap from a press that slid off its
  // object.
  e.over = op != PointerOp::Up || hitTest(at) == target;
  const auto& comps = target->components();
  const std::size_t n = comps.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component& c = *comps[i];
    if (!c.started_ || !c.live()) continue;
    // careful: one event is one boundary; a failed lookup ends the event, not just this component's part
    const bool ok = guarded([&] {
      switch (op) {
        case PointerOp::Down: c.pointerDown(e); break;
        case PointerOp::Move: c.pointerDrag(e); break;
        case PointerOp::Up: c.pointerUp(e); break;
      }
    });
    if (!ok) return;
  }
}

void Runtime::inputPhase() {
  // A back key queued between frames shows as pressed for exactly one frame.
  backPressed_ = backQueued_;
  backQueued_ = false;
  downThisFrame_ = false;
  for (const PointerInput& in : pointerQueue_) {
    pointer_ = in.at;
    switch (in.op) {
      case PointerOp::Down:
        held_ = true;
        downThisFrame_ = true;
        // The object hit by the press stays the target until the release, wherever the pointer
        // goes in between.
        heldTarget_ = hitTest(in.at);
        deliver(heldTarget_, PointerOp::Down, in.at);
        break;
      // Moves only update pointer_. Five of them in one frame therefore give a single drag event,
      // sent after the queue at the last position.
      case PointerOp::Move: break;
      case PointerOp::Up:
        if (held_) deliver(heldTarget_, PointerOp::Up, in.at);
        held_ = false;
        heldTarget_ = nullptr;
        break;
    }
  }
  pointerQueue_.clear();
  // Sent in each frame that the pointer stays down, moved or not, except the frame of the press
  // itself.
  if (held_ && !downThisFrame_) deliver(heldTarget_, PointerOp::Move, pointer_);
}

void Runtime::updatePhase(bool late) {
  for (Object* o : hierarchy()) {
    const auto& comps = o->components();
    const std::size_t n = comps.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component& c = *comps[i];
      if (!c.started_ || !c.live()) continue;
      if (late) guarded([&] { c.lateUpdate(); });
      else guarded([&] { c.update(); });
    }
  }
}

bool Runtime::wasTouching(const BoxCollider* a, const BoxCollider* b) const {
  for (const Contact& c : contacts_)
    if ((c.a == a && c.b == b) || (c.a == b && c.b == a)) return true;
  return false;
}

void Runtime::contactPhase() {
  colliders_.clear();
  for (Object* o : hierarchy()) {
    if (o->destroying_) continue;
    for (const auto& c : o->components_)
      if (const auto* box = dynamic_cast<const BoxCollider*>(c.get()); box && box->live()) colliders_.push_back(box);
  }
  // Every pair is found before any hook runs, so what the hooks change shows in the next frame's contacts.
  contactsNow_.clear();
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    for (std::size_t k = i + 1; k < colliders_.size(); ++k) {
      const BoxCollider* a = colliders_[i];
      const BoxCollider* b = colliders_[k];
      // A pair counts when the boxes belong to different objects, at least one is a trigger, and
      // they overlap. Two solid boxes never report a contact here.
      if (&a->object() == &b->object() || !(a->trigger || b->trigger) || !a->overlaps(*b)) continue;
      contactsNow_.push_back({a, b});
    }
  for (const Contact& c : contactsNow_) {
    // Only new contacts are reported. Boxes that overlap in frames 5 to 8 get triggerEnter in
    // frame 5 alone; if they part and meet again in frame 10, they get it once more.
    if (wasTouching(c.a, c.b)) continue;
    Object& a = c.a->object();
    Object& b = c.b->object();
    for (auto [self, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
      const auto& comps = self->components();
      const std::size_t n = comps.size();
      for (std::size_t i = 0; i < n; ++i) {
        Component& comp = *comps[i];
        if (!comp.started_ || !comp.live()) continue;
        guarded([&] { comp.triggerEnter(*other); });
      }
    }
  }
  // This frame's pairs become the ones that wasTouching searches next frame, and the old list is
  // kept as a buffer to refill.
  contacts_.swap(contactsNow_);
}

void Runtime::delayedPhase() {
  const std::size_t n = delayed_.size();  // careful: steps may schedule more; those wait for a later frame
  for (std::size_t i = 0; i < n; ++i) {
    Delayed& d = delayed_[i];
    if (d.done || d.bornFrame == frame_) continue;
    const double now = d.clock == Clock::Game ? time_ : realTime_;
    if (now + kDueEpsilon < d.due) continue;
    // Entries are marked and erased after the loop, so the indexes stay valid. Those due in the
    // same frame run in the order they were scheduled, not by due time.
    d.done = true;
    Object* target = d.target;
    // Target and step are copied out first, because the step may call after, and a growing
    // delayed_ would leave d dangling.
    const StepName step = d.step;
    if (!target->destroying_) runStep(*target, step.view());
  }
  std::erase_if(delayed_, [](const Delayed& d) { return d.done; });
}

void Runtime::endOfFramePhase() {
  // Calls added while these run land in the emptied endOfFrame_ and wait for the end of the next
  // frame.
  endOfFrameRunning_.swap(endOfFrame_);
  for (auto& fn : endOfFrameRunning_) guarded(fn);
  endOfFrameRunning_.clear();
  processRemovals();
  if (pendingLoad_ >= 0) {
    const int index = pendingLoad_;
    // Cleared before the load, so that a loadScene called from an awake hook in the new scene is
    // kept for the next frame's end.
    pendingLoad_ = -1;
    performLoad(index);
    processRemovals();  // a survivor's duplicate removes itself as it wakes
  }
}

// Frees what was removed or destroyed, in an order that matters: contacts are dropped first, while
// their colliders can still be read, then each remaining reference to a marked object, and the
// objects last.
void Runtime::processRemovals() {
  // careful: a freed collider's address may be reused by a new one, which must not inherit its contacts
  std::erase_if(contacts_, [](const Contact& c) {
    return c.a->removing() || c.b->removing() || c.a->object().destroying() || c.b->object().destroying();
  });
  if (removalPending_) {
    removalPending_ = false;
    for (auto& o : objects_) o->purgeRemoved();
  }
  if (!destroyPending_) return;
  destroyPending_ = false;
  // onDisable runs while the marked objects still exist and are still linked. It goes only to
  // components that have started, are enabled and were not removed on their own.
  for (auto& o : objects_) {
    if (!o->destroying_ || !o->activeInHierarchy()) continue;
    for (auto& c : o->components_)
      if (c->enabled_ && !c->removing_ && c->started_) guarded([&] { c->onDisable(); });
  }
  tweens_.dropDestroyed();
  for (Delayed& d : delayed_)
    if (d.target->destroying_) d.done = true;
  std::erase_if(delayed_, [](const Delayed& d) { return d.done; });
  // held_ stays true, so the rest of this press is swallowed: deliver ignores a null target until
  // the next press picks a new one.
  if (heldTarget_ && heldTarget_->destroying_) heldTarget_ = nullptr;
  // A surviving child of a destroyed parent becomes a top-level object.
  for (auto& o : objects_)
    if (o->parent_ && !o->destroying_ && o->parent_->destroying_) o->parent_ = nullptr;
  // Only a surviving parent needs its child list mended; when both are marked, they go together in
  // the erase below.
  for (auto& o : objects_)
    if (o->destroying_ && o->parent_ && !o->parent_->destroying_) std::erase(o->parent_->children_, o.get());
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroying_; });
  orderDirty_ = true;
}

void Runtime::performLoad(int index) {
  std::string file, text;
  if (!scenes_->read(index, file, text)) {
    log_.error("scene data for build index " + std::to_string(index) + " cannot be read");
    return;
  }
  // Built in full before anything old is touched, so a file that cannot be read or built leaves
  // the current scene running.
  LoadedScene scene = buildScene(*this, *registry_, file, text);
  if (!scene.error.empty()) {
    log_.error(scene.error);
    return;
  }
  for (auto& o : objects_)
    if (!o->keptAcrossLoads()) o->destroying_ = true;
  destroyPending_ = true;
  processRemovals();
  buildIndex_ = index;
  ++loads_;
  stamp();
  const std::size_t first = objects_.size();
  for (auto& o : scene.objects) objects_.push_back(std::move(o));
  orderDirty_ = true;
  // Waking starts only when the whole scene is in objects_, so an awake hook can find objects
  // further down the file. Both sizes are read afresh on each pass, which also covers objects and
  // components added by the hooks; awake skips those already woken.
  for (std::size_t i = first; i < objects_.size(); ++i)
    for (std::size_t k = 0; k < objects_[i]->components_.size(); ++k) awake(*objects_[i]->components_[k]);
}

}  // namespace dtd
