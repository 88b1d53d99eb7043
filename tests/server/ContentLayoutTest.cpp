// Ids and sheet names that may name a file, and the route table against its documentation.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "server/ContentLayout.h"

namespace server {
namespace {

// Checks the text rules that stand between a request and a file name, parseId for numbers and
// isValidSheetName for sheets, then the table from contentRoutes that maps URLs to files through
// routeFile. The table tests loop over the routes, so a new route is covered without a change
// here, but it fails until CONTENT.md names it.
TEST(ContentLayout, AcceptsOnlyCanonicalDecimalIdsInRange) {
  struct Case {
    const char* text;
    std::uint32_t max;
    std::optional<std::uint32_t> expected;
  };
  // The limit is inclusive, and an id has a single spelling, so 007 and +1 are refused rather than
  // read as 7 and 1. 4294967296 is one past the 32-bit range and must not wrap to 0.
  const Case cases[] = {
      {"1", 53, 1u},
      {"53", 53, 53u},
      {"54", 53, std::nullopt},
      {"0", 53, std::nullopt},
      {"007", 53, std::nullopt},
      {"-1", 53, std::nullopt},
      {"+1", 53, std::nullopt},
      {" 1", 53, std::nullopt},
      {"1 ", 53, std::nullopt},
      {"", 53, std::nullopt},
      {"1e3", 9999, std::nullopt},
      {"0x10", 9999, std::nullopt},
      {"../x", 9999, std::nullopt},
      {"1/..", 9999, std::nullopt},
      {"1%2F..", 9999, std::nullopt},
      {"..", 9999, std::nullopt},
      {"1.txt", 9999, std::nullopt},
      {"4294967295", 4294967295u, 4294967295u},
      {"4294967296", 4294967295u, std::nullopt},
      {"99999999999999999999999", 4294967295u, std::nullopt},
      {"998", 998, 998u},
      {"999", 998, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseId(c.text, c.max), c.expected) << c.text;
  // The explicit length keeps the zero byte in the view; without it the text would end at "1" and
  // be a valid id.
  EXPECT_EQ(parseId(std::string_view("1\0", 2), 9), std::nullopt);
}

TEST(ContentLayout, SheetNamesArePlainIdentifiers) {
  for (const char* good : {"itemsData", "TextsData", "a", "sheet_2"})
    EXPECT_TRUE(isValidSheetName(good)) << good;
  // Digits and underscores are fine after a first letter, as in sheet_2, but not in front. The
  // last name breaks no character rule, so its length alone must rule it out.
  for (const char* bad : {"", "../itemsData", "items.json", "2sheet", "_x", "a/b", "a b", "a%2Fb",
                          "ItemsDataItemsDataItemsDataItemsDataItemsDataItemsDataItemsData123"})
    EXPECT_FALSE(isValidSheetName(bad)) << bad;
}

TEST(ContentLayout, FilesStayInsideTheirFolders) {
  for (const ContentRoute& route : contentRoutes(DEFAULT_BASIC_GALLERY_PATH)) {
    // Fixed routes are asked with id 0, the others with their largest id.
    const std::string file = routeFile(route, route.kind == RouteKind::Fixed ? 0 : route.maxId);
    EXPECT_EQ(file.find(".."), std::string::npos) << file;
    EXPECT_NE(file.front(), '/') << file;
    EXPECT_EQ(route.urlPath.front(), '/') << route.name;
  }
  // A custom gallery path changes only the URL; id 12 still leads to the same file under packs.
  const auto routes = contentRoutes("/custom/gallery.php");
  const auto gallery = std::find_if(routes.begin(), routes.end(),
                                    [](const ContentRoute& r) { return r.name == "gallery pack"; });
  ASSERT_NE(gallery, routes.end());
  EXPECT_EQ(gallery->urlPath, "/custom/gallery.php");
  EXPECT_EQ(routeFile(*gallery, 12), "packs/gallery/12.txt");
}

// The operator's guide must name every URL and file the table serves.
TEST(ContentLayout, EveryRouteIsDocumented) {
  std::ifstream in(std::string(GRIDORA_SOURCE_DIR) + "/server/CONTENT.md");
  ASSERT_TRUE(in) << "server/CONTENT.md is missing";
  std::stringstream doc;
  doc << in.rdbuf();
  const std::string text = doc.str();
  // The search accepts a match anywhere in the text, so a path that is the beginning of a longer
  // documented one also passes.
  for (const ContentRoute& route : contentRoutes(DEFAULT_BASIC_GALLERY_PATH)) {
    EXPECT_NE(text.find(route.urlPath), std::string::npos) << route.urlPath;
    EXPECT_NE(text.find(std::string(route.file)), std::string::npos) << route.file;
  }
  for (std::string_view extra : {WEEK_AND_YEAR_PATH, NEXT_WEEK_PATH, DEFAULT_SHEET_PATH, SHEET_DIR})
    EXPECT_NE(text.find(extra), std::string::npos) << extra;
}

}  // namespace
}  // namespace server
