// Particle quads in the emitter's local space.
#include "game/companion/ParticleImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEmitter.h"

namespace game {

// Turns each live particle of the emitter on the same object into one textured quad. The emitter
// is looked up on the first draw and kept; without one nothing is drawn. Age sets the fade and the
// early growth, rotation turns the corners about the particle's position, and the particle's
// colour is multiplied by the graphic's own.
void ParticleImage::populate(engine::ui::GraphicContext& pCtx) {
  if (emitter_ == nullptr) emitter_ = gameObject().getComponent<engine::ParticleEmitter>();
  if (emitter_ == nullptr) return;
  engine::render::UvRect uv = sprite ? sprite->uv() : engine::render::UvRect{};
  const engine::render::Texture* texture = sprite ? sprite->texture.get() : nullptr;
  for (const engine::Particle& p : emitter_->particles()) {
    const float age = p.normalizedAge();
    float alpha = 1.0f;
    // With the default 0.6, an age of 0.8 gives 0.2 / 0.4, half alpha. The lower bound of 1e-3
    // avoids dividing by zero when fadeOutFrom is 1.
    if (age > fadeOutFrom) alpha = std::clamp((1.0f - age) / std::max(1e-3f, 1.0f - fadeOutFrom), 0.0f, 1.0f);
    // With growFrom at 0.4, an age of 0.05 gives 0.4 + 0.6 * 0.5, so 70% of full size.
    const float grow = age < 0.1f ? growFrom + (1.0f - growFrom) * (age / 0.1f) : 1.0f;
    const float half = p.size * grow * 0.5f;
    const float rad = p.rotation * 3.14159265f / 180.0f;
    const float c = std::cos(rad) * half, s = std::sin(rad) * half;
    // Particle positions are measured from the object's pivot, the origin of local space.
    const engine::Vec2 o = p.position;
    std::array<engine::Vec2, 4> corners = {engine::Vec2{o.x - c + s, o.y - s - c}, engine::Vec2{o.x + c + s, o.y + s - c},
                                           engine::Vec2{o.x + c - s, o.y + s + c}, engine::Vec2{o.x - c - s, o.y - s + c}};
    engine::Color colour = p.color;
    colour.a *= alpha;
    const engine::Color drawn = drawColor(pCtx);
    colour = {colour.r * drawn.r, colour.g * drawn.g, colour.b * drawn.b, colour.a * drawn.a};
    pCtx.quad(corners, {engine::Vec2{uv.u0, uv.v1}, engine::Vec2{uv.u1, uv.v1}, engine::Vec2{uv.u1, uv.v0}, engine::Vec2{uv.u0, uv.v0}},
              colour, texture);
  }
}

}  // namespace game
