/*
 * Owns the objects of a run and drives them frame by frame. Changes that would upset a running
 * frame are only noted when asked for: destroyed objects and removed components are marked, a
 * scene load is a pending index, and a dirty flag stands for a list to rebuild. endOfFramePhase
 * then carries out removals and the load, while hierarchy(), colliders() and updaters() rebuild
 * their lists when next asked. Calls into components go through guarded(), and the phases share
 * the frame count and the stop flag that step() settles first.
 */
#include "runtime/run/Runtime.h"

#include <algorithm>

#include "runtime/components/BoxCollider.h"
#include "runtime/components/Button.h"
#include "runtime/components/Camera.h"
#include "runtime/scene/ComponentRegistry.h"
#include "runtime/base/Quote.h"
#include "runtime/scene/SceneCheck.h"
#include "runtime/scene/SceneLibrary.h"
#include "runtime/scene/SceneLoader.h"
#include "runtime/scene/ScenePlaces.h"

namespace dtd {

// Members are built in the order the header declares them, so tweens_, input_, contacts_ and
// delayed_ receive *this before objects_ and names_ exist; their constructors may keep the
// reference but not use it. Likewise only the address of silence_ is taken here.
Runtime::Runtime(const RuntimeDef& def)
    : scenes_(def.scenes),
      registry_(def.registry),
      device_(def.device),
      audio_(def.audio ? def.audio : &silence_),
      ads_(def.ads),
      random_(def.seed),
      tweens_(*this),
      input_(*this),
      contacts_(*this),
      delayed_(*this) {
  objects_.reserve(256);
  order_.reserve(256);
  updaters_.reserve(256);
  colliders_.reserve(256);
  endOfFrame_.reserve(8);
  endOfFrameRunning_.reserve(8);
  posted_.reserve(16);
  postedRunning_.reserve(16);
  keepers_.reserve(4);
}

Runtime::~Runtime() {
  // Survivors and the last scene go together; their components may still look at one another.
  for (auto& o : objects_) o->destroying_ = true;
  // The index goes before the objects, so a name looked up during teardown cannot lead to an
  // object already freed.
  names_.clear();
  objects_.clear();
  // careful: what the run kept may hold ads that trace as they go; they go while the log still exists
  run_.clear();
}

// performLoad returns nothing and sets buildIndex_ only when it succeeds, so on a fresh runtime,
// where it is -1, the comparison at the end tells whether the scene came up. A load asked for by
// an awake stays pending until the end of the first frame.
bool Runtime::boot(int buildIndex) {
  stamp();
  if (!scenes_.has(buildIndex)) {
    log_.error("no scene data for build index " + std::to_string(buildIndex));
    return false;
  }
  performLoad(buildIndex);
  processRemovals();
  return buildIndex_ == buildIndex;
}

void Runtime::step() {
  ++frame_;
  realTime_ += kFrameDuration;
  // Settled before time_ moves: with a stop asked for in frame 10, frame 10 still adds its
  // duration to time_ and frame 11 adds none, while realTime_ grows in both.
  settleTimeStop();
  if (!stopped_) time_ += kFrameDuration;
  stamp();
  postedPhase();
  startPhase();
  input_.route();
  updatePhase(false);
  // Only settleTimeStop writes stopped_, so this test and both update phases agree even if a
  // component stops or resumes time in between.
  if (!stopped_) {
    tweens_.advance(kFrameDuration);
    contacts_.run(colliders());
    delayed_.runDue();
  }
  updatePhase(true);
  endOfFramePhase();
}

// --- objects ---

Object* Runtime::tryFind(std::string_view name) const {
  // careful: an object being destroyed is still found; it leaves the index at the end of the frame, as it is freed
  return names_.first(name);
}

Object& Runtime::find(std::string_view name) const {
  if (findWatch_) findWatch_(name);
  if (Object* o = tryFind(name)) return *o;
  throw MissingObject(std::string(name));
}

// The returned reference stays good as objects_ grows, since the vector holds pointers. New
// objects are appended to the list and the index alike, which keeps the first made of several
// namesakes the one that is found.
Object& Runtime::create(std::string name, Object* parent) {
  objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object& o = *objects_.back();
  names_.add(o);
  if (parent) o.setParent(parent, false);
  orderDirty_ = true;
  return o;
}

// Depth first: a parent comes before its children, and top-level objects keep their order in
// objects_. The result is the cache itself, so a later call after a change rewrites the list a
// caller may still hold.
const std::vector<Object*>& Runtime::hierarchy() const {
  if (!orderDirty_) return order_;
  order_.clear();
  auto visit = [this](auto&& self, Object* o) -> void {
    order_.push_back(o);
    for (Object* c : o->children_) self(self, c);
  };
  for (const auto& o : objects_)
    if (!o->place_->parent) visit(visit, o.get());
  orderDirty_ = false;
  collidersDirty_ = true;
  updatersDirty_ = true;
  return order_;
}

const std::vector<BoxCollider*>& Runtime::colliders() const {
  // Asked for before the flag is tested, because rebuilding the order is what sets
  // collidersDirty_; the other way round a stale list could be returned.
  const auto& order = hierarchy();
  if (!collidersDirty_) return colliders_;
  colliders_.clear();
  for (Object* o : order)
    for (const auto& c : o->components_)
      if (auto* box = dynamic_cast<BoxCollider*>(c.get())) colliders_.push_back(box);
  collidersDirty_ = false;
  return colliders_;
}

const Camera& Runtime::needMainCamera() const {
  if (const Camera* cam = mainCamera()) return *cam;
  throw MissingObject("main camera", Camera::kType);
}

Camera* Runtime::mainCamera() const {
  for (Object* o : hierarchy())
    if (auto* cam = o->get<Camera>(); cam && cam->live()) return cam;
  return nullptr;
}

// --- steps and time ---

bool Runtime::runStep(Object& target, std::string_view name) {
  bool found = false;
  guarded([&] {
    // By index, with the size read anew, because a step may attach components and so move the
    // list's storage.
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

// Targets are looked up one at a time, so an object made by an earlier binding can be reached by a
// later one. A missing object costs an error line and the rest still run. The result of runStep is
// dropped: a step that is not there was reported by checkBindings at load.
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
  delayed_.add(seconds, target, step, clock);
}

void Runtime::loadScene(int buildIndex) {
  traceEvent("load ", std::to_string(buildIndex), "");
  if (!scenes_.has(buildIndex)) {
    refuseLoad("no scene data for build index " + std::to_string(buildIndex));
    return;
  }
  // One slot, so the last request wins: asking for 3 and then 5 in a frame loads only 5. A refused
  // request returns above and leaves an earlier one standing.
  pendingLoad_ = buildIndex;
}

// --- game time ---

void Runtime::stopGameTime(Object& keeper) {
  const ObjectHandle k = keeper.handle();
  // A keeper is listed once however often it asks, so a single resumeGameTime lets go of it.
  if (std::find(keepers_.begin(), keepers_.end(), k) == keepers_.end()) keepers_.push_back(k);
}

void Runtime::resumeGameTime(Object& keeper) { std::erase(keepers_, keeper.handle()); }

// Climbs from o towards the root, so a keeper's stop spares the keeper and what hangs below it,
// but not its own parent or siblings.
bool Runtime::runsThisFrame(const Object& o) const {
  if (!stopped_) return true;
  for (const Object* p = &o; p; p = p->parent())
    for (const ObjectHandle& k : keepers_)
      if (k.get() == p) return true;
  return false;
}

// careful: a stop asked for during a frame waits for the next one, so that every frame runs whole one way or the
// other and a sound played in the frame that asked is held with the rest
void Runtime::settleTimeStop() {
  // Keepers that are gone or going are dropped first, so time goes on even when a keeper was
  // destroyed without resuming it.
  std::erase_if(keepers_, [](const ObjectHandle& k) {
    const Object* o = k.get();
    return !o || o->destroying();
  });
  const bool stopped = !keepers_.empty();
  if (stopped == stopped_) return;
  stopped_ = stopped;
  audio_->holdEffects(stopped);
}

// --- services ---

void Runtime::openLink(std::string_view url) {
  traceEvent("link ", url, "");
  device_.openLink(url);
}

void Runtime::quit() {
  traceEvent("quit", "", "");
  device_.quit();
}

void Runtime::componentsChanged(Component& c) {
  if (dynamic_cast<BoxCollider*>(&c)) collidersDirty_ = true;
  if (c.updates_) updatersDirty_ = true;
  if (!c.removing_) startsPending_ = true;
}

void Runtime::awake(Component& c) {
  if (c.awoken_) return;
  // Set before the call, so an awake that leads back here does not run twice.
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
    // The lock covers only the swap. A posted call may itself call post(), which would deadlock on
    // this mutex if it were still held; what it posts lands in posted_ and runs next frame.
    const std::lock_guard lock(postedMutex_);
    postedRunning_.swap(posted_);
  }
  for (auto& fn : postedRunning_) guarded(fn);
  postedRunning_.clear();
}

void Runtime::startPhase() {
  if (!startsPending_) return;
  startsPending_ = false;
  bool waiting = false;  // a component left unstarted (too new, or not live yet) keeps the phase looking
  for (Object* o : hierarchy()) {
    const auto& comps = o->components();
    const std::size_t n = comps.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component& c = *comps[i];
      if (c.started_) continue;
      // A bornFrame_ of 7 is passed over while frame_ is 7 and can start in frame 8.
      if (c.bornFrame_ >= frame_ || !c.live() || !runsThisFrame(*o)) {
        waiting = true;
        continue;
      }
      // Marked before the call, so a start that ends in an exception is not tried again next
      // frame.
      c.started_ = true;
      guarded([&] { c.start(); });
    }
  }
  // careful: a start may attach components, which sets the flag again; keep it then
  startsPending_ = startsPending_ || waiting;
}

const std::vector<Component*>& Runtime::updaters() {
  const auto& order = hierarchy();
  if (!updatersDirty_) return updaters_;
  updaters_.clear();
  for (Object* o : order)
    for (const auto& c : o->components_)
      if (c->updates_) updaters_.push_back(c.get());
  updatersDirty_ = false;
  return updaters_;
}

void Runtime::updatePhase(bool late) {
  // careful: by index over the list as it stands now; what joins during the phase is not started yet and waits
  const std::vector<Component*>& list = updaters();
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component& c = *list[i];
    // Asked at the component's own turn, so one that an earlier update in this phase disabled is
    // passed over.
    if (!c.started_ || !c.live() || !runsThisFrame(c.object())) continue;
    if (late) guarded([&] { c.lateUpdate(); });
    else guarded([&] { c.update(); });
  }
}

void Runtime::endOfFramePhase() {
  // Swapped out first, so a call queued by one of these waits for the end of the next frame and
  // cannot keep this loop going.
  endOfFrameRunning_.swap(endOfFrame_);
  for (auto& fn : endOfFrameRunning_) guarded(fn);
  endOfFrameRunning_.clear();
  processRemovals();
  if (pendingLoad_ >= 0) {
    const int index = pendingLoad_;
    // Cleared before the load, so that a loadScene from an awake in the new scene survives and is
    // taken up a frame later.
    pendingLoad_ = -1;
    // The count tells whether the load went through; buildIndex_ could not, as reloading scene 2
    // from scene 2 leaves it unchanged.
    const long long loadsBefore = loads_;
    performLoad(index);
    if (loads_ != loadsBefore) cutFrame_ = frame_;
    processRemovals();  // a survivor's duplicate removes itself as it wakes
  }
}

void Runtime::processRemovals() {
  // Whatever keeps an object across frames holds its handle, which goes stale as the object is freed here;
  // nothing else needs telling.
  if (removalPending_) {
    removalPending_ = false;
    for (auto& o : objects_) o->purgeRemoved();
  }
  if (!destroyPending_) return;
  destroyPending_ = false;
  // This pass comes before anything is detached or freed, so an onDisable still sees the hierarchy
  // as it was. Components that never started get no call.
  for (auto& o : objects_) {
    if (!o->destroying_ || !o->activeInHierarchy()) continue;
    for (auto& c : o->components_)
      if (c->enabled_ && !c->removing_ && c->started_) guarded([&] { c->onDisable(); });
  }
  // A child that is not marked outlives its parent: it becomes a top-level object, and its active
  // state is worked out again without that parent.
  for (auto& o : objects_)
    if (o->place_->parent && !o->destroying_ && o->place_->parent->destroying_) {
      o->place_->parent = nullptr;
      o->refreshActiveInHierarchy();
    }
  // The other way round, a surviving parent forgets its dying children. This has to come before
  // the erase below, which would leave it with dangling pointers.
  for (auto& o : objects_)
    if (Object* parent = o->place_->parent; o->destroying_ && parent && !parent->destroying_)
      std::erase(parent->children_, o.get());
  std::erase_if(objects_, [this](const std::unique_ptr<Object>& o) {
    if (o->destroying_) names_.remove(*o);
    return o->destroying_;
  });
  orderDirty_ = true;
}

void Runtime::refuseLoad(std::string why) {
  log_.error(why);
  lastRefusal_ = std::move(why);
  ++refusedLoads_;
}

// Whatever can refuse the load comes first: reading, building and checking work on the new scene's
// own list, so a refusal returns with the current objects, buildIndex_ and loads_ as they were.
// After the checks there is no way back.
void Runtime::performLoad(int index) {
  std::string file, text, why;
  if (!scenes_.read(index, file, text, why)) {
    const std::string what = file.empty() ? "scene data" : file;
    refuseLoad(what + " for build index " + std::to_string(index) + " cannot be read" + (why.empty() ? "" : ": " + why));
    return;
  }
  LoadedScene scene = buildScene(*this, registry_, file, text);
  if (!scene.error.empty()) {
    refuseLoad(scene.error);
    return;
  }
  const ScenePlaces places(file, text, scene.objects, std::move(scene.places));
  SceneCheck check(places, index, scenes_, objects_, scene.objects);
  for (const auto& o : scene.objects)
    for (const auto& c : o->components()) c->checkLoad(check);
  if (!check.refusal().empty()) {
    refuseLoad(check.refusal());
    return;
  }
  for (auto& o : objects_)
    if (!o->keptAcrossLoads()) o->destroying_ = true;
  // The marks above were set directly, without a destroy request, so the flag is raised by hand;
  // processRemovals would otherwise return early. Running it now also takes the old names out of
  // the index before the new ones join.
  destroyPending_ = true;
  processRemovals();
  buildIndex_ = index;
  ++loads_;
  stamp();
  // The number of survivors, and so the index of the first new object: with 2 survivors and 5 new
  // objects the awakes begin at 2. All new objects join before the first awake, so an awake can
  // find any of them by name.
  const std::size_t first = objects_.size();
  for (auto& o : scene.objects) {
    names_.add(*o);
    objects_.push_back(std::move(o));
  }
  orderDirty_ = true;
  for (const std::string& w : scene.warnings) log_.warning(w);
  for (const std::string& e : check.reports()) log_.error(e);
  // Sizes are read anew, so objects and components added by an awake are reached too; awake()
  // passes over those already woken.
  for (std::size_t i = first; i < objects_.size(); ++i)
    for (std::size_t k = 0; k < objects_[i]->components_.size(); ++k) awake(*objects_[i]->components_[k]);
  checkBindings(places, first);
}

void Runtime::checkBindings(const ScenePlaces& places, std::size_t first) {
  std::vector<ScenePlaces::Spot> spots;
  std::vector<std::string> whys;
  // careful: after the awakes, which may add components; a survivor of the same name is the one a tap reaches
  for (std::size_t i = first; i < objects_.size(); ++i) {
    const Object& o = *objects_[i];
    for (std::size_t k = 0; k < o.components_.size(); ++k) {
      const auto* button = dynamic_cast<const Button*>(o.components_[k].get());
      if (!button) continue;
      for (std::size_t n = 0; n < button->onTap.size(); ++n) {
        const Binding& b = button->onTap[n];
        const Object* target = tryFind(b.object);
        const bool withArg = b.arg.has_value();
        // A step counts only in the form the binding will run it, with or without an integer, just
        // as runBindings chooses between the two.
        if (target && std::any_of(target->components_.begin(), target->components_.end(), [&](const auto& t) {
              return !t->removing_ && t->hasStep(b.step, withArg);
            }))
          continue;
        std::string why = ": field \"Button.onTap\": ";
        if (!target) why += "no object " + quote(b.object) + " for step " + quote(b.step);
        else why += "object " + quote(b.object) + " has no step " + quote(b.step);
        if (target && withArg) why += " that takes an integer";
        // spots and whys grow together, so the same index joins a place to its reason once
        // places.name has named them in one go.
        spots.push_back({&o, "components[" + std::to_string(k) + "].onTap[" + std::to_string(n) + "]"});
        whys.push_back(std::move(why));
      }
    }
  }
  const std::vector<std::string> where = places.name(spots);
  for (std::size_t i = 0; i < where.size(); ++i) log_.error(where[i] + whys[i]);
}

}  // namespace dtd
