#pragma once

#include "runtime/objects/Component.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// A hint arrow's bob: once started, a ping-pong move from where the arrow stands to a point 0.2 units away.
class HintArrowEffect : public Component {
 public:
  void start() override;

 protected:
  explicit HintArrowEffect(Vec2 shift) : shift_(shift) {}

 private:
  Vec2 shift_;
};

/// Bobs downwards.
class DownArrowEffect final : public HintArrowEffect {
 public:
  static constexpr std::string_view kType = "DownArrowEffect";
  DownArrowEffect() : HintArrowEffect({0, -0.2f}) {}
  std::string_view typeName() const override { return kType; }
};

/// Bobs upwards.
class UpArrowEffect final : public HintArrowEffect {
 public:
  static constexpr std::string_view kType = "UpArrowEffect";
  UpArrowEffect() : HintArrowEffect({0, 0.2f}) {}
  std::string_view typeName() const override { return kType; }
};

/// Bobs to the right; the side arrows on either side use it.
class LeftArrowEffect final : public HintArrowEffect {
 public:
  static constexpr std::string_view kType = "LeftArrowEffect";
  LeftArrowEffect() : HintArrowEffect({0.2f, 0}) {}
  std::string_view typeName() const override { return kType; }
};

/// Bobs to the left.
class RightArrowEffect final : public HintArrowEffect {
 public:
  static constexpr std::string_view kType = "RightArrowEffect";
  RightArrowEffect() : HintArrowEffect({-0.2f, 0}) {}
  std::string_view typeName() const override { return kType; }
};

}  // namespace dtd
