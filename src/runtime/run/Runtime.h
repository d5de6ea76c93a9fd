#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/AudioSink.h"
#include "runtime/objects/Binding.h"
#include "services/DeviceServices.h"
#include "runtime/tween/DelayedSteps.h"
#include "runtime/input/InputRouter.h"
#include "runtime/base/Log.h"
#include "runtime/objects/MissingObject.h"
#include "runtime/objects/NameIndex.h"
#include "runtime/objects/Object.h"
#include "runtime/objects/ObjectTable.h"
#include "runtime/base/Random.h"
#include "runtime/run/RunState.h"
#include "runtime/objects/RuntimeCore.h"
#include "runtime/input/TriggerContacts.h"
#include "runtime/tween/TweenSystem.h"

namespace dtd {

class AdsSdk;
struct BoxCollider;
class Camera;
class ComponentRegistry;
class SceneLibrary;
class ScenePlaces;

/// What a runtime is built from; everything it refers to outlives it. The scenes, the registry and the device are
/// references, so a runtime cannot be made without them and its frames never ask whether they are there.
struct RuntimeDef {
  const SceneLibrary& scenes;
  const ComponentRegistry& registry;
  DeviceServices& device;
  AudioSink* audio = nullptr;  ///< nullptr: silent
  AdsSdk* ads = nullptr;       ///< nullptr: no ads SDK
  std::uint64_t seed = 1;
};

/// The scene and object runtime: owns the objects of the loaded scene and the survivors, and runs the frames.
///
/// Frame order (step()): posted calls → start → input → update → tweens and their completions → trigger contacts →
/// due delayed steps → late update → end of frame (end-of-frame calls, removals, scene load). Anything added during a frame
/// starts next frame; removals and loads wait for the end of the frame. While game time stands still (a keeper's
/// stop: the pause panel) the same frame runs reduced: see stopGameTime.
class Runtime final : public RuntimeCore {
 public:
  explicit Runtime(const RuntimeDef& def);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// Loads the first scene at once, outside any frame. False (and an error line) when it cannot.
  bool boot(int buildIndex);
  /// Runs one frame of kFrameDuration.
  void step();

  // --- objects ---
  /// The object with exactly this name (the first made of several), or nullptr.
  Object* tryFind(std::string_view name) const;
  /// The object with exactly this name; a missing one ends the current step or event with an error line.
  Object& find(std::string_view name) const;
  /// Hands every name find() is asked for from now on to watch, found or not (an empty function: to no one): how a
  /// test learns which names the game's code forms.
  void watchFinds(std::function<void(std::string_view)> watch) { findWatch_ = std::move(watch); }
  /// The component T of the object with this name; either one missing ends the current step or event.
  template <class T>
  T& need(std::string_view name) const {
    return find(name).need<T>();
  }
  /// Creates an empty top-level object (or a child of parent) in the current scene.
  Object& create(std::string name, Object* parent = nullptr);
  const std::vector<Object*>& hierarchy() const override;
  const std::vector<BoxCollider*>& colliders() const override;
  Camera* mainCamera() const override;
  /// The main camera; without one the current step or event ends with an error line, as a missing object does.
  const Camera& needMainCamera() const;

  // --- steps and time ---
  bool runStep(Object& target, std::string_view name) override;
  /// Runs a named step taking an integer on the first component of target that has it; false when none has.
  bool runStep(Object& target, std::string_view name, int arg);
  void runBindings(const std::vector<Binding>& bindings) override;
  /// Runs the named step on target once, after the given seconds of game (or real) time.
  void after(double seconds, Object& target, std::string_view step, Clock clock = Clock::Game);
  /// Runs fn on the main thread at the start of the next frame; safe to call from any thread.
  void post(std::function<void()> fn);
  /// Calls fn at the end of the current frame, before removals and loads.
  void atEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }
  double time() const override { return time_; }
  double realTime() const override { return realTime_; }
  long long frame() const override { return frame_; }
  TweenSystem& tweens() { return tweens_; }
  float random(float lo, float hi) { return random_.range(lo, hi); }

  // --- game time ---
  /// Stops game time from the next frame on, until keeper lets go or is gone; several keepers may hold it at once.
  /// While it stands still a frame runs the posted calls, the end of frame and, for the keepers and their
  /// children alone, starts, input and updates: tweens, trigger contacts and delayed steps wait, the held
  /// pointer's object gets nothing until time goes on, and the audio sink holds the effects playing.
  void stopGameTime(Object& keeper);
  /// Lets go of keeper's stop; game time goes on from the next frame once no keeper holds it.
  void resumeGameTime(Object& keeper);
  /// Whether game time stands still in this frame.
  bool gameTimeStopped() const { return stopped_; }
  bool runsThisFrame(const Object& o) const override;

  // --- scenes ---
  /// Requests a scene load at the end of this frame; an index without scene data is an error and nothing changes.
  void loadScene(int buildIndex);
  int buildIndex() const { return buildIndex_; }
  bool loadPending() const { return pendingLoad_ >= 0; }
  /// Scenes loaded so far, the first one included; it changes whenever a scene has loaded, even the same again.
  long long loads() const { return loads_; }
  /// The frame at whose end the scene now shown replaced another one; -1 while it is the scene the run booted into.
  long long cutFrame() const { return cutFrame_; }
  /// Loads refused so far (no scene data, a fault in it, a way forward that leads nowhere), and why the last was.
  long long refusedLoads() const { return refusedLoads_; }
  const std::string& lastRefusal() const { return lastRefusal_; }

  // --- input ---
  /// Where the backend (window, script, test) queues pointer and back-key input, and hit testing.
  InputRouter& input() { return input_; }
  const InputRouter& input() const { return input_; }
  /// Whether the back key went down in this frame.
  bool backPressed() const { return input_.backPressed(); }
  /// Whether the pointer is down, and where it was last, in logical screen points.
  bool pointerHeld() const { return input_.held(); }
  Vec2 pointerPosition() const { return input_.position(); }
  /// The cursor visibility as game code last set it.
  void setCursorVisible(bool on) { input_.setCursorVisible(on); }
  bool cursorVisible() const { return input_.cursorVisible(); }

  // --- services ---
  /// What this run keeps for its whole length (see RunState).
  RunState& run() { return run_; }
  Log& log() override { return log_; }
  DeviceServices& device() { return device_; }
  AudioSink& audio() { return *audio_; }
  /// The ads SDK this run was built with, or nullptr when it has none.
  AdsSdk* ads() const { return ads_; }
  /// Opens a link through the device, with a trace line.
  void openLink(std::string_view url);
  /// Quits through the device, with a trace line.
  void quit();

 private:
  friend class RunHash;  // reads everything the run simulates, changing nothing
  Runtime& runtime() override { return *this; }
  ObjectTable& table() override { return table_; }
  void awake(Component& c) override;
  void componentsChanged(Component& c) override;
  void hierarchyChanged(Object&) override { orderDirty_ = true; }
  void objectDestroyRequested() override { destroyPending_ = true; }
  void componentRemoveRequested() override { removalPending_ = true; }
  std::uint64_t newComponentSerial() override { return ++lastComponentSerial_; }

  // Takes up the stops asked for and let go of since the last frame, and tells the audio sink when that changes.
  void settleTimeStop();
  void postedPhase();
  void startPhase();
  void updatePhase(bool late);
  // The components whose type has an update or lateUpdate, in hierarchy order (an object's in component order).
  const std::vector<Component*>& updaters();
  void endOfFramePhase();
  void processRemovals();
  void refuseLoad(std::string why);
  void performLoad(int index);
  // Reports each button binding of the objects from first on whose object or step is not there.
  void checkBindings(const ScenePlaces& places, std::size_t first);
  void stamp() { log_.setStamp(time_, buildIndex_); }

  RunState run_;  // careful: first, so that it outlives every object whose components may still use it
  const SceneLibrary& scenes_;
  const ComponentRegistry& registry_;
  DeviceServices& device_;
  AudioSink* audio_;
  AdsSdk* ads_;
  AudioSink silence_;
  Log log_;
  Random random_;
  ObjectTable table_;  // careful: before the objects, which leave it as they are freed
  TweenSystem tweens_;
  InputRouter input_;
  TriggerContacts contacts_;
  DelayedSteps delayed_;
  std::vector<ObjectHandle> keepers_;  // what holds game time still; a handle gone stale lets go
  bool stopped_ = false;               // game time stands still in this frame

  std::vector<std::unique_ptr<Object>> objects_;
  NameIndex names_;  // objects_ by name, each name's in objects_ order
  std::function<void(std::string_view)> findWatch_;
  mutable std::vector<Object*> order_;
  mutable bool orderDirty_ = true;
  mutable std::vector<BoxCollider*> colliders_;
  mutable bool collidersDirty_ = true;  // also whenever the hierarchy order is rebuilt
  std::vector<Component*> updaters_;
  mutable bool updatersDirty_ = true;  // also whenever the hierarchy order is rebuilt
  bool startsPending_ = false;  // a component joined, or one was left waiting to start, since the start phase last looked
  std::vector<std::function<void()>> endOfFrame_, endOfFrameRunning_;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_, postedRunning_;

  long long frame_ = 0;
  double time_ = 0;
  double realTime_ = 0;
  int buildIndex_ = -1;
  int pendingLoad_ = -1;
  long long loads_ = 0;
  long long cutFrame_ = -1;
  long long refusedLoads_ = 0;
  std::string lastRefusal_;
  bool destroyPending_ = false;
  bool removalPending_ = false;
  std::uint64_t lastComponentSerial_ = 0;
};

}  // namespace dtd
