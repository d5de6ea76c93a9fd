#pragma once

#include "runtime/objects/StepTable.h"

namespace dtd {

/// Four ad-manager operations for buttons; each does nothing when there is no ad manager.
class AdsCallingDemo final : public NamedSteps<AdsCallingDemo> {
 public:
  /// Initialization, ShowIntersititial, ShowBanner and HideBanner, for buttons.
  void steps(StepCall& table);
  static constexpr std::string_view kType = "AdsCallingDemo";  ///< its name in scene data

  std::string_view typeName() const override { return kType; }

};

}  // namespace dtd
