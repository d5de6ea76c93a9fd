#pragma once

#include <cstdint>
#include <string_view>

#include "game/flow/CookingScene.h"
#include "runtime/objects/StepTable.h"
#include "runtime/base/Vec.h"

namespace dtd {

/// A cooking scene whose four pizzas ride a belt past two stations, as the sauce-and-cheese line and the toppings
/// line do. Each pizza ("p1"…"p4") rides in to the first station and waits under its arrow for the tap ("hu1",
/// pressed "hd1"); the station does its work; the pizza rides on with the camera to the second station ("hu2",
/// "hd2"), whose tap sets the pourer ("cs") shaking while that station works; then it rides off the belt's end and
/// the camera comes back for the next. After the fourth, Next comes in. The scene gives the belt's steps their
/// names (its scene data and trace lines know them by those), says where the stations are, and does the stations'
/// work in steps of its own.
class TwoStationBelt : public NamedSteps<TwoStationBelt, CookingScene> {
 public:
  /// The scene's names for the belt's steps, and for the two steps of its own the belt hands over to.
  struct StepNames {
    std::string_view rideIn;      ///< the next pizza to the first station, or Next after the fourth
    std::string_view atFirst;     ///< the pizza waits at the first station
    std::string_view tapFirst;    ///< the first station's tap; then firstWork
    std::string_view firstWork;   ///< the scene's own: the first station's work, which ends in toSecond
    std::string_view toSecond;    ///< the pizza and the camera ride on to the second station
    std::string_view atSecond;    ///< the pizza waits at the second station
    std::string_view tapSecond;   ///< the second station's tap: the pourer shakes; then secondWork
    std::string_view secondWork;  ///< the scene's own: the second station's work, which ends in rideOff
    std::string_view rideOff;     ///< the pizza rides off the belt's end
    std::string_view off;         ///< the camera goes back for the next pizza, or Next after the fourth
    std::string_view buttonsUp;   ///< both stations' buttons back up
    std::string_view next;        ///< Next comes in
    std::string_view nextShown;   ///< the closing routine's presenter
  };
  /// Where the scene's belt differs.
  struct Layout {
    StepNames steps;
    std::string_view firstArrow;   ///< shown while the first station waits
    std::string_view secondArrow;  ///< shown while the second station waits
    Vec2 firstStop;                ///< where a pizza waits at the first station
    Vec2 secondStop;               ///< where it waits at the second
    float toSecondDelay;           ///< seconds before the ride to the second station begins
    Vec2 shakeLow, shakeHigh;      ///< the corners of the box the pourer shakes towards
  };

  std::int32_t counter = 0;  ///< the pizza in progress, 1 to 4; 0 before the first
  std::int32_t mk1 = 2;      ///< first piece the current pizza gets, 2 * counter - 1
  std::int32_t mk2 = 2;      ///< second piece, 2 * counter

  /// The belt's steps, under the scene's names.
  void steps(StepCall& table);
  /// What the belt's steps find: the pizzas, the stations' handles and arrows, the pourer and the camera.
  void names(SceneNames& table) const override;
  void hashState(StateHash& h) const override {
    h.i64(counter);
    h.i64(mk1);
    h.i64(mk2);
  }

 protected:
  explicit TwoStationBelt(const Layout& layout) : layout_(layout) {}
  /// Runs as a pizza is counted, before it rides in.
  virtual void pizzaCounted() {}
  /// Runs as a pizza leaves the first station, before the second-station check.
  virtual void leavingFirst() {}
  /// Runs as a pizza leaves the second station.
  virtual void leavingSecond() {}

 private:
  const Layout& layout_;
};

}  // namespace dtd
