// Easing curves: Robert Penner's set plus the flash family, evaluated on a normalised time.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  // Blinks between start and end: `overshoot` is the number of half-blinks, `period` weights
  // them (positive: fading towards the end value, negative: growing, 0: all alike).
  Flash, InFlash, OutFlash, InOutFlash,
};

// Overshoot of the back curves and amplitude of the elastic ones.
inline constexpr double DEFAULT_OVERSHOOT = 1.70158;

// Value of the curve at t in [0, 1]: 0 at the start, 1 at the end (the back, elastic and flash
// curves leave that range between). `period` is the elastic period as a fraction of the whole
// (0 picks the usual 0.3, or 0.45 for InOutElastic).
double evaluateEase(Ease ease, double t, double overshoot = DEFAULT_OVERSHOOT, double period = 0.0);

const char* easeName(Ease ease);

}  // namespace engine
