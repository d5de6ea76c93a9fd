/*
 * Switches a component on and off and marks it for removal, calling onDisable or onEnable just
 * when live() changes.
 */
#include "runtime/Component.h"

#include "runtime/Object.h"
#include "runtime/Runtime.h"

namespace dtd {

Runtime& Component::runtime() const { return object_->runtime(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  // On an inactive object both readings are false, so the flag changes without a hook.
  const bool was = live();
  enabled_ = on;
  const bool now = live();
  if (was && !now) runtime().guarded([this] { onDisable(); });
  if (!was && now) runtime().guarded([this] { onEnable(); });
}

bool Component::live() const { return enabled_ && !removing_ && object_->activeInHierarchy(); }

void Component::remove() {
  if (removing_) return;
  const bool was = live();
  if (was) runtime().guarded([this] { onDisable(); });
  // Set after the hook, so onDisable starts while live() is still true.
  removing_ = true;
  runtime().componentRemoveRequested();
}

}  // namespace dtd
