/*
 * Runs the cycle that takes each pizza past two stations, as a chain of named steps. Tween ends,
 * taps and timers start the next step, while the scene's own firstWork and secondWork must hand
 * control back through toSecond and rideOff. The shared counter picks the pizza that moves and
 * decides when the cycle ends.
 */
#include "game/flow/TwoStationBelt.h"

namespace dtd {

void TwoStationBelt::steps(StepCall& table) {
  using enum EaseKind;
  // The layout is held by reference, so the object a scene passes to the constructor must outlive
  // the belt.
  const StepNames& name = layout_.steps;
  table.step(name.rideIn, [&] {
    // Counting comes before the hook, so pizzaCounted() already sees the new pizza's number.
    counter += 1;
    pizzaCounted();
    if (counter > 4) {
      call(name.next);
      return;
    }
    playAnim("belt");
    move(named("p", counter)).x(layout_.firstStop.x).y(layout_.firstStop.y).time(1).ease(linear).then(name.atFirst);
  });
  table.step(name.atFirst, [&] {
    stopAnim("belt");
    show(layout_.firstArrow);
    setTappable("hu1", true);
  });
  table.step(name.tapFirst, [&] {
    hide(layout_.firstArrow);
    // Hiding "hu1" changes only its tint, so without this a second tap could start the station's
    // work again.
    setTappable("hu1", false);
    playSound("click");
    hide("hu1");
    show("hd1");
    call(name.firstWork);
  });
  table.step(name.toSecond, [&] {
    leavingFirst();
    if (counter > 4) return;
    playAnim("belt");
    const float delay = layout_.toSecondDelay;
    move(named("p", counter)).x(layout_.secondStop.x).y(layout_.secondStop.y).time(1.98f).delay(delay).ease(linear);
    // The next step hangs on the camera, not the pizza: the pizza takes 1.98 s and the camera 2 s
    // after the same delay, so both have arrived when the second station opens.
    move("SceneCamera").x(4.8f).y(0).time(2).delay(delay).ease(linear).then(name.atSecond);
  });
  table.step(name.atSecond, [&] {
    stopAnim("belt");
    show(layout_.secondArrow);
    setTappable("hu2", true);
  });
  table.step(name.tapSecond, [&] {
    hide(layout_.secondArrow);
    setTappable("hu2", false);
    playSound("click");
    hide("hu2");
    show("hd2");
    // The previous pizza's rideOff left the pourer's tweens paused.
    resumeTweens("cs");
    const float jx = random(layout_.shakeLow.x, layout_.shakeHigh.x);
    const float jy = random(layout_.shakeLow.y, layout_.shakeHigh.y);
    move("cs").x(jx).y(jy).time(0.1f).ease(easeInElastic).loop(LoopKind::loop);
    call(name.secondWork);
  });
  table.step(name.rideOff, [&] {
    pauseTweens("cs");
    leavingSecond();
    if (counter > 4) return;
    playAnim("belt");
    move(named("p", counter)).x(11.41f).y(-2.0387f).time(1).delay(0.5f).ease(linear).then(name.off);
  });
  table.step(name.off, [&] {
    stopAnim("belt");
    call(name.buttonsUp);
    // The fourth pizza ends the cycle here, after its buttons are reset and without moving the
    // camera back.
    if (counter > 3) {
      call(name.next);
      return;
    }
    move("SceneCamera").x(-4.8f).y(0).time(2).delay(0.5f).ease(linear);
    // The camera needs 0.5 + 2 = 2.5 s to return, so the next pizza starts 0.2 s after it arrives.
    after(2.7, name.rideIn);
  });
  table.step(name.buttonsUp, [&] {
    hide("hd1");
    hide("hd2");
    show("hu1");
    show("hu2");
  });
  table.step(name.next, [&] {
    log(" Next Btn comes in scene ");
    call(name.nextShown);
  });
  table.step(name.nextShown, [&] { presentNext(); });
}

void TwoStationBelt::names(SceneNames& table) const {
  CookingScene::names(table);
  table.names({"belt", "hu1", "hd1", "hu2", "hd2", "cs", "SceneCamera", layout_.firstArrow, layout_.secondArrow});
  // The range must match the counter values that steps() turns into names.
  table.numbered("p", 1, 4);
  table.button("hu1", layout_.steps.tapFirst);
  table.button("hu2", layout_.steps.tapSecond);
}

}  // namespace dtd
