// One picture library over the assets folder.
#include "game/companion/CompanionArt.h"

#include "engine/io/Resources.h"
#include "engine/render/Images.h"
#include "game/companion/KatKitSprites.h"

namespace game {
namespace {

// The resources are only pointed at, while the picture library is owned here and replaced by
// setResources.
struct Library {
  const engine::Resources* resources = nullptr;
  std::unique_ptr<engine::render::PictureLibrary> pictures;
};

Library& library() {
  static Library l;
  return l;
}

}  // namespace

// Each call drops the previous library with its pictures. Null or invalid resources leave no
// library, and hasResources then answers false.
void CompanionArt::setResources(const engine::Resources* pResources) {
  Library& l = library();
  l.resources = pResources;
  l.pictures = pResources != nullptr && pResources->valid() ? std::make_unique<engine::render::PictureLibrary>(*pResources)
                                                            : nullptr;
}

bool CompanionArt::hasResources() { return library().pictures != nullptr; }

engine::render::SpritePtr CompanionArt::sprite(std::string_view pPath) {
  // Pictures of downloaded kits come first: their names never match a file of the build.
  if (auto kit = KatKitSprites::find(pPath)) return kit;
  Library& l = library();
  // This test comes after the kit lookup, so a kit's picture is still found when there is no
  // assets folder.
  if (!l.pictures || pPath.empty()) return nullptr;
  return l.pictures->sprite(pPath);
}

engine::render::SpritePtr CompanionArt::sliced(std::string_view pPath, float pBorder, float pPixelsPerUnit) {
  return bordered(pPath, {pBorder, pBorder, pBorder, pBorder}, pPixelsPerUnit);
}

// Unlike sprite(), this goes straight to the assets library and does not look among the kits.
// sliced() ends here too, with one border value for all four sides.
engine::render::SpritePtr CompanionArt::bordered(std::string_view pPath, engine::render::SpriteBorder pBorder,
                                                 float pPixelsPerUnit) {
  Library& l = library();
  if (!l.pictures || pPath.empty()) return nullptr;
  auto s = l.pictures->sprite(pPath, pBorder);
  if (s) s->pixelsPerUnit = pPixelsPerUnit;
  return s;
}

}  // namespace game
