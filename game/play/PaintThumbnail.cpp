// Painting thumbnails: the mosaic and single-level drawings, the touch cells over them and the
// blink that shows which levels can be played.
#include "game/play/PaintThumbnail.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFactory.h"
#include "game/play/PaintThumbnailTheme.h"
#include "game/progress/IPlayerInfo.h"
#include "game/puzzle/SlotString.h"
#include "game/screens/PlayScreensHooks.h"
#include "game/sound/SoundElement.h"

namespace game {

namespace {

using engine::render::Texture;
using EColor = engine::Color;
using Rgba = std::array<std::uint8_t, 4>;

// The array order r, g, b, a is the byte order that both builders copy into the texture's pixel
// buffer, four bytes to a pixel.
Rgba toRgba(EColor c) {
  return {engine::render::toByte(c.r), engine::render::toByte(c.g), engine::render::toByte(c.b),
          engine::render::toByte(c.a)};
}
Rgba toRgba(const game::Color& c) { return toRgba(EColor(c.r, c.g, c.b, c.a)); }

// The light checkerboard of cells without a known colour.
constexpr Rgba CHECK_LIGHT = {255, 255, 255, 255};
constexpr Rgba CHECK_DARK = {230, 230, 230, 255};  // 0.9 grey

// A texture of exactly this size, reusing the given one when it fits.
std::shared_ptr<Texture> textureOfSize(int pWidth, int pHeight, std::shared_ptr<Texture> pReuse) {
  // The clamp means the texture can come back smaller than asked for, so callers bound their
  // writes by its real width and height, not by the size they computed.
  pWidth = std::clamp(pWidth, 1, Texture::MAX_SIDE);
  pHeight = std::clamp(pHeight, 1, Texture::MAX_SIDE);
  // A reused texture is the same object with its old pixels still in it; only a newly created one
  // starts white.
  if (pReuse && pReuse->width() == pWidth && pReuse->height() == pHeight) return pReuse;
  return Texture::create(pWidth, pHeight, EColor::white());
}

// Lines of a level from its slot string and columns (0 when the columns are unusable).
int linesOf(const LevelStructClass& pLevel) {
  const int cols = pLevel.numberOfColumns;
  // Integer division drops an incomplete last line: 23 characters over 5 columns give 4 lines.
  return cols > 0 ? static_cast<int>(pLevel.slots.size()) / cols : 0;
}

// Marks all rows because the builders write through the raw pixel pointer. Point filtering keeps
// the cell edges sharp when the small picture is stretched.
void publish(Texture& pTexture) {
  pTexture.markDirtyRows(0, pTexture.height() - 1);
  pTexture.filterMode = engine::render::FilterMode::Point;
  pTexture.apply();
}

}  // namespace

// Lays the levels out row by row, with the first level's size as the tile size. Six 10 by 10
// levels in 3 mosaic columns give a 30 by 20 texture; level index 4 falls in r = 1, m = 1, so its
// pixels start at x = 10, row 10.
std::shared_ptr<Texture> PaintThumbnail::buildMosaic(const MosaicSource& pSource, std::shared_ptr<Texture> pReuse) {
  const PaintingStructClass* painting = pSource.painting;
  // Without a usable first level there is no tile size, so the result is a single white pixel. The
  // caller still gets a valid texture, never null.
  if (painting == nullptr || painting->levelsStruct.empty() || painting->levelsStruct.front().numberOfColumns <= 0) {
    engine::logWarning("thumbnail of a painting without a usable first level");
    auto empty = textureOfSize(1, 1, std::move(pReuse));
    empty->setPixel(0, 0, EColor::white());
    publish(*empty);
    return empty;
  }
  const LevelStructClass& first = painting->levelsStruct.front();
  const int cols0 = first.numberOfColumns;
  const int lines0 = std::max(1, linesOf(first));
  const int levelCount = static_cast<int>(painting->levelsStruct.size());
  const int mosaicColumns = std::max(1, painting->numberOfColumn);
  // At least one row is kept when there are fewer levels than columns: 2 levels in 3 columns
  // divide to 0 and become 1, and the check on k then stops before the third tile.
  const int mosaicRows = std::max(1, levelCount / mosaicColumns);
  auto texture = textureOfSize(mosaicColumns * cols0, mosaicRows * lines0, std::move(pReuse));
  const int width = texture->width();
  const int height = texture->height();
  std::uint8_t* pixels = texture->workingPixels();
  const Rgba frame = toRgba(pSource.completionColor);

  // Shared by all levels and not cleared between them. Entries from paletteSize upward may hold an
  // earlier level's colours, so an index must be checked against paletteSize before it is used.
  std::array<Rgba, 9> palette{};
  for (int r = 0; r < mosaicRows; ++r) {
    for (int m = 0; m < mosaicColumns; ++m) {
      const int k = r * mosaicColumns + m;
      if (k >= levelCount) break;
      const LevelStructClass& level = painting->levelsStruct[static_cast<std::size_t>(k)];
      // The continue record is matched on the level id itself, while the catalogue is asked with
      // id - 1. The suspended level reads its digits from the saved grid instead of its solution.
      const bool suspended = pSource.isContinueLevel && level.id == pSource.continueLevelId;
      const std::string_view grid = suspended ? pSource.continueSlots : std::string_view(level.slots);
      const bool done = pSource.catalogue != nullptr && pSource.catalogue->hasFinishThisLevel(level.id - 1);
      // A level that is neither done nor suspended stays a checkerboard, so the picture does not
      // give away its solution.
      const bool coloured = done || suspended;
      const int cols = level.numberOfColumns;
      const int lines = linesOf(level);
      // Capped at the size of the palette array; colours past the ninth are not loaded, and cells
      // that use them fall back to the checkerboard.
      const int paletteSize = std::min(static_cast<int>(level.colors.size()), 9);
      for (int i = 0; i < paletteSize; ++i) palette[static_cast<std::size_t>(i)] = toRgba(level.colors[static_cast<std::size_t>(i)]);

      for (int l = 0; l < lines; ++l) {
        // Row index from the top of the texture: y = height - 1 - r * lines0 - l counted upward.
        const int row = r * lines0 + l;
        // Rows are written through a raw pointer, so a level taller than the first one, or a
        // texture cut by the size clamp, must not run past the buffer.
        if (row < 0 || row >= height) continue;
        std::uint8_t* line = pixels + static_cast<std::size_t>(row) * width * 4;
        for (int col = 0; col < cols; ++col) {
          const int x = col + cols0 * m;
          // Without this stop, a column past the right edge would land at the start of the next
          // pixel row.
          if (x >= width) break;
          const std::size_t at = static_cast<std::size_t>(l) * cols + col;
          // A missing or foreign character reads as an empty cell, so a damaged saved grid draws
          // as checkerboard instead of garbage.
          int index = COLOR_EMPTY_INTEGER_FOR_SAVE;
          if (at < grid.size() && grid[at] >= '0' && grid[at] <= '9') index = grid[at] - '0';
          Rgba c;
          // The frame replaces the outermost cells of the suspended level whatever they hold: in a
          // 10 by 10 level 36 cells take the frame colour and the inner 8 by 8 show the saved
          // grid.
          if (suspended && (l == 0 || l == lines - 1 || col == 0 || col == cols - 1)) {
            c = frame;
          } else if (coloured && index != COLOR_EMPTY_INTEGER_FOR_SAVE && index < paletteSize) {
            c = palette[static_cast<std::size_t>(index)];
          } else {
            c = ((col + r + l) % 2 == 1) ? CHECK_DARK : CHECK_LIGHT;
          }
          std::copy(c.begin(), c.end(), line + static_cast<std::size_t>(x) * 4);
        }
      }
    }
  }
  publish(*texture);
  return texture;
}

// Draws the level's own slots in full, whether or not it has been done. An index outside the
// level's colours is drawn plain white, without the checkerboard.
std::shared_ptr<Texture> PaintThumbnail::buildLevel(const LevelStructClass& pLevel, std::shared_ptr<Texture> pReuse) {
  const int cols = std::max<int>(1, pLevel.numberOfColumns);
  const int lines = std::max(1, linesOf(pLevel));
  auto texture = textureOfSize(cols, lines, std::move(pReuse));
  std::uint8_t* pixels = texture->workingPixels();
  const int paletteSize = static_cast<int>(pLevel.colors.size());
  // Loops over the texture's real size rather than cols and lines, so a clamped texture is not
  // overrun.
  for (int l = 0; l < texture->height(); ++l) {
    for (int col = 0; col < texture->width(); ++col) {
      const int index = pLevel.getSlot(l, col);
      Rgba c = CHECK_LIGHT;
      if (index >= 0 && index < paletteSize) c = toRgba(pLevel.colors[static_cast<std::size_t>(index)]);
      std::copy(c.begin(), c.end(), pixels + (static_cast<std::size_t>(l) * texture->width() + col) * 4);
    }
  }
  publish(*texture);
  return texture;
}

// Takes line before column, while setPixel takes x first, hence the swap. It does not call apply,
// unlike the builders, which end with publish.
void PaintThumbnail::colorThisPixel(int pLine, int pColumn, engine::Color pColor, Texture& pTexture) {
  pTexture.setPixel(pColumn, pLine, pColor);
}

// Reads the current catalogue and the profile to decide which grid the suspended level shows, then
// hands over to the full overload with touch cells switched on.
void PaintThumbnail::drawTexture(const PaintingStructClass& pPaintingStruct, int pLevelIdToReveal) {
  PaintingsSO* current = IPlayScreens::get().currentCatalogue();
  const IPlayerInfo* profile = IPlayerInfo::instance;
  if (profile != nullptr && current != nullptr) {
    // The painting group is compared as well as the painting id, so a painting with the same id in
    // another catalogue is not taken for the suspended one.
    const ContinueLevelRecord& record = profile->getContinueLevel();
    if (record.HasAContinueLevel() && record.continueLevelPaintingGroup == static_cast<int>(current->paintingGroup) &&
        record.continuePaintingId == pPaintingStruct.id) {
      drawTexture(pPaintingStruct, current, true, record.continueLevelId, true, record.continueLevelSlots,
                  pLevelIdToReveal);
      return;
    }
  }
  drawTexture(pPaintingStruct, current, false, -1, true, std::string(), pLevelIdToReveal);
}

// Draws the picture first, then rebuilds the touch cells from nothing, so that cell k always
// stands for level k of this painting.
void PaintThumbnail::drawTexture(const PaintingStructClass& pPaintingStruct, const PaintingsSO* pPaintingsSO,
                                 bool pIsContinueLevel, int pContinueLevelId, bool pGenerateButtons,
                                 const std::string& pContineSlotsLevel, int pLevelIndexToReveal) {
  MosaicSource source;
  source.painting = &pPaintingStruct;
  source.catalogue = pPaintingsSO;
  source.isContinueLevel = pIsContinueLevel;
  source.continueLevelId = pContinueLevelId;
  // Only a view of the caller's string. That is enough because buildMosaic reads it during this
  // call and the source is dropped on return.
  source.continueSlots = pContineSlotsLevel;
  source.completionColor = PaintThumbnailTheme::current().completionColor;
  // The current texture is offered for reuse, so a redraw at the same size changes it in place.
  show(buildMosaic(source, texture2D));

  // Runs before the early return below, so a drawing without buttons also loses the cells of the
  // previous one.
  RemoveCellObjects();
  const int mosaicColumns = std::max(1, pPaintingStruct.numberOfColumn);
  if (engine::GameObject* grid = gridLayoutGroup.get()) {
    if (auto* layout = grid->getComponent<engine::ui::GridLayoutGroup>()) {
      layout->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
      // The same column count as in buildMosaic, so that the cells wrap where the tiles do.
      layout->constraintCount = mosaicColumns;
    }
  }
  if (!pGenerateButtons) return;
  const int levelCount = static_cast<int>(pPaintingStruct.levelsStruct.size());
  for (int k = 0; k < levelCount; ++k) {
    const LevelStructClass& level = pPaintingStruct.levelsStruct[static_cast<std::size_t>(k)];
    const bool done = pPaintingsSO != nullptr && pPaintingsSO->hasFinishThisLevel(level.id - 1);
    // The reveal compares level ids, although the last parameter is named as an index. A painting
    // with a single level gets a black cell even when that level is not done.
    createCell(k, done || levelCount < 2, level.id == pLevelIndexToReveal);
  }
}

// Only the picture changes here; touch cells from an earlier painting are neither removed nor
// rebuilt.
void PaintThumbnail::drawTexture(const LevelStructClass& pLevelStruct) { show(buildLevel(pLevelStruct, texture2D)); }

// Needs a non-null texture, which both builders guarantee. Sizes are read back from the texture
// because it may have been clamped.
void PaintThumbnail::show(std::shared_ptr<Texture> pTexture) {
  texture2D = std::move(pTexture);
  numberOfColumns = texture2D->width();
  numberOfLines = texture2D->height();
  if (engine::ui::Image* image = paintedImage.get()) {
    // A new sprite every drawing: the texture may have changed size.
    image->sprite = engine::render::Sprite::whole(texture2D);
    image->preserveAspect = true;
  }
}

// Adds one fully transparent cell with a button. Black or white makes no visible difference while
// alpha is 0.
void PaintThumbnail::createCell(int pIndex, bool pBlack, bool pReveal) {
  engine::GameObject* grid = gridLayoutGroup.get();
  if (grid == nullptr) return;
  engine::GameObject* cell = grid->createChild("Cell" + std::to_string(pIndex));
  const float v = pBlack ? 0.0f : 1.0f;
  engine::ui::Image* image = engine::ui::addImage(*cell, nullptr, EColor(v, v, v, 0.0f));
  // Cells created after setCellsTakeTouches follow the mode already chosen.
  image->raycastTarget = cellsTakeTouches_;
  auto* button = cell->addComponent<engine::ui::Button>();
  addClickSound(*cell);
  button->pressedScale = 1.0f;
  // The cell's own colour carries its state; the press tint would show on transparent cells.
  button->colors.pressed = EColor::white();
  // The listener holds a checked reference rather than a bare this, so a press after the thumbnail
  // is gone does nothing.
  engine::Ref<PaintThumbnail> self(this);
  button->onClick.addListener([self, pIndex] {
    PaintThumbnail* thumbnail = self.get();
    if (thumbnail != nullptr && thumbnail->onCellPressed) thumbnail->onCellPressed(pIndex);
  });
  // The fade starts from opaque white and needs an odd loop count: passes 1, 3 and 5 run towards
  // alpha 0, so an even count would leave the cell white. It lasts 0.25 s of delay plus 5 times
  // 0.25 s.
  if (pReveal) {
    image->color = EColor::white();
    engine::Ref<engine::ui::Image> img(image);
    auto get = [img] { return img ? img->color : EColor::clear(); };
    auto set = [img](EColor c) {
      if (img) img->color = c;
    };
    // Five fades back and forth, ending transparent.
    engine::tween::fade(get, set, 0.0f, 0.25).setDelay(0.25).setLoops(5, engine::LoopType::Yoyo).setTarget(image);
  }
  // Cells are appended in level order, and the highlight methods rely on that to pair cell k with
  // level k.
  listToRemove.emplace_back(cell);
}

// Keeps touches on one layer at a time: either the cells receive them or the holder's image and
// button do. The flag is stored for cells created later.
void PaintThumbnail::setCellsTakeTouches(bool pTake) {
  cellsTakeTouches_ = pTake;
  for (engine::GameObject* cell : cells())
    if (auto* image = cell->getComponent<engine::ui::Image>()) image->raycastTarget = pTake;
  if (engine::GameObject* grid = gridLayoutGroup.get()) {
    if (auto* image = grid->getComponent<engine::ui::Image>()) image->raycastTarget = !pTake;
    if (auto* button = grid->getComponent<engine::ui::Button>()) button->setEnabled(!pTake);
  }
}

std::vector<engine::GameObject*> PaintThumbnail::cells() const {
  std::vector<engine::GameObject*> out;
  for (const auto& c : listToRemove) {
    // Leaves out objects already marked destroyed even if their reference still resolves.
    if (engine::GameObject* o = c.get(); o != nullptr && !o->isDestroyed()) out.push_back(o);
  }
  return out;
}

void PaintThumbnail::RemoveCellObjects() {
  for (auto& c : listToRemove) {
    if (engine::GameObject* o = c.get()) {
      // Tweens are stopped before the object is destroyed. Both targets are needed: colour tweens
      // are registered on the image, while the punch scale acts on the cell.
      if (auto* image = o->getComponent<engine::ui::Image>()) engine::tween::kill(image);
      engine::tween::kill(o);
      o->destroy();
    }
  }
  listToRemove.clear();
  stopSequences();
}

void PaintThumbnail::stopSequences() {
  // Clearing the list only drops the handles, so each sequence is killed first.
  for (auto& s : listOfSequence) s.kill();
  listOfSequence.clear();
}

void PaintThumbnail::Display(bool pValue) {
  if (engine::ui::Image* image = paintedImage.get()) image->gameObject().setActive(pValue);
}

// Runs a wave over the cells in level order. Done levels flash once and turn transparent again;
// the others get the panel sprite and stay opaque white until HideSelectedPainting.
void PaintThumbnail::DisplaySelectedPainting(const PaintingsSO* pPaintingsSO, const PaintingStructClass& pPaintingStruct) {
  stopSequences();
  const std::vector<engine::GameObject*> touch = cells();
  const EColor button = PaintThumbnailTheme::current().buttonColor;
  // The smaller count guards both lists, for instance when the painting was drawn without touch
  // cells.
  const int count = std::min(static_cast<int>(touch.size()), static_cast<int>(pPaintingStruct.levelsStruct.size()));
  for (int k = 0; k < count; ++k) {
    engine::GameObject* cell = touch[static_cast<std::size_t>(k)];
    auto* image = cell->getComponent<engine::ui::Image>();
    if (image == nullptr) continue;
    const LevelStructClass& level = pPaintingStruct.levelsStruct[static_cast<std::size_t>(k)];
    const bool done = pPaintingsSO != nullptr && pPaintingsSO->hasFinishThisLevel(level.id - 1);
    // Each cell starts 0.1 s after the one before: cell 0 at 0.2 s, cell 1 at 0.3 s, cell 4 at 0.6
    // s.
    const double t = (k + 1) * 0.1 + 0.1;
    engine::Ref<engine::ui::Image> img(image);
    auto get = [img] { return img ? img->color : EColor::clear(); };
    auto set = [img](EColor c) {
      if (img) img->color = c;
    };
    // Stops a reveal fade that may still be running from createCell; otherwise two tweens would
    // write the same colour.
    engine::tween::kill(image);
    engine::Sequence seq = engine::tween::sequence();
    seq.setTarget(image);
    if (done) {
      image->color = EColor::white().withAlpha(0.0f);
      seq.appendInterval(t)
          .append(engine::tween::color(get, set, EColor::white(), 0.1))
          .append(engine::tween::color(get, set, EColor::white().withAlpha(0.0f), 0.1));
    } else {
      image->sprite = cliquablePanelSprite;
      image->type = engine::ui::Image::Type::Sliced;
      image->color = EColor::white();
      // A punch cut short by an earlier stop can leave the cell off its normal scale, so the new
      // one starts from 1.
      cell->transform().localScale = {1, 1};
      seq.appendInterval(t)
          .append(engine::tween::color(get, set, button, 0.1))
          .append(engine::tween::color(get, set, EColor::white(), 0.1));
      // Inserted at t rather than appended, so the punch begins together with the colour change
      // and ends 0.1 s after it.
      seq.insert(t, engine::tween::punchScale(cell, {0.1f, 0.1f}, 0.3));
    }
    // Kept so that the next highlight, hide or cell removal can stop it.
    listOfSequence.push_back(seq);
  }
}

// Undoes the highlight at once, without animation: running effects are stopped, then scale, colour
// and sprite are put back. The cells remain and can be highlighted again.
void PaintThumbnail::HideSelectedPainting(const PaintingsSO* pPaintingsSO, const PaintingStructClass& pPaintingStruct) {
  stopSequences();
  const std::vector<engine::GameObject*> touch = cells();
  const int count = std::min(static_cast<int>(touch.size()), static_cast<int>(pPaintingStruct.levelsStruct.size()));
  for (int k = 0; k < count; ++k) {
    engine::GameObject* cell = touch[static_cast<std::size_t>(k)];
    // Killed before the scale is reset, or a running punch could overwrite the value on its next
    // step.
    engine::tween::kill(cell);
    cell->transform().localScale = {1, 1};
    auto* image = cell->getComponent<engine::ui::Image>();
    if (image == nullptr) continue;
    engine::tween::kill(image);
    image->color = EColor::white().withAlpha(0.0f);
    const LevelStructClass& level = pPaintingStruct.levelsStruct[static_cast<std::size_t>(k)];
    const bool done = pPaintingsSO != nullptr && pPaintingsSO->hasFinishThisLevel(level.id - 1);
    // Only levels not done were given the panel sprite by the highlight, so only those need it
    // removed.
    if (!done) image->sprite = nullptr;
  }
}

}  // namespace game
