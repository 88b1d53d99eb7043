// Reads the documents as the game does (through the catalogue manager) and writes each group's
// catalogue as its pack, replacing the old file in one rename.
#include "tools/levels/GroupPacks.h"

#include "engine/io/FileOps.h"
#include "engine/io/Resources.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LevelPack.h"

namespace levels {

// Rebuilds the pack files from the level documents in one folder and reports the outcome for each
// group. The folder is checked by name first, then its parent becomes the resource root from which
// the catalogue loads. Nothing is written until loading has produced basic paintings.
GroupPackReport writeGroupPacks(const std::filesystem::path& levelsFolder) {
  GroupPackReport report;
  const std::filesystem::path folder = std::filesystem::absolute(levelsFolder).lexically_normal();
  // A trailing separator leaves the filename empty: for "assets/levels/" the name comes from the
  // parent path, and the root below then lies two steps up instead of one.
  const std::filesystem::path name = folder.has_filename() ? folder.filename() : folder.parent_path().filename();
  if (name != "levels") {
    report.ok = false;
    report.problems.push_back(levelsFolder.string() + " is not an assets folder's \"levels\" folder");
    return report;
  }
  const engine::Resources assets(name == folder.filename() ? folder.parent_path() : folder.parent_path().parent_path());
  game::CatalogueManager catalogue;
  catalogue.loadLevelDocuments(assets);
  // Stopping here keeps an empty load from overwriting existing packs.
  if (catalogue.defaultBasicPaintingSO->GetNumberOfPainting() == 0) {
    report.ok = false;
    report.problems.push_back("no basic paintings in " + levelsFolder.string());
    return report;
  }
  for (int g = 0; g < game::PAINTING_GROUP_COUNT; ++g) {
    const std::string relative(game::CatalogueManager::LEVEL_PACK_PATHS[g]);
    const game::PaintingsSO& so = *catalogue.defaultCatalogue(static_cast<game::PAINTING_GROUP>(g));
    const std::vector<std::uint8_t> bytes = game::encodeLevelPack(so);
    const std::string path = (assets.root() / relative).string();
    // A failed write marks the report but does not stop the loop, so later groups are still
    // attempted.
    if (!engine::writeFileAtomic(engine::realFileOps(), path, bytes.data(), bytes.size())) {
      report.ok = false;
      report.problems.push_back("cannot write " + path);
      continue;
    }
    report.written.push_back(relative + ": " + std::to_string(so.GetNumberOfPainting()) + " paintings, " +
                             std::to_string(so.GetNumberOfLevel()) + " levels");
  }
  return report;
}

}  // namespace levels
