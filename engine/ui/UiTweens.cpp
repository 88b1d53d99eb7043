// Interface tween shortcuts over the generic getter/setter tweens.
#include "engine/ui/UiTweens.h"

namespace engine::tween {

// Each function wraps one property of a component in a getter and a setter, hands the pair to the
// generic tween and names the component as target. The lambdas capture a Ref instead of the raw
// pointer and test it on every call, so a late step reads a default and writes nothing.
Tween color(ui::Graphic* graphic, Color end, double duration) {
  Ref<ui::Graphic> g(graphic);
  return to([g]() { return g ? g->color : Color(); }, [g](Color c) { if (g) g->color = c; }, end, duration)
      .setTarget(graphic);
}

// Writes the alpha channel alone, whereas color() writes the whole colour, alpha included.
Tween fade(ui::Graphic* graphic, float alpha, double duration) {
  Ref<ui::Graphic> g(graphic);
  return to([g]() { return g ? g->color.a : 0.0f; }, [g](float a) { if (g) g->color.a = a; }, alpha, duration)
      .setTarget(graphic);
}

Tween fillAmount(ui::Image* image, float amount, double duration) {
  Ref<ui::Image> i(image);
  return to([i]() { return i ? i->fillAmount : 0.0f; }, [i](float v) { if (i) i->fillAmount = v; }, amount, duration)
      .setTarget(image);
}

Tween fade(ui::CanvasGroup* group, float alpha, double duration) {
  Ref<ui::CanvasGroup> g(group);
  return to([g]() { return g ? g->alpha : 0.0f; }, [g](float a) { if (g) g->alpha = a; }, alpha, duration)
      .setTarget(group);
}

}  // namespace engine::tween
