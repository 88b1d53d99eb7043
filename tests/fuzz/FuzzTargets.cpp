// Fuzz entry functions. Each checks the invariants its reader promises and aborts when one
// breaks, so that the fuzzer reports it.
#include "tests/fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/save/SaveContainer.h"
#include "engine/save/SaveData.h"
#include "game/catalogue/LevelDocument.h"
#include "game/catalogue/LevelsSO.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/catalogue/TextDataSO.h"
#include "game/catalogue/WebPack.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveTypes.h"

namespace gridora_fuzz {
namespace {

// Runs raw bytes through the level document reader, the pack splitter and the save readers, and
// ends the process here as soon as a result breaks a rule. A return of 0 means the input was
// refused or everything read from it held up. The level and save entries use the first byte as a
// selector and accept an empty input at once, while the pack entry takes the whole input. Save
// input goes two ways, as one bare record and as a container of records, and both end in the same
// write and read-back comparison.
void check(bool pCondition, const char* pWhat) {
  if (pCondition) return;
  std::fprintf(stderr, "invariant broken: %s\n", pWhat);
  std::abort();
}

// Each entry holds one as a function-local static, so the echo is switched off on its first call
// and not again.
struct Quiet {
  Quiet() { engine::setLogEcho(false); }
};

// Built on first use and kept until the process ends, so the readers and writers here share one
// registry and registration happens once.
const engine::SaveTypes& types() {
  static const engine::SaveTypes* t = [] {
    auto* registry = new engine::SaveTypes();
    game::registerGameSaveTypes(*registry);
    return registry;
  }();
  return *t;
}

template <typename T>
void readAs(const std::uint8_t* pData, std::size_t pSize) {
  // T has to be a type that registerGameSaveTypes registers, because the lookup result is used
  // straight away.
  const engine::SaveTypeBase* type = types().find(typeid(T));
  T value{};
  engine::SaveReader reader(types(), pData, pSize);
  type->readAny(reader, &value);
  // Refusing the bytes is a valid outcome; only a record that was read without failure has to
  // survive the round trip.
  if (reader.failed()) return;
  // What was read writes and reads back to the same value.
  engine::SaveWriter writer(types());
  type->writeAny(writer, &value);
  check(writer.ok(), "a read record cannot be written");
  std::vector<std::uint8_t> bytes = writer.take();
  T again{};
  engine::SaveReader second(types(), bytes.data(), bytes.size());
  type->readAny(second, &again);
  check(!second.failed(), "a written record does not read back");
  engine::SaveWriter writer2(types());
  type->writeAny(writer2, &again);
  // Compares the two written forms, not the values, so T needs no equality operator. The fuzz
  // input itself is not compared, so it need not be in the form the writer produces.
  check(writer2.take() == bytes, "a record changes on its second round trip");
}

void readEveryType(const std::uint8_t* pData, std::size_t pSize, int pWhich) {
  // Both callers pass values from 0 up, so the remainder is 0 to 5; a selector of 13 gives 1,
  // LocalInfo. Changing the 6 changes which type a stored case selects, and the loop in
  // fuzzSaveFile has to change with it.
  switch (pWhich % 6) {
    case 0: readAs<game::PlayerInfo>(pData, pSize); break;
    case 1: readAs<game::LocalInfo>(pData, pSize); break;
    case 2: readAs<game::PaintingsSO>(pData, pSize); break;
    case 3: readAs<game::TextDataSO>(pData, pSize); break;
    case 4: readAs<game::PaintingSaveData>(pData, pSize); break;
    default: readAs<game::LevelStructClass>(pData, pSize); break;
  }
}

}  // namespace

int fuzzLevelDocument(const std::uint8_t* pData, std::size_t pSize) {
  static Quiet quiet;
  if (pSize == 0) return 0;
  // Only the lowest bit counts: 0 and 2 give false, 1 and 3 give true.
  const bool skipBom = (pData[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(pData + 1), pSize - 1);
  const game::LevelDocumentResult result = game::readLevelDocument(text, 7, skipBom);
  if (!result.ok) {
    check(result.level.slots.empty() && result.level.colors.empty(), "a refused document left a level");
    return 0;
  }
  const game::LevelStructClass& level = result.level;
  check(level.colors.size() <= 9, "more than nine colours");
  // The test for more than 0 columns guards the remainder. With 5 columns, 25 cells pass and 24
  // abort.
  if (level.numberOfColumns > 0) check(level.slots.size() % static_cast<std::size_t>(level.numberOfColumns) == 0, "ragged grid");
  // A cell is a digit that indexes the colours: with 3 colours '2' passes and '3' aborts. Without
  // colours the limit becomes 1, so only '0' is accepted.
  for (char c : level.slots) check(c >= '0' && c <= '8' && static_cast<std::size_t>(c - '0') < std::max<std::size_t>(1, level.colors.size()), "cell outside the palette");
  return 0;
}

int fuzzWebPack(const std::uint8_t* pData, std::size_t pSize) {
  static Quiet quiet;
  const std::string_view body(reinterpret_cast<const char*>(pData), pSize);
  const std::vector<std::string> documents = game::splitWebPack(body);
  check(documents.size() <= game::MAX_WEB_PACK_DOCUMENTS, "too many documents");
  for (const std::string& d : documents) {
    check(d.rfind(game::WEB_PACK_DECLARATION, 0) == 0, "a document without its declaration");
    // The search starts at 1 to step over the declaration that the document itself begins with.
    check(d.find(game::WEB_PACK_DECLARATION, 1) == std::string::npos, "a document holding a second declaration");
  }
  if (!documents.empty() && documents.size() < game::MAX_WEB_PACK_DOCUMENTS) {
    // Joining ends every document with a line break; otherwise the documents come back as they were.
    const std::vector<std::string> again = game::splitWebPack(game::joinWebPack(documents));
    check(again.size() == documents.size(), "join and split disagree on the count");
    for (std::size_t i = 0; i < again.size(); ++i)
      check(again[i] == documents[i] || again[i] == documents[i] + "\n", "join and split disagree on a document");
  }
  std::vector<game::LevelStructClass> levels;
  std::string why;
  if (game::LevelsSO::parsePack(body, 0, 64, 1, levels, why)) {
    // The 64 matches the limit given to parsePack: 3 documents must give 3 levels, and 100 could
    // give no more than 64.
    check(levels.size() == std::min<std::size_t>(64, documents.size()), "level count");
    for (const game::LevelStructClass& level : levels) check(level.boardProblem().empty(), "an unplayable level installed");
  }
  return 0;
}

int fuzzSaveFile(const std::uint8_t* pData, std::size_t pSize) {
  static Quiet quiet;
  if (pSize == 0) return 0;
  readEveryType(pData + 1, pSize - 1, pData[0]);
  std::vector<engine::SaveRecord> records;
  std::string why;
  // The container decoder gets the whole input, first byte included, so a real save file works as
  // a case unchanged; its first byte then also serves as the selector above.
  const std::vector<std::uint8_t> file(pData, pData + pSize);
  if (engine::decodeSaveContainer(file, records, why)) {
    for (const engine::SaveRecord& r : records)
      for (int which = 0; which < 6; ++which) readEveryType(r.payload.data(), r.payload.size(), which);
  }
  return 0;
}

}  // namespace gridora_fuzz
