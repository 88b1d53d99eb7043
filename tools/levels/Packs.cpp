// Grouping of documents into packs by painting ids, and writing of the pack bodies.
#include "tools/levels/Packs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game/catalogue/LevelDocument.h"
#include "game/catalogue/WebPack.h"
#include "tools/levels/Catalogue.h"

namespace levels {
namespace fs = std::filesystem;

// Checks the catalogue's level documents and joins them into packs of fixed size. writePacks sorts
// the indexed paintings by group and id, walks each group's id ranges, gathers the document texts
// of a range and writes them under the name packFileName gives. Problems collect in one report
// while the run goes on, so a bad document holds back its own pack and not the others. A group
// name not matched here falls through to the week folder.
std::string packFileName(const std::string& pGroup, int pNumber) {
  // The server's content folder layout: packs/<kind>/<number>.txt.
  const std::string kind = pGroup == "basic" ? "gallery" : pGroup == "years" ? "year" : pGroup == "fresco" ? "fresco" : "week";
  return "packs/" + kind + "/" + std::to_string(pNumber) + ".txt";
}

PackReport writePacks(const std::string& pLevelsDir, const std::string& pOutDir) {
  PackReport report;
  std::vector<IndexedPainting> paintings;
  std::string error;
  // An unreadable index ends the run before the output folder is created.
  if (!readCatalogueIndex(pLevelsDir, paintings, &error)) {
    report.ok = false;
    report.problems.push_back(error);
    return report;
  }
  // The inner map keeps ids in ascending order, and a repeated id within a group keeps the later
  // painting. The pointers lead into paintings, which must not change from here on.
  std::map<std::string, std::map<int, const IndexedPainting*>> byGroup;
  for (const IndexedPainting& p : paintings) byGroup[p.group][p.id] = &p;

  auto documentsOf = [&](const IndexedPainting& p, std::vector<std::string>& docs) {
    for (const std::string& file : p.files) {
      std::ifstream in(fs::path(pLevelsDir) / file, std::ios::binary);
      std::ostringstream ss;
      ss << in.rdbuf();
      const std::string text = ss.str();
      const game::LevelDocumentResult read = game::readLevelDocument(text, 1);
      // Parsing serves only as a check: the pack gets the text as read. A rejected document is
      // left out of docs, so emit's count falls short.
      if (!in || !read.ok || read.level.colors.empty()) {
        report.ok = false;
        report.problems.push_back("unreadable document " + file);
        continue;
      }
      docs.push_back(text);
    }
  };
  fs::create_directories(pOutDir);
  auto emit = [&](const std::string& group, int number, const std::vector<std::string>& docs, std::size_t expected) {
    // A year needs 52 x 9 = 468 documents; a part-filled range is reported, not written.
    if (docs.size() != expected) {
      report.ok = false;
      report.problems.push_back(packFileName(group, number) + ": " + std::to_string(docs.size()) + " documents, " +
                                std::to_string(expected) + " expected");
      return;
    }
    const std::string name = packFileName(group, number);
    const fs::path target = fs::path(pOutDir) / name;
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << game::joinWebPack(docs);
    if (!out) {
      report.ok = false;
      report.problems.push_back("cannot write " + target.string());
      return;
    }
    report.written.push_back(name);
  };
  // Packs hold consecutive paintings: a gallery of 20 basic paintings, a year of 52 paintings of
  // 9 levels, one fresco of 40 levels, one week of 9 levels.
  struct Shape {
    const char* group;
    int paintingsPerPack;
    std::size_t levelsPerPainting;
  };
  for (const Shape& shape : {Shape{"basic", PAINTINGS_PER_GALLERY, 1}, Shape{"years", WEEKS_PER_YEAR, 9},
                             Shape{"fresco", 1, 40}, Shape{"weekly", 1, 9}}) {
    const auto& group = byGroup[shape.group];
    if (group.empty()) continue;
    const int last = group.rbegin()->first;
    // With a last id of 45 and 20 paintings a pack, the offsets 0, 20 and 40 lie below 45, so
    // packs 1 to 3 are visited and pack 3 covers ids 41 to 60.
    for (int pack = 1; (pack - 1) * shape.paintingsPerPack < last; ++pack) {
      std::vector<std::string> docs;
      bool any = false;
      for (int id = (pack - 1) * shape.paintingsPerPack + 1; id <= pack * shape.paintingsPerPack; ++id) {
        const auto it = group.find(id);
        if (it == group.end()) continue;
        any = true;
        // The painting's documents are still gathered after this report.
        if (it->second->files.size() != shape.levelsPerPainting) {
          report.ok = false;
          report.problems.push_back(std::string(shape.group) + " painting " + std::to_string(id) + " has " +
                                    std::to_string(it->second->files.size()) + " levels");
        }
        documentsOf(*it->second, docs);
      }
      if (!any) continue;  // no painting in this pack's range (weeks not made yet): nothing to serve
      emit(shape.group, pack, docs, static_cast<std::size_t>(shape.paintingsPerPack) * shape.levelsPerPainting);
    }
  }
  return report;
}

}  // namespace levels
