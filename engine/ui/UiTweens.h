// Tween shortcuts for interface parts: colour and fade of images and texts, fill amounts,
// canvas group fades. The component is the tween's target (kill by it); a destroyed component
// ends its tweens.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Masking.h"

namespace engine::tween {

Tween color(ui::Graphic* graphic, Color end, double duration);
Tween fade(ui::Graphic* graphic, float alpha, double duration);
Tween fillAmount(ui::Image* image, float amount, double duration);
Tween fade(ui::CanvasGroup* group, float alpha, double duration);

}  // namespace engine::tween
