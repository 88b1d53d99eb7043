// Draws the particles of the emitter on the same object as small pictures (hearts, sparkles,
// "zzz", pouf clouds, coins), tinted by each particle's colour and faded by its age.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class ParticleImage : public engine::ui::Graphic {
 public:
  ParticleImage() { raycastTarget = false; }

  engine::render::SpritePtr sprite;
  // Alpha over the last part of a particle's life, so particles fade out instead of popping.
  float fadeOutFrom = 0.6f;
  // Particles grow from this share of their size during the first tenth of their life.
  float growFrom = 0.4f;

  void populate(engine::ui::GraphicContext& pCtx) override;

 private:
  engine::ParticleEmitter* emitter_ = nullptr;
};

}  // namespace game
