#pragma once

#include "runtime/objects/Object.h"
#include "runtime/run/Runtime.h"

namespace dtd {

/// "One survivor a run" for components of type T: the first T to wake marks its object to survive every scene
/// load and becomes the run's; a copy that arrives with a later load destroys its own object as it wakes, so it
/// never starts.
template <class T>
class RunSurvivor {
 public:
  /// The run's survivor, or nullptr before the first one woke (or once it has gone).
  static T* of(Runtime& rt) { return rt.run().get<Slot>().instance; }

  /// From T::awake: true when self is the survivor; false when it is a later copy, whose object is now destroyed.
  static bool claim(T& self) {
    T*& instance = self.runtime().run().template get<Slot>().instance;
    if (instance && instance != &self) {
      self.object().destroy();
      return false;
    }
    instance = &self;
    self.object().keepAcrossLoads();
    return true;
  }

  /// From T's destructor: a survivor that goes before its run does stops being the run's.
  static void release(T& self) {
    T*& instance = self.runtime().run().template get<Slot>().instance;
    if (instance == &self) instance = nullptr;
  }

 private:
  struct Slot {
    T* instance = nullptr;
  };
};

}  // namespace dtd
