// Small catalogues built in code and a host that stands in for the profile and the screens.
#pragma once

#include <string>
#include <vector>

#include "game/catalogue/CatalogueHost.h"
#include "game/catalogue/PaintingsSO.h"

namespace gridora_test {

// Supplies catalogue tests with paintings made in memory and with a host that records what the
// catalogue code asks of it. The builders produce uniform levels whose ids follow from their
// arguments, so expected values can be worked out by hand. A test points FakeHost at its
// catalogues, installs it through ScopedHost, runs the code, and then reads the records, chests
// and achievement feeds. Nothing here owns the catalogues or the host it points to.
inline game::LevelStructClass makeLevel(int pId, int pLines, int pColumns) {
  game::LevelStructClass level;
  level.id = pId;
  level.colors = {game::Color::white(), {0.0f, 0.0f, 0.0f, 1.0f}};
  level.numberOfColumns = static_cast<std::int16_t>(pColumns);
  level.slots = std::string(static_cast<std::size_t>(pLines * pColumns), '1');
  return level;
}

// 7 difficulties x 5 galleries x 20 one-level 10 x 10 paintings.
inline game::PaintingsSO makeBasicCatalogue() {
  game::PaintingsSO so;
  so.paintingGroup = game::PAINTING_GROUP::BASIC_PAINTING;
  so.numberOfPaintingPerGallery = 20;
  so.numberOfDifficulties = 7;
  so.numberOfGalleries = 35;
  // 7 x 5 gives 35 galleries and 35 x 20 gives 700 paintings. With one level each, a level's id
  // equals its painting's id.
  for (int id = 1; id <= 700; ++id) so.AddPainting(id, {makeLevel(id, 10, 10)}, 1);
  return so;
}

// One painting of pTiles levels of one shape, level ids from pFirstLevel.
inline game::PaintingStructClass makePainting(int pId, int pTiles, int pLines, int pColumns, int pFirstLevel) {
  game::PaintingStructClass p;
  p.id = pId;
  p.numberOfColumn = 3;
  // Level ids run on without gaps: 40 tiles from level 81 get the ids 81 to 120.
  for (int k = 0; k < pTiles; ++k) p.levelsStruct.push_back(makeLevel(pFirstLevel + k, pLines, pColumns));
  return p;
}

struct ChestGrant {
  int kind;
  int quantity;
  std::string title;
};

class FakeHost : public game::CatalogueHost {
 public:
  // One record for each painting group, indexed by the group's number in the same way as device.
  std::vector<game::PaintingSaveData> records = std::vector<game::PaintingSaveData>(4);
  game::PaintingsSO* shown = nullptr;
  game::PaintingsSO* device[4] = {nullptr, nullptr, nullptr, nullptr};
  std::vector<ChestGrant> chests;
  int achievements[18] = {};
  std::vector<std::pair<game::ACHIEVEMENTS, int>> feeds;

  std::vector<game::PaintingSaveData>* paintingsData() override { return &records; }
  game::PaintingsSO* shownCatalogue() override { return shown; }
  game::PaintingsSO* deviceCatalogue(game::PAINTING_GROUP g) override { return device[static_cast<int>(g)]; }
  void addChest(int k, int q, const std::string& t) override { chests.push_back({k, q, t}); }
  int achievementValue(game::ACHIEVEMENTS id) override { return achievements[static_cast<int>(id)]; }
  void checkAndReplaceAchievement(game::ACHIEVEMENTS id, int v, bool) override {
    // Each call is logged, even one that changes nothing, while the stored value only rises.
    // Feeding 5 and then 3 leaves two entries in feeds and a value of 5.
    feeds.emplace_back(id, v);
    int& a = achievements[static_cast<int>(id)];
    if (v > a) a = v;
  }

  game::PaintingSaveData& record(game::PAINTING_GROUP g) { return records[static_cast<std::size_t>(g)]; }
};

// Installs a host for one test and removes it afterwards.
struct ScopedHost {
  // The host is not owned and must outlive this object. Scopes do not nest: the destructor sets
  // the host to null and does not bring back an earlier one.
  explicit ScopedHost(game::CatalogueHost* h) { game::setCatalogueHost(h); }
  ~ScopedHost() { game::setCatalogueHost(nullptr); }
};

}  // namespace gridora_test
