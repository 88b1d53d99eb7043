// The server over loopback: every endpoint, refusals, limits and the access log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ServerFixture.h"

namespace server {
namespace {

using testing_support::ContentServerTest;
using testing_support::OUTSIDE_MARKER;
using testing_support::PASSWORD;
using testing_support::rawExchange;
using testing_support::syntheticPack;

std::string statusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

int countResponses(const std::string& answer) {
  int n = 0;
  for (std::size_t at = answer.find("HTTP/1.1 "); at != std::string::npos;
       at = answer.find("HTTP/1.1 ", at + 1))
    ++n;
  return n;
}

std::string get(const std::string& target) {
  return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

struct WeekAt {
  const char* instant;
  const char* weekAndYear;
  const char* secondsToNext;
};

TEST_F(ContentServerTest, TellsWeekAndSecondsToNextWeekAtFixedInstants) {
  const WeekAt cases[] = {
      {"2025-03-12T10:00:00Z", "11_2025", "568800"}, {"2025-01-07T23:59:59Z", "1_2025", "1"},
      {"2025-01-08T00:00:00Z", "2_2025", "604800"},  // exactly at the change: a full week
      {"2024-12-31T23:59:59Z", "52_2024", "1"},      // the year boundary
      {"2025-01-01T00:00:00Z", "1_2025", "604800"},
  };
  auto cli = client();
  for (const WeekAt& c : cases) {
    setNow(c.instant);
    const auto week = cli->Get("/getDorvelWeekAndYear.php");
    ASSERT_TRUE(week) << c.instant;
    EXPECT_EQ(week->status, 200);
    EXPECT_EQ(week->body, c.weekAndYear) << c.instant;
    EXPECT_EQ(week->get_header_value("Cache-Control"), "no-store");
    const auto next = cli->Get("/nextDorvel.php");
    ASSERT_TRUE(next) << c.instant;
    EXPECT_EQ(next->body, c.secondsToNext) << c.instant;
  }
}

TEST_F(ContentServerTest, IsoRuleUsesTheWeekNumberingYear) {
  ServerConfig config = baseConfig();
  config.weekClock.rule = WeekRule::Iso;
  startServer(std::move(config));
  setNow("2024-12-30T00:00:00Z");
  auto cli = client();
  const auto week = cli->Get("/getDorvelWeekAndYear.php");
  ASSERT_TRUE(week);
  EXPECT_EQ(week->body, "1_2025");
  const auto next = cli->Get("/nextDorvel.php");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->body, "604800");
}

TEST_F(ContentServerTest, ServesEveryFileBackedEndpoint) {
  struct Case {
    const char* target;
    std::string body;
    const char* contentType;
  };
  const Case cases[] = {
      {"/gridora/get_week_painting.php?id=3", syntheticPack("week 3", 9), "text/plain; charset=utf-8"},
      {"/gridora/get_year_paintings.php?id=1", syntheticPack("year 1", 468), "text/plain; charset=utf-8"},
      {"/gridora/get_fresco_painting.php?id=2", syntheticPack("fresco 2", 40), "text/plain; charset=utf-8"},
      {"/gridora/get_basic_gallery.php?id=1", syntheticPack("gallery 1", 12), "text/plain; charset=utf-8"},
      {"/gridora/getOnlineShop.php",
       "<shop><week_3><item>painter_classic</item><item>collar_black</item></week_3></shop>\n",
       "application/xml"},
      {"/gridora/Text/GridoraDBTexts.json", "[{\"Name\":\"menu_dorvel\",\"En\":\"Weekly\"}]",
       "application/json"},
      {"/gridora/AssetBundle/Android/katkit7", std::string("KIT\0\x01\x02", 6), "application/octet-stream"},
      {"/gridora/AssetBundle/News/newsPicture5", std::string("\x89PNG\r\n\x1a\nrest", 12), "image/png"},
  };
  auto cli = client();
  for (const Case& c : cases) {
    const auto res = cli->Get(c.target);
    ASSERT_TRUE(res) << c.target;
    EXPECT_EQ(res->status, 200) << c.target;
    EXPECT_EQ(res->body, c.body) << c.target;
    EXPECT_EQ(res->get_header_value("Content-Type"), c.contentType) << c.target;
  }
}

TEST_F(ContentServerTest, PackBodiesSplitIntoTheirDocuments) {
  auto res = client()->Get("/gridora/get_year_paintings.php?id=1");
  ASSERT_TRUE(res);
  const std::string decl = "<?xml version=\"1.0\"?>";
  int documents = 0;
  for (std::size_t at = res->body.find(decl); at != std::string::npos; at = res->body.find(decl, at + 1))
    ++documents;
  EXPECT_EQ(documents, 468);
  EXPECT_NE(res->body.rfind(decl, 0), 0u) << "a pack must not start with the declaration";
}

TEST_F(ContentServerTest, HeadAnswersWithoutABody) {
  const std::string answer = rawExchange(
      port_, "HEAD /gridora/get_week_painting.php?id=3 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK");
  EXPECT_NE(answer.find("Content-Length: " + std::to_string(syntheticPack("week 3", 9).size())),
            std::string::npos);
  EXPECT_EQ(answer.find("<?xml"), std::string::npos);
}

TEST_F(ContentServerTest, TheBasicGalleryPathIsASetting) {
  ServerConfig config = baseConfig();
  config.basicGalleryPath = "/packs/gallery.php";
  startServer(std::move(config));
  auto cli = client();
  const auto moved = cli->Get("/packs/gallery.php?id=1");
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->status, 200);
  EXPECT_EQ(moved->body, syntheticPack("gallery 1", 12));
  const auto old = cli->Get("/gridora/get_basic_gallery.php?id=1");
  ASSERT_TRUE(old);
  EXPECT_EQ(old->status, 404);
}

TEST_F(ContentServerTest, UnknownIdsAndPathsAreShort404s) {
  const char* targets[] = {
      "/gridora/get_week_painting.php?id=4",
      "/gridora/get_week_painting.php?id=54",
      "/gridora/get_week_painting.php?id=0",
      "/gridora/get_year_paintings.php?id=2",
      "/gridora/get_fresco_painting.php?id=1",
      "/gridora/get_basic_gallery.php?id=2",
      "/gridora/AssetBundle/Android/katkit8",
      "/gridora/AssetBundle/Android/katkit0",
      "/gridora/AssetBundle/Android/katkit999",
      "/gridora/AssetBundle/News/newsPicture6",
      "/gridora/AssetBundle/Android/katkit",
      "/gridora/unknown.php",
      "/",
      "/gridora/get_week_painting.phpx?id=3",
  };
  auto cli = client();
  for (const char* target : targets) {
    const auto res = cli->Get(target);
    ASSERT_TRUE(res) << target;
    EXPECT_EQ(res->status, 404) << target;
    EXPECT_EQ(res->body.rfind("Error: ", 0), 0u) << target << ": " << res->body;
    EXPECT_LT(res->body.size(), 80u) << target;
  }
}

TEST_F(ContentServerTest, PackRequestsNeedExactlyOneId) {
  auto cli = client();
  for (const char* target : {"/gridora/get_week_painting.php", "/gridora/get_week_painting.php?id=3&id=4",
                             "/gridora/get_fresco_painting.php?ID=2"}) {
    const auto res = cli->Get(target);
    ASSERT_TRUE(res) << target;
    EXPECT_EQ(res->status, 400) << target;
    EXPECT_EQ(res->body.rfind("Error: ", 0), 0u) << target;
  }
}

TEST_F(ContentServerTest, RefusesPathTraversal) {
  const std::string sheet =
      std::string("/gridora/spreadsheet?ssid=1&pass=correct%20horse&action=GetData&sheet=");
  const std::string targets[] = {
      "/gridora/get_week_painting.php?id=../x",
      "/gridora/get_week_painting.php?id=1%2F..",
      "/gridora/get_week_painting.php?id=..%2F..%2Foutside.txt",
      "/gridora/get_week_painting.php?id=3%2F..%2F..%2F..%2Foutside.txt",
      "/gridora/get_week_painting.php?id=3%00",
      "/gridora/get_year_paintings.php?id=99999999999999999999999999999999",
      "/gridora/get_year_paintings.php?id=4294967297",
      "/gridora/AssetBundle/Android/katkit..%2F..%2F..%2Foutside.txt",
      "/gridora/AssetBundle/Android/katkit7/../../../outside.txt",
      "/gridora/AssetBundle/News/newsPicture5%2F..%2F..%2F..%2Foutside.txt",
      "/../outside.txt",
      "/%2E%2E/outside.txt",
      sheet + "..%2F..%2Foutside",
      sheet + "..%2Fsheets%2FitemsData",
      sheet + "itemsData%00",
  };
  for (const std::string& target : targets) {
    const std::string answer = rawExchange(port_, get(target));
    const std::string status = statusLine(answer);
    EXPECT_TRUE(status == "HTTP/1.1 404 Not Found" || status == "HTTP/1.1 400 Bad Request")
        << target << " -> " << status;
    EXPECT_EQ(answer.find(OUTSIDE_MARKER), std::string::npos) << target;
    EXPECT_EQ(answer.find("<?xml"), std::string::npos) << target;
    EXPECT_EQ(answer.find("KIT"), std::string::npos) << target;
  }
}

TEST_F(ContentServerTest, SpreadsheetRowsNeedThePassword) {
  auto cli = client();
  const std::string base = "/gridora/spreadsheet?ssid=sheet1&sheet=itemsData&action=GetData";
  for (const std::string& target :
       {base + "&pass=wrong", base + "&pass=", base, base + "&pass=correct%20hors",
        base + "&pass=correct%20horse%20", base + "&pass=correct%20horse&pass=other"}) {
    const auto res = cli->Get(target);
    ASSERT_TRUE(res) << target;
    EXPECT_EQ(res->status, 200) << target;
    EXPECT_EQ(res->body, "\"Incorrect Password.\"") << target;
  }
  const auto rows = cli->Get(base + "&pass=correct%20horse");
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->status, 200);
  EXPECT_EQ(rows->body,
            "[{\"Type\":\"Hats\",\"Name\":\"painter_classic\",\"Rarity\":\"OWNED\",\"ID\":\"1\"}]");
  EXPECT_EQ(rows->get_header_value("Content-Type"), "application/json");
  const auto texts =
      cli->Get("/gridora/spreadsheet?ssid=sheet1&sheet=TextsData&pass=correct%20horse&action=GetData");
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->body, "[{\"Name\":\"time_left\",\"En\":\"Time left\"}]");
}

TEST_F(ContentServerTest, SpreadsheetRefusalsPastThePassword) {
  struct Case {
    std::string query;
    int status;
  };
  const std::string pass = "&pass=correct%20horse";
  const Case cases[] = {
      {"?ssid=1&sheet=itemsData&action=Delete" + pass, 400},
      {"?ssid=1&sheet=itemsData" + pass, 400},
      {"?sheet=itemsData&action=GetData" + pass, 404},
      {"?ssid=1&sheet=NoSuchSheet&action=GetData" + pass, 404},
      {"?ssid=1&action=GetData" + pass, 404},
      {"?ssid=1&sheet=broken&action=GetData" + pass, 500},  // not an array of rows: never served
  };
  auto cli = client();
  for (const Case& c : cases) {
    const auto res = cli->Get("/gridora/spreadsheet" + c.query);
    ASSERT_TRUE(res) << c.query;
    EXPECT_EQ(res->status, c.status) << c.query;
    EXPECT_EQ(res->body.rfind("Error: ", 0), 0u) << c.query;
  }
}

TEST_F(ContentServerTest, SpreadsheetIdAndMissingPasswordSettings) {
  ServerConfig config = baseConfig();
  config.sheetId = "sheet1";
  startServer(std::move(config));
  auto cli = client();
  const std::string tail = "&sheet=itemsData&pass=correct%20horse&action=GetData";
  EXPECT_EQ(cli->Get("/gridora/spreadsheet?ssid=sheet1" + tail)->status, 200);
  EXPECT_EQ(cli->Get("/gridora/spreadsheet?ssid=other" + tail)->status, 404);

  // A server started without a password refuses everyone, an empty password included.
  config = baseConfig();
  config.password = SheetPassword();
  startServer(std::move(config));
  cli = client();
  for (const char* pass : {"", "correct%20horse"}) {
    const auto res =
        cli->Get(std::string("/gridora/spreadsheet?ssid=1&sheet=itemsData&action=GetData&pass=") + pass);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "\"Incorrect Password.\"");
  }
}

TEST_F(ContentServerTest, RefusesOversizedRequestsAndBodies) {
  struct Case {
    std::string request;
    const char* status;
  };
  const std::string longId(3000, '1');
  std::string manyHeaders;
  for (int i = 0; i < 100; ++i) manyHeaders += "X-H" + std::to_string(i) + ": v\r\n";
  const Case cases[] = {
      {get("/gridora/get_week_painting.php?id=" + longId), "HTTP/1.1 414 URI Too Long"},
      {get("/gridora/get_week_painting.php?id=" + std::string(20000, '1')), "HTTP/1.1 414 URI Too Long"},
      {"GET /nextDorvel.php HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(8000, 'a') +
           "\r\nX-Big2: " + std::string(8000, 'a') + "\r\nConnection: close\r\n\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"GET /nextDorvel.php HTTP/1.1\r\nHost: x\r\n" + manyHeaders + "Connection: close\r\n\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"POST /nextDorvel.php HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc",
       "HTTP/1.1 405 Method Not Allowed"},
      {"PUT /gridora/getOnlineShop.php HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc",
       "HTTP/1.1 405 Method Not Allowed"},
      {"HEAD /nextDorvel.php HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc",
       "HTTP/1.1 413 Payload Too Large"},
      {"GET /nextDorvel.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
       "HTTP/1.1 413 Payload Too Large"},
  };
  for (const Case& c : cases) {
    const std::string answer = rawExchange(port_, c.request);
    EXPECT_EQ(statusLine(answer), c.status) << c.request.substr(0, 60);
    EXPECT_EQ(countResponses(answer), 1) << c.request.substr(0, 60);
  }
}

// A body on a GET is refused and the connection closed, so bytes hidden in it are never served.
TEST_F(ContentServerTest, ABodyCannotSmuggleASecondRequest) {
  const std::string hidden = "GET /getDorvelWeekAndYear.php HTTP/1.1\r\nHost: x\r\n\r\n";
  const std::string answer = rawExchange(
      port_, "GET /nextDorvel.php HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(hidden.size()) +
                 "\r\n\r\n" + hidden);
  EXPECT_EQ(statusLine(answer), "HTTP/1.1 413 Payload Too Large");
  EXPECT_EQ(countResponses(answer), 1);
  EXPECT_NE(answer.find("Connection: close"), std::string::npos);
}

TEST_F(ContentServerTest, LogsOneLinePerRequestWithoutThePassword) {
  auto cli = client();
  ASSERT_TRUE(cli->Get("/gridora/get_week_painting.php?id=3"));
  ASSERT_TRUE(cli->Get("/gridora/spreadsheet?ssid=1&sheet=itemsData&pass=correct%20horse&action=GetData"));
  ASSERT_TRUE(cli->Get("/gridora/spreadsheet?ssid=2&sheet=itemsData&p%61ss=correct%20horse&action=GetData"));
  ASSERT_TRUE(cli->Get("/gridora/get_week_painting.php?id=4"));
  // Refused spellings of the password are logged masked as well.
  ASSERT_TRUE(cli->Get("/gridora/spreadsheet?ssid=5&sheet=itemsData&pass%3Dcorrect%20horse&action=GetData"));
  ASSERT_TRUE(cli->Get("/gridora/spreadsheet?ssid=6&sheet=itemsData;pass=correct%20horse&action=GetData"));
  const auto lines = accessLines(6);
  ASSERT_EQ(lines.size(), 6u);
  // Each line is written once its answer is sent, so lines of quick requests may swap places.
  auto lineWith = [&](const std::string& pPart) {
    for (const std::string& line : lines)
      if (line.find(pPart) != std::string::npos) return line;
    return std::string("no line with " + pPart);
  };
  const std::string packBytes = std::to_string(syntheticPack("week 3", 9).size());
  const std::string week3 = lineWith("id=3 ");
  EXPECT_EQ(week3.rfind("127.0.0.1 GET /gridora/get_week_painting.php?id=3 200 " + packBytes + " B ", 0), 0u) << week3;
  EXPECT_NE(week3.find(" ms"), std::string::npos);
  EXPECT_NE(lineWith("ssid=1&").find("pass=***&action=GetData 200 "), std::string::npos) << lineWith("ssid=1&");
  EXPECT_NE(lineWith("ssid=2&").find("&pass=***&"), std::string::npos) << lineWith("ssid=2&");
  EXPECT_NE(lineWith("ssid=5&").find("&pass=***&"), std::string::npos) << lineWith("ssid=5&");
  EXPECT_NE(lineWith("ssid=6&").find(";pass=***&"), std::string::npos) << lineWith("ssid=6&");
  EXPECT_NE(lineWith("id=4 ").find(" 404 "), std::string::npos) << lineWith("id=4 ");
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("correct"), std::string::npos) << line;
    EXPECT_EQ(line.find("horse"), std::string::npos) << line;
  }
}

TEST_F(ContentServerTest, ServesReplacedContentWithoutRestart) {
  auto cli = client();
  ASSERT_EQ(cli->Get("/gridora/get_week_painting.php?id=3")->body, syntheticPack("week 3", 9));
  writeContent("packs/week/3.txt", syntheticPack("week 3 again", 9));
  EXPECT_EQ(cli->Get("/gridora/get_week_painting.php?id=3")->body, syntheticPack("week 3 again", 9));
  writeContent("packs/week/4.txt", syntheticPack("week 4", 9));
  EXPECT_EQ(cli->Get("/gridora/get_week_painting.php?id=4")->status, 200);
  std::filesystem::remove(content_ / "packs/week/4.txt");
  EXPECT_EQ(cli->Get("/gridora/get_week_painting.php?id=4")->status, 404);
}

TEST_F(ContentServerTest, FilesAboveTheSizeBoundAreNotServed) {
  ServerConfig config = baseConfig();
  config.limits.maxFileBytes = 1000;
  startServer(std::move(config));
  auto cli = client();
  EXPECT_EQ(cli->Get("/gridora/getOnlineShop.php")->status, 200);
  const auto big = cli->Get("/gridora/get_year_paintings.php?id=1");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->status, 500);
  EXPECT_EQ(big->body.rfind("Error: ", 0), 0u);
}

TEST_F(ContentServerTest, DirectoriesAndSpecialFilesAreNotServed) {
  std::filesystem::create_directories(content_ / "packs/week/5.txt");
  EXPECT_EQ(client()->Get("/gridora/get_week_painting.php?id=5")->status, 404);
}

TEST(ContentServerLifecycle, StopBeforeRunEndsRunAtOnce) {
  AccessLog log;
  ContentServer srv(ServerConfig{}, log);
  ASSERT_TRUE(srv.valid());
  ASSERT_GT(srv.bind("127.0.0.1", 0), 0);
  srv.stop();
  EXPECT_TRUE(srv.run());
}

TEST(ContentServerLifecycle, UnreadableTlsFilesMakeAnInvalidServer) {
  AccessLog log;
  ServerConfig config;
  config.tls = TlsFiles{"no-such-cert.pem", "no-such-key.pem"};
  ContentServer srv(std::move(config), log);
  EXPECT_FALSE(srv.valid());
  EXPECT_EQ(srv.bind("127.0.0.1", 0), -1);
  EXPECT_FALSE(srv.run());
}

}  // namespace
}  // namespace server
