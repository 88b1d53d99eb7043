// How the puzzle's components show their pieces: visibility, tint and sprite of an image object.
// The rules keep their own state; these calls only mirror it onto what is drawn.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "game/puzzle/Color.h"

namespace engine {
class GameObject;
namespace render {
struct Sprite;
}
}  // namespace engine

namespace game::view {

void setShown(engine::GameObject* pImage, bool pShown);
bool isShown(const engine::GameObject* pImage);
void setTint(engine::GameObject* pImage, const engine::Color& pColor);
void setSprite(engine::GameObject* pImage, const std::shared_ptr<engine::render::Sprite>& pSprite);

inline engine::Color toEngine(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline Color fromEngine(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace game::view
