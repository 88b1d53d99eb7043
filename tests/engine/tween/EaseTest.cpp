// Easing curves at chosen points, against values worked out by hand from the curves' definitions.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Ease;
using engine::evaluateEase;

// Evaluates the easing curves at single points and compares them with values that can be worked
// out by hand. Each row carries its own parameters; the defaults serve rows that name none. What
// overshoot means depends on the curve: the pull of the back curves, the amplitude of the elastic
// ones, the number of parts of the flashes. Two further tests check the common start and end
// values and the curves that leave the range from 0 to 1.
struct Point {
  Ease ease;
  double t;
  double expected;
  double overshoot = engine::DEFAULT_OVERSHOOT;
  double period = 0.0;
};

TEST(Ease, ValuesAtChosenPoints) {
  // Both the sine and the cosine of 45 degrees, which is where the sine curves stand at half time.
  const double r2 = std::sqrt(0.5);
  // The in-out curves run the in-curve at half scale up to the middle: InOutQuad at 0.25 is 0.5 ·
  // 0.5² = 0.125. In-curves mirror out-curves: InBounce at 0.5 is 1 - 0.765625 = 0.234375.
  const Point points[] = {
      {Ease::Linear, 0.25, 0.25},
      {Ease::InSine, 0.5, 1.0 - r2},
      {Ease::OutSine, 0.5, r2},
      {Ease::InOutSine, 0.25, 0.5 * (1.0 - r2)},
      {Ease::InQuad, 0.5, 0.25},
      {Ease::OutQuad, 0.5, 0.75},
      {Ease::InOutQuad, 0.25, 0.125},
      {Ease::InOutQuad, 0.75, 0.875},
      {Ease::InCubic, 0.5, 0.125},
      {Ease::OutCubic, 0.5, 0.875},
      {Ease::InOutCubic, 0.25, 0.0625},
      {Ease::InQuart, 0.5, 0.0625},
      {Ease::OutQuart, 0.5, 0.9375},
      {Ease::InOutQuart, 0.75, 1.0 - 8.0 / 256.0},
      {Ease::InQuint, 0.5, 0.03125},
      {Ease::OutQuint, 0.5, 0.96875},
      {Ease::InOutQuint, 0.25, 16.0 / 1024.0},
      {Ease::InExpo, 0.5, 0.03125},
      {Ease::OutExpo, 0.5, 0.96875},
      {Ease::InOutExpo, 0.25, 0.015625},
      {Ease::InCirc, 0.5, 1.0 - std::sqrt(0.75)},
      {Ease::OutCirc, 0.5, std::sqrt(0.75)},
      {Ease::InOutCirc, 0.25, 0.5 * (1.0 - std::sqrt(0.75))},
      {Ease::InBack, 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
      {Ease::OutBack, 0.5, 1.0 - 0.25 * (2.70158 * 0.5 - 1.70158)},
      {Ease::InOutBack, 0.5, 0.5},
      {Ease::OutBounce, 0.5, 0.765625},
      {Ease::InBounce, 0.5, 0.234375},
      {Ease::InOutBounce, 0.25, 0.5 * 0.234375},
      // Amplitude 1, period 0.3: 2^-5 · sin(±π/6) about the end and the start.
      {Ease::OutElastic, 0.5, 1.015625, 1.0, 0.3},
      {Ease::InElastic, 0.5, -0.015625, 1.0, 0.3},
      {Ease::OutElastic, 0.5, 0.9783662595156456},  // default amplitude 1.70158
      // Two flashes: up to the end value and back to the start.
      {Ease::Flash, 0.25, 0.5, 2.0},
      {Ease::Flash, 0.5, 1.0, 2.0},
      {Ease::Flash, 0.75, 0.5, 2.0},
      {Ease::Flash, 1.0, 0.0, 2.0},
      {Ease::Flash, 1.0, 1.0, 3.0},
      {Ease::OutFlash, 0.5, 0.75, 1.0},  // one part: a plain out-quad
      {Ease::InFlash, 0.75, 0.25, 2.0},  // halfway down the second part, eased in: 0.5²
  };
  for (const Point& p : points) {
    SCOPED_TRACE(std::string(engine::easeName(p.ease)) + " at " + std::to_string(p.t));
    EXPECT_NEAR(evaluateEase(p.ease, p.t, p.overshoot, p.period), p.expected, 1e-9);
  }
}

TEST(Ease, PennerCurvesStartAtZeroAndEndAtOne) {
  // The loop walks the enum by number, so a curve inserted between these two names is tested too
  // and must end at 1. A flash with two parts ends at 0 and would fail here.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(engine::easeName(e));
    EXPECT_NEAR(evaluateEase(e, 0.0), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(evaluateEase(e, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(evaluateEase(e, 2.0), 1.0);  // clamped
  }
}

TEST(Ease, BackAndElasticOvershoot) {
  // With the default overshoot this is 0.04 · (2.70158 · 0.2 - 1.70158), about -0.046.
  EXPECT_LT(evaluateEase(Ease::InBack, 0.2), 0.0);
  EXPECT_GT(evaluateEase(Ease::OutBack, 0.8), 1.0);
  EXPECT_GT(evaluateEase(Ease::OutElastic, 0.1), 1.0);
}

}  // namespace
