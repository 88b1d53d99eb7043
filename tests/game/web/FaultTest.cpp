// Servers and answers that go wrong while a pack downloads: a connection closed in the middle
// of the body, a server that stops answering past the time-out, a server that is gone,
// truncated and short packs, a damaged document and megabytes of garbage. Each must leave the
// live catalogues, the progress records and the save files exactly as they were. The answers
// come from a raw-socket server, byte for byte as written here.
#include <cstdio>
#include <mutex>
#include <random>

#include "tests/engine/net/LoopbackServer.h"
#include "tests/game/web/WebFixture.h"

namespace gridora_web_test {
namespace {

using game::PAINTING_GROUP;

constexpr PAINTING_GROUP PACK_GROUPS[] = {PAINTING_GROUP::BASIC_PAINTING, PAINTING_GROUP::YEARS_PAINTING,
                                          PAINTING_GROUP::FRESCO_PAINTING};
constexpr const char* YEAR_PATH = "/gridora/get_year_paintings.php";
constexpr const char* FRESCO_PATH = "/gridora/get_fresco_painting.php";
constexpr const char* GALLERY_PATH = "/gridora/get_basic_gallery.php";

class FaultTest : public WebTest {
 protected:
  // What must not change.
  struct State {
    std::vector<game::PaintingsSO> catalogues;
    std::vector<game::PaintingSaveData> records;
    std::map<std::string, std::string> files;
  };

  // A stalled answer ends after one slow second.
  engine::WebSettings webSettings() const override {
    engine::WebSettings s = WebTest::webSettings();
    s.totalTimeout = std::chrono::milliseconds(1500);
    s.lowSpeedTime = std::chrono::seconds(1);
    return s;
  }

  void SetUp() override {
    WebTest::SetUp();
    for (const char* path : {YEAR_PATH, FRESCO_PATH, GALLERY_PATH})
      raw.on(path, [this, path](testnet::Connection& c) { c.send(testnet::LoopbackServer::response(200, body(path))); });
    saveEverything();
    buttonEvents.clear();
  }

  void startRaw() {
    raw.start();
    game::serverSettings().serverAddress = raw.url("");
  }

  void serve(const char* pPath, std::string pBody) {
    std::lock_guard lock(mutex);
    bodies[pPath] = std::move(pBody);
  }
  std::string body(const std::string& pPath) {
    std::lock_guard lock(mutex);
    return bodies[pPath];
  }

  State state() {
    State s;
    for (PAINTING_GROUP g : PACK_GROUPS) s.catalogues.push_back(live(g));
    s.records = profile().paintingsData;
    s.files = folderSnapshot(data);
    return s;
  }

  void expectUnchanged(const State& pBefore) {
    const State now = state();
    for (std::size_t i = 0; i < pBefore.catalogues.size(); ++i)
      EXPECT_TRUE(now.catalogues[i].sameContent(pBefore.catalogues[i])) << "group " << i;
    EXPECT_EQ(now.records, pBefore.records);
    EXPECT_EQ(now.files, pBefore.files);
    // The gallery buttons keep waiting: the download is tried again on the next start.
    for (const ButtonEvent& e : buttonEvents) EXPECT_TRUE(e.waiting);
  }

  // Imports gallery 36, year 4 and fresco 2 at once and waits for all three.
  void importOneOfEach() {
    const engine::RoutineHandle basic = catalogue->ImportBasicLevelFromWeb(36);
    const engine::RoutineHandle year = catalogue->ImportYearLevelFromWeb(4);
    const engine::RoutineHandle fresco = catalogue->ImportFrescosLevelFromWeb(2);
    ASSERT_TRUE(finish(*catalogue, basic));
    ASSERT_TRUE(finish(*catalogue, year));
    ASSERT_TRUE(finish(*catalogue, fresco));
  }

  testnet::LoopbackServer raw;
  std::mutex mutex;
  std::map<std::string, std::string> bodies;
};

TEST_F(FaultTest, SoundPacksFromTheSameServerInstall) {
  serve(YEAR_PATH, taggedPack(1000, 468));
  serve(FRESCO_PATH, taggedPack(300, 40));
  serve(GALLERY_PATH, taggedPack(100, 20));
  startRaw();
  importOneOfEach();
  EXPECT_EQ(live(PAINTING_GROUP::BASIC_PAINTING).GetNumberOfPainting(), 720);
  EXPECT_EQ(live(PAINTING_GROUP::YEARS_PAINTING).GetNumberOfPainting(), 208);
  EXPECT_EQ(live(PAINTING_GROUP::FRESCO_PAINTING).GetNumberOfPainting(), 2);
}

TEST_F(FaultTest, AConnectionClosedMidBodyOrAStalledServerChangesNothing) {
  const std::string year = taggedPack(1000, 468);
  const std::string gallery = taggedPack(100, 20);
  raw.on(YEAR_PATH, [&](testnet::Connection& c) {
    c.send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(year.size()) + "\r\n\r\n" + year.substr(0, year.size() / 2));
  });
  raw.on(GALLERY_PATH, [&](testnet::Connection& c) {
    // Chunked, and the connection ends before the last chunk.
    c.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
    const std::string half = gallery.substr(0, gallery.size() / 2);
    char size[24];
    std::snprintf(size, sizeof size, "%zx\r\n", half.size());
    c.send(size + half + "\r\n");
  });
  raw.on(FRESCO_PATH, [&](testnet::Connection& c) {
    c.send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
    c.pause(20000);
  });
  startRaw();

  const State before = state();
  engine::LogCapture log;
  importOneOfEach();
  expectUnchanged(before);
  EXPECT_TRUE(log.contains("year 4 not downloaded"));
  EXPECT_TRUE(log.contains("basic gallery 36 not downloaded"));
  EXPECT_TRUE(log.contains("fresco 2 not downloaded"));
}

TEST_F(FaultTest, TheServerGoingAwayChangesNothing) {
  game::serverSettings().serverAddress = "http://127.0.0.1:" + std::to_string(testnet::closedPort());
  const State before = state();
  importOneOfEach();
  expectUnchanged(before);
}

TEST_F(FaultTest, DamagedPacksAreRefusedWhole) {
  const std::string year = taggedPack(1000, 468);
  const std::string fresco = taggedPack(300, 40);
  const std::string gallery = taggedPack(100, 20);
  // The middle document lists a cell far outside its 5 x 5 grid.
  auto withBadCell = [](std::string pPack) {
    const std::size_t at = pPack.find(',', pPack.find("<colors", pPack.size() / 2));
    if (at != std::string::npos) pPack.insert(at, "999");
    return pPack;
  };
  std::string garbage(10u << 20, '\0');
  std::mt19937 random(7);
  for (char& c : garbage) c = static_cast<char>(random());
  const std::string declaration(game::WEB_PACK_DECLARATION);

  struct Case {
    const char* what;
    std::string yearBody, frescoBody, galleryBody;
  };
  const Case cases[] = {
      {"truncated", year.substr(0, year.size() - 40), fresco.substr(0, fresco.size() * 3 / 4), gallery.substr(0, 500)},
      {"too few documents", taggedPack(1000, 467), taggedPack(300, 39), taggedPack(100, 19)},
      {"an error answer", year + "Error", "Error: no such fresco", "<Error/>"},
      {"a document outside its grid", withBadCell(year), withBadCell(fresco), withBadCell(gallery)},
      {"ten megabytes of garbage", garbage, garbage, garbage},
      {"garbage between declarations", "\n" + declaration + garbage.substr(0, 4096),
       "\n" + declaration + garbage.substr(0, 1 << 20) + declaration, std::string(40, '\n') + declaration},
      {"empty", "", "", ""},
  };
  startRaw();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    serve(YEAR_PATH, c.yearBody);
    serve(FRESCO_PATH, c.frescoBody);
    serve(GALLERY_PATH, c.galleryBody);
    const State before = state();
    buttonEvents.clear();
    importOneOfEach();
    expectUnchanged(before);
  }
}

}  // namespace
}  // namespace gridora_web_test
