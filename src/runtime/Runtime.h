#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/AudioSink.h"
#include "runtime/Binding.h"
#include "services/DeviceServices.h"
#include "runtime/DelayedSteps.h"
#include "runtime/InputRouter.h"
#include "runtime/Log.h"
#include "runtime/MissingObject.h"
#include "runtime/NameIndex.h"
#include "runtime/Object.h"
#include "runtime/ObjectTable.h"
#include "runtime/Random.h"
#include "runtime/RunState.h"
#include "runtime/TriggerContacts.h"
#include "runtime/TweenSystem.h"

namespace dtd {

class AdsSdk;
struct BoxCollider;
class Camera;
class ComponentRegistry;
class SceneLibrary;

/// What a runtime is built from; everything it points at outlives it.
struct RuntimeDef {
  const SceneLibrary* scenes = nullptr;
  const ComponentRegistry* registry = nullptr;
  DeviceServices* device = nullptr;
  AudioSink* audio = nullptr;  ///< nullptr: silent
  AdsSdk* ads = nullptr;       ///< nullptr: no ads SDK
  std::uint64_t seed = 1;
};

/// The scene and object runtime: owns the objects of the loaded scene and the survivors, and runs the frames.
///
/// Frame order (step()): posted calls → start → input → update → tweens and their completions → trigger contacts →
/// due delayed steps → late update → end of frame (end-of-frame calls, removals, scene load). Anything added during a frame
/// starts next frame; removals and loads wait for the end of the frame.
class Runtime {
 public:
  static constexpr double kFrameDuration = 1.0 / 60.0;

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
  /// The component T of the object with this name; either one missing ends the current step or event.
  template <class T>
  T& need(std::string_view name) const {
    return find(name).need<T>();
  }
  /// Creates an empty top-level object (or a child of parent) in the current scene.
  Object& create(std::string name, Object* parent = nullptr);
  /// Objects in hierarchy order: depth first, top-level objects in creation order.
  const std::vector<Object*>& hierarchy() const;
  /// Every box collider in hierarchy order (an object's in component order), live or not, removed ones included
  /// until the end of the frame.
  const std::vector<BoxCollider*>& colliders() const;
  /// The first live camera in hierarchy order, or nullptr.
  Camera* mainCamera() const;

  // --- steps and time ---
  /// Runs a named step on the first component of target that has it; false when none has.
  bool runStep(Object& target, std::string_view name);
  bool runStep(Object& target, std::string_view name, int arg);
  /// Runs a button's bindings in order; each one that fails ends only itself.
  void runBindings(const std::vector<Binding>& bindings);
  /// Runs the named step on target once, after the given seconds of game (or real) time.
  void after(double seconds, Object& target, std::string_view step, Clock clock = Clock::Game);
  /// Runs fn on the main thread at the start of the next frame; safe to call from any thread.
  void post(std::function<void()> fn);
  /// Calls fn at the end of the current frame, before removals and loads.
  void atEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }
  double time() const { return time_; }
  double realTime() const { return realTime_; }
  double frameDuration() const { return kFrameDuration; }
  long long frame() const { return frame_; }
  TweenSystem& tweens() { return tweens_; }
  float random(float lo, float hi) { return random_.range(lo, hi); }

  // --- scenes ---
  /// Requests a scene load at the end of this frame; an index without scene data is an error and nothing changes.
  void loadScene(int buildIndex);
  int buildIndex() const { return buildIndex_; }
  bool loadPending() const { return pendingLoad_ >= 0; }
  /// Scenes loaded so far, the first one included; it changes whenever a scene has loaded, even the same again.
  long long loads() const { return loads_; }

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
  Log& log() { return log_; }
  DeviceServices& device() { return *device_; }
  AudioSink& audio() { return *audio_; }
  /// The ads SDK this run was built with, or nullptr when it has none.
  AdsSdk* ads() const { return ads_; }
  /// Opens a link through the device, with a trace line.
  void openLink(std::string_view url);
  /// Quits through the device, with a trace line.
  void quit();
  /// Writes the trace line a + name + b, building it only when tracing is on.
  void traceEvent(std::string_view a, std::string_view name, std::string_view b);
  /// Writes "step CLASS.NAME"; step tables call it for every step started by name.
  void traceStep(std::string_view type, std::string_view name);

  /// Runs fn, turning a failed lookup into an error line that ends only fn.
  template <class F>
  bool guarded(F&& fn) {
    try {
      fn();
      return true;
    } catch (const MissingObject& e) {
      log_.error(e.what());
      return false;
    }
  }

 private:
  // what objects and components tell the runtime about themselves
  friend class Object;
  friend class Component;
  friend class StateHash;  // reads everything the run simulates, changing nothing
  void awake(Component& c);
  void hierarchyChanged(Object&) { orderDirty_ = true; }
  void collidersChanged() { collidersDirty_ = true; }
  void objectDestroyRequested() { destroyPending_ = true; }
  void componentRemoveRequested() { removalPending_ = true; }
  std::uint64_t newComponentSerial() { return ++lastComponentSerial_; }

  void postedPhase();
  void startPhase();
  void updatePhase(bool late);
  void endOfFramePhase();
  void processRemovals();
  void performLoad(int index);
  // Reports each button binding of the objects from first on whose object or step is not there.
  void checkBindings(const std::string& file, std::size_t first);
  void stamp() { log_.setStamp(time_, buildIndex_); }

  RunState run_;  // careful: first, so that it outlives every object whose components may still use it
  const SceneLibrary* scenes_;
  const ComponentRegistry* registry_;
  DeviceServices* device_;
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

  std::vector<std::unique_ptr<Object>> objects_;
  NameIndex names_;  // objects_ by name, each name's in objects_ order
  mutable std::vector<Object*> order_;
  mutable bool orderDirty_ = true;
  mutable std::vector<BoxCollider*> colliders_;
  mutable bool collidersDirty_ = true;  // also whenever the hierarchy order is rebuilt
  std::vector<std::function<void()>> endOfFrame_, endOfFrameRunning_;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_, postedRunning_;

  long long frame_ = 0;
  double time_ = 0;
  double realTime_ = 0;
  int buildIndex_ = -1;
  int pendingLoad_ = -1;
  long long loads_ = 0;
  bool destroyPending_ = false;
  bool removalPending_ = false;
  std::uint64_t lastComponentSerial_ = 0;
};

}  // namespace dtd
