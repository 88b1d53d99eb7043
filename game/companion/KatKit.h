// A cat kit: the record carried by a downloaded kit container (a cat, hat, collar, box, theme
// and glasses sold together, the stand's pictures, the kit theme's colours and the kit's texts),
// and the reader that turns a checked container into one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/catalogue/TextDataSO.h"
#include "game/companion/CustomisationSO.h"
#include "game/companion/ThemesSO.h"

namespace game {

struct KatKitBundle;

struct KatKit {
  // The kit's number on the server ("katkit" + number); not part of the asset.
  int number = 0;
  std::string name;
  std::shared_ptr<CatClass> Cat;
  std::shared_ptr<CommonItemClass> Hat, Collar, Box, Theme, Glasses;
  std::int32_t price = 5000;
  // Pictures of the stand (names of kit pictures; empty when the kit has none).
  std::string corner, frame;
  ThemeStruct themeStruct;
  // Text rows for the kit's name, description and date limit and for its pieces' names.
  std::vector<LanguageStructClass> texts;
  // Every picture of the container, decoded, under the name the records use.
  std::vector<std::pair<std::string, engine::render::SpritePtr>> pictures;

  // The five pieces other than the cat, in the order the kit loader installs them.
  std::vector<CommonItemClass*> nonCatPieces() const { return {Box.get(), Collar.get(), Hat.get(), Theme.get(), Glasses.get()}; }
  // Makes the pictures known to the item pictures' lookup (KatKitSprites).
  void registerPictures() const;
};

struct KatKitLimits {
  static constexpr int MAX_PICTURE_SIDE = 1024;
  static constexpr std::int32_t MAX_PRICE = 1000000;
  static constexpr std::size_t MAX_NAME_BYTES = 64;
  static constexpr std::size_t MAX_TEXT_ROWS = 16;
  static constexpr std::size_t MAX_TEXT_BYTES = 1024;
};

// A text key or item name a kit may use: 1 to 64 letters, digits and underscores.
bool isKatKitName(std::string_view pName);

// Reads the kit asset of kit pNumber from a checked container: the JSON record, every piece in
// the item table's schema, every picture reference (an entry of the same container), the texts,
// and every picture of the container decoded (PNG, at most MAX_PICTURE_SIDE on a side). Null
// with the reason when anything is wrong, or when the container has no asset for pNumber
// (pNoAsset true then).
std::shared_ptr<KatKit> loadKatKitAsset(const KatKitBundle& pBundle, int pNumber, std::string& pError, bool* pNoAsset = nullptr);

}  // namespace game
