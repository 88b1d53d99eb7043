// Drawing painting thumbnails: a 40-level fresco (100 x 40 pixels) from scratch and into a reused
// texture, with half of its levels done, and a 9-level year painting.
#include <benchmark/benchmark.h>

#include "game/catalogue/CatalogueHost.h"
#include "game/play/PaintThumbnail.h"

namespace {

// The fresco's progress record, as the profile would hold it.
class BenchHost : public game::CatalogueHost {
 public:
  std::vector<game::PaintingSaveData> records = std::vector<game::PaintingSaveData>(4);
  // Hands out the host's own vector, so the pointer is good only while the host lives.
  std::vector<game::PaintingSaveData>* paintingsData() override { return &records; }
  game::PaintingsSO* shownCatalogue() override { return nullptr; }
  game::PaintingsSO* deviceCatalogue(game::PAINTING_GROUP) override { return nullptr; }
  void addChest(int, int, const std::string&) override {}
  int achievementValue(game::ACHIEVEMENTS) override { return 0; }
  void checkAndReplaceAchievement(game::ACHIEVEMENTS, int, bool) override {}
};

// Builds a painting of pLevels levels, each pLines by pCols slots, laid out pColumns levels to a
// row.
game::PaintingStructClass painting(int pLevels, int pColumns, int pLines, int pCols) {
  game::PaintingStructClass p;
  p.id = 1;
  p.numberOfColumn = pColumns;
  for (int k = 0; k < pLevels; ++k) {
    game::LevelStructClass level;
    level.id = k + 1;
    for (int c = 0; c < 4; ++c) level.colors.push_back({c * 0.25f, 0.5f, 1.0f - c * 0.25f, 1.0f});
    level.numberOfColumns = static_cast<std::int16_t>(pCols);
    // Each slot is a digit from '0' to '3', matching the four colours above. Level 0 starts 0, 3,
    // 2, 1 and level 1 starts 1, 0, 3, 2, so neighbouring levels differ.
    for (int i = 0; i < pLines * pCols; ++i) level.slots += static_cast<char>('0' + (i * 7 + k) % 4);
    p.levelsStruct.push_back(level);
  }
  return p;
}

// Sets up the host, the catalogue and the progress first, so that the loop times only buildMosaic.
void drawMosaic(benchmark::State& state, int pLevels, int pColumns, bool pReuse) {
  BenchHost host;
  game::setCatalogueHost(&host);
  game::PaintingsSO catalogue;
  catalogue.paintingGroup = game::PAINTING_GROUP::FRESCO_PAINTING;
  catalogue.listOfPainting.push_back(painting(pLevels, pColumns, 10, 10));
  host.records[2].Init(pLevels, 1);
  // Every second level gets a time: 20 of 40 levels for the fresco, 5 of 9 for the year painting.
  for (int k = 0; k < pLevels; k += 2) host.records[2].SetLevelTime(k, 60);
  game::MosaicSource source;
  // Points into the vector, so listOfPainting must not grow after this.
  source.painting = &catalogue.listOfPainting[0];
  source.catalogue = &catalogue;
  std::shared_ptr<engine::render::Texture> texture;
  for (auto _ : state) {
    // With pReuse the first pass still gets null, as there is no earlier texture; later passes get
    // the one from the pass before.
    texture = game::PaintThumbnail::buildMosaic(source, pReuse ? texture : nullptr);
    benchmark::DoNotOptimize(texture->pixels());
  }
  // A level has 10 x 10 slots, so 40 levels count as 4,000 items per pass.
  state.SetItemsProcessed(state.iterations() * pLevels * 100);
  // The registered host is a local object, so the global pointer is cleared before it goes out of
  // scope.
  game::setCatalogueHost(nullptr);
}

void BM_FrescoThumbnail(benchmark::State& state) { drawMosaic(state, 40, 10, false); }
void BM_FrescoThumbnailReusedTexture(benchmark::State& state) { drawMosaic(state, 40, 10, true); }
void BM_YearThumbnail(benchmark::State& state) { drawMosaic(state, 9, 3, false); }

BENCHMARK(BM_FrescoThumbnail);
BENCHMARK(BM_FrescoThumbnailReusedTexture);
BENCHMARK(BM_YearThumbnail);

}  // namespace
