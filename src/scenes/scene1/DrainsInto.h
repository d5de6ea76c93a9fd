#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/objects/Component.h"

namespace dtd {

/// A bag or jar that empties as it pours: its sprite steps through `frames` (full first, as the scene data draws
/// it, empty last) as the heap it pours, `into`, grows from y scale 0 to 1, and keeps the emptiest frame it
/// reached once the heap is mixed in.
class DrainsInto final : public Component {
 public:
  static constexpr std::string_view kType = "DrainsInto";
  std::string_view typeName() const override { return kType; }
  void lateUpdate() override;
  /// The heap must be there, and the object must have a sprite and frames to show.
  void checkLoad(SceneCheck& check) const override;
  void hashState(StateHash& h) const override;

  std::string into;                 ///< the heap in the bowl
  std::vector<std::string> frames;  ///< art ids from full to empty

 private:
  std::size_t reached_ = 0;
};

}  // namespace dtd
