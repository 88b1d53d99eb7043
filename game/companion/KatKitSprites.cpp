// The run's kit pictures.
#include "game/companion/KatKitSprites.h"

#include <map>

namespace game {
namespace {

// The table is built on first use. std::less<> lets find() search with a string_view without
// building a string.
std::map<std::string, engine::render::SpritePtr, std::less<>>& table() {
  static std::map<std::string, engine::render::SpritePtr, std::less<>> t;
  return t;
}

}  // namespace

std::string KatKitSprites::nameOf(int pNumber, std::string_view pEntry) {
  // Kit 3 and "hat.png" give "katkit3/hat.png".
  return std::string(PREFIX) + std::to_string(pNumber) + "/" + std::string(pEntry);
}

// A picture added under a name already in use replaces the earlier one.
void KatKitSprites::add(const std::string& pName, engine::render::SpritePtr pSprite) { table()[pName] = std::move(pSprite); }

engine::render::SpritePtr KatKitSprites::find(std::string_view pName) {
  // Names without the prefix are answered without a search.
  if (pName.substr(0, PREFIX.size()) != PREFIX) return nullptr;
  auto it = table().find(pName);
  return it != table().end() ? it->second : nullptr;
}

void KatKitSprites::clear() { table().clear(); }

}  // namespace game
