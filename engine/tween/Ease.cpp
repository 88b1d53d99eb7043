// The easing formulas. The Penner curves end exactly on 0 and 1, so a finished tween lands on its
// end value; a flash with an even number of parts ends where it began, as intended.
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Maps a tween's progress from 0 to 1 to an eased progress, which may leave that range for the
// back and elastic curves. evaluateEase clamps the time and picks the formula; simple curves are
// computed in place, the others by the helpers here. Its two extra parameters change meaning with
// the family: overshoot is the pull of the back curves, the amplitude of the elastic ones and the
// number of parts of the flashes, while period is the elastic wavelength or the flash weighting.
// No state is kept between calls.
constexpr double PI = 3.14159265358979323846;
constexpr double HALF_PI = PI / 2.0;
constexpr double TWO_PI = PI * 2.0;

// Four parabolas of the same steepness, split at 1/d, 2/d and 2.5/d. Since n equals d squared,
// neighbouring pieces meet at 1, and the added constants are the low points of the rebounds. For t
// = 0.5 the second piece gives 7.5625 * 0.04545² + 0.75 = 0.765625.
double outBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double inBounce(double t) { return 1.0 - outBounce(1.0 - t); }

// The elastic curves: a sine of the given period under an exponential envelope.
double elasticPhase(double amplitude, double period, double* outAmplitude) {
  // Below 1 the sine could not reach the end value and asin would get an argument above 1, giving
  // NaN. The amplitude is raised to 1, whose phase is a quarter period.
  if (amplitude < 1.0) {
    *outAmplitude = 1.0;
    return period / 4.0;
  }
  *outAmplitude = amplitude;
  // The shift makes the sine equal -1/amplitude at time 0, which cancels the amplitude at the
  // curve's anchored end. Amplitude 2 with period 0.3 gives 0.3 / 12 = 0.025.
  return period / TWO_PI * std::asin(1.0 / amplitude);
}

double inElastic(double t, double amplitude, double period) {
  // The envelope is still 2^-10 at the far end, not 0, so both ends are returned directly.
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  if (period <= 0.0) period = 0.3;
  double a = 1.0;
  double s = elasticPhase(amplitude, period, &a);
  t -= 1.0;
  return -(a * std::pow(2.0, 10.0 * t) * std::sin((t - s) * TWO_PI / period));
}

double outElastic(double t, double amplitude, double period) {
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  if (period <= 0.0) period = 0.3;
  double a = 1.0;
  double s = elasticPhase(amplitude, period, &a);
  return a * std::pow(2.0, -10.0 * t) * std::sin((t - s) * TWO_PI / period) + 1.0;
}

double inOutElastic(double t, double amplitude, double period) {
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  if (period <= 0.0) period = 0.45;
  double a = 1.0;
  double s = elasticPhase(amplitude, period, &a);
  // Time now runs from -1 to 1: a half-height in curve before 0 and a half-height out curve after
  // it, meeting at 0.5.
  t = t * 2.0 - 1.0;
  if (t < 0.0) return -0.5 * (a * std::pow(2.0, 10.0 * t) * std::sin((t - s) * TWO_PI / period));
  return a * std::pow(2.0, -10.0 * t) * std::sin((t - s) * TWO_PI / period) * 0.5 + 1.0;
}

// The flash family cuts the time into `steps` equal parts that go alternately towards the end
// value and back. `shape` eases one part; the weighting then lets the swings grow or fade.
template <typename Shape>
double flash(double t, double steps, double period, Shape shape) {
  // At least one part is needed, as the part length divides by this count.
  if (steps <= 0.0) steps = 1.0;
  int index = static_cast<int>(std::ceil(t * steps));  // 1-based part, 0 at t = 0
  const double partLength = 1.0 / steps;
  double local = t - partLength * (index - 1);
  const bool forward = index % 2 != 0;
  // A returning part is measured back from its end, so its shape runs from 1 to 0. With 4 steps
  // and t = 0.3, index is 2, local goes from 0.05 to -0.2, and the shape gets 0.8.
  if (!forward) local -= partLength;
  double res = shape((forward ? local : -local) / partLength);
  // Weight of the swing.
  double weighted = 0.0;
  double decimals = 0.0;
  // Gives the way out and the way back of one swing the same weight: with 4 steps, parts 1 to 4
  // get indexes 2, 2, 4, 4.
  if (forward ? static_cast<int>(steps) % 2 == 0 : static_cast<int>(steps) % 2 != 0) ++index;
  // A positive period fades later swings and a negative one lets them grow; its size sets how
  // much, and 0 changes nothing. With 4 steps and period 1, the first peak is 1 * (4 - 2) / 4 =
  // 0.5.
  if (period > 0.0) {
    double whole = std::trunc(steps);
    decimals = steps - whole;
    // An odd count must finish on the end value although its last swing is weighted to 0. With 5
    // steps and period 1, t = 1 gives weighted 0 and decimals 1 * 5 / 5 = 1.
    if (std::fmod(whole, 2.0) > 0.0) decimals = 1.0 - decimals;
    decimals = decimals * index / steps;
    weighted = res * (steps - index) / steps;
  } else if (period < 0.0) {
    period = -period;
    weighted = res * index / steps;
  }
  res += (weighted - res) * period + decimals;
  // The added offset can pass the end value: 5 steps with period 0.5 reach 1.5 at t = 1 before
  // this limit.
  return std::min(res, 1.0);
}

}  // namespace

double evaluateEase(Ease ease, double t, double overshoot, double period) {
  // Also keeps the square roots of the circular curves from getting a negative argument.
  t = std::clamp(t, 0.0, 1.0);
  const double s = overshoot;
  switch (ease) {
    case Ease::Linear: return t;
    // The cosine of the rounded half pi is not exactly 0, so the end is returned directly.
    case Ease::InSine: return t >= 1.0 ? 1.0 : 1.0 - std::cos(t * HALF_PI);
    case Ease::OutSine: return std::sin(t * HALF_PI);
    case Ease::InOutSine: return t >= 1.0 ? 1.0 : -0.5 * (std::cos(PI * t) - 1.0);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0);
    case Ease::InOutQuad: return t < 0.5 ? 2.0 * t * t : 1.0 - 2.0 * (1.0 - t) * (1.0 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      double u = t - 1.0;
      return u * u * u + 1.0;
    }
    case Ease::InOutCubic: {
      if (t < 0.5) return 4.0 * t * t * t;
      double u = 2.0 * t - 2.0;
      return 0.5 * u * u * u + 1.0;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      double u = t - 1.0;
      return 1.0 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5) return 8.0 * t * t * t * t;
      double u = t - 1.0;
      return 1.0 - 8.0 * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      double u = t - 1.0;
      return u * u * u * u * u + 1.0;
    }
    case Ease::InOutQuint: {
      if (t < 0.5) return 16.0 * t * t * t * t * t;
      double u = 2.0 * t - 2.0;
      return 0.5 * u * u * u * u * u + 1.0;
    }
    // 2^-10 is about 0.001, so without the test the curve would not start at 0.
    case Ease::InExpo: return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
    case Ease::OutExpo: return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
      if (t <= 0.0) return 0.0;
      if (t >= 1.0) return 1.0;
      if (t < 0.5) return 0.5 * std::pow(2.0, 20.0 * t - 10.0);
      return 0.5 * (2.0 - std::pow(2.0, -20.0 * t + 10.0));
    case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc: {
      double u = t - 1.0;
      return std::sqrt(1.0 - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5) return 0.5 * (1.0 - std::sqrt(1.0 - 4.0 * t * t));
      double u = 2.0 * t - 2.0;
      return 0.5 * (std::sqrt(1.0 - u * u) + 1.0);
    }
    // With a positive overshoot the curve first dips below 0, until t = s / (s + 1). For s = 1, t
    // = 0.25 gives 0.0625 * (0.5 - 1) = -0.03125.
    case Ease::InBack: return t * t * ((s + 1.0) * t - s);
    case Ease::OutBack: {
      double u = t - 1.0;
      return u * u * ((s + 1.0) * u + s) + 1.0;
    }
    case Ease::InOutBack: {
      double k = s * 1.525;
      double u = 2.0 * t;
      if (u < 1.0) return 0.5 * (u * u * ((k + 1.0) * u - k));
      u -= 2.0;
      return 0.5 * (u * u * ((k + 1.0) * u + k) + 2.0);
    }
    case Ease::InElastic: return inElastic(t, s, period);
    case Ease::OutElastic: return outElastic(t, s, period);
    case Ease::InOutElastic: return inOutElastic(t, s, period);
    case Ease::InBounce: return inBounce(t);
    case Ease::OutBounce: return outBounce(t);
    // Each half plays a full bounce at double speed and half height; t = 0.25 gives 0.5 * (1 -
    // 0.765625), about 0.117.
    case Ease::InOutBounce: return t < 0.5 ? 0.5 * inBounce(2.0 * t) : 0.5 * outBounce(2.0 * t - 1.0) + 0.5;
    case Ease::Flash: return flash(t, s, period, [](double x) { return x; });
    case Ease::InFlash: return flash(t, s, period, [](double x) { return x * x; });
    case Ease::OutFlash: return flash(t, s, period, [](double x) { return -x * (x - 2.0); });
    case Ease::InOutFlash:
      return flash(t, s, period, [](double x) {
        x *= 2.0;
        if (x < 1.0) return 0.5 * x * x;
        x -= 1.0;
        return -0.5 * (x * (x - 2.0) - 1.0);
      });
  }
  // Reached only by a value outside the cases above, which then eases linearly.
  return t;
}

// The table is indexed by the enum's numeric value, so its order must follow the enumerators. The
// unsigned cast turns a negative value into a large one, so a single comparison covers both ends
// and yields "?".
const char* easeName(Ease ease) {
  static const char* const names[] = {
      "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",     "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart",  "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",      "OutCirc",
      "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic",  "InOutElastic",
      "InBounce",  "OutBounce",  "InOutBounce",  "Flash",      "InFlash",   "OutFlash",    "InOutFlash"};
  auto i = static_cast<unsigned>(ease);
  return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

}  // namespace engine
