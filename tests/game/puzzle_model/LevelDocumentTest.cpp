// Level documents and web packs: reading, writing back and the declaration splitting rule.
#include <gtest/gtest.h>

#include "game/catalogue/LevelDocument.h"
#include "game/catalogue/WebPack.h"

namespace game {
namespace {

LevelStructClass sampleLevel(std::int32_t pId) {
  LevelStructClass level;
  level.id = pId;
  level.colors = {{0.25f, 0.5f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {0.9f, 0.1f, 0.3333f, 1.0f}};
  level.backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
  level.numberOfColumns = 5;
  level.slots = "0000011111222220120100000";
  return level;
}

TEST(LevelDocument, WriteThenReadGivesTheSameLevel) {
  const LevelStructClass level = sampleLevel(42);
  const std::string text = writeLevelDocument(level);
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>", 0), 0u);
  const LevelDocumentResult read = readLevelDocument(text, 42);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.level, level);
}

TEST(LevelDocument, ReaderRules) {
  const char* doc =
      "<?xml version=\"1.0\"?><Level><a><line/><line/></a><column/><column/>"
      "<colors r=\"0.5\"><slots>3,</slots></colors>"
      "<colors g=\"0\" b=\"0.25\">1, 2</colors></Level>";
  const LevelDocumentResult read = readLevelDocument(doc, 7);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.level.numberOfColumns, 2);
  EXPECT_EQ(read.level.slots, "0110");  // unlisted cell 0 takes colour 0
  ASSERT_EQ(read.level.colors.size(), 2u);
  EXPECT_EQ(read.level.colors[0], (Color{0.5f, 1.0f, 1.0f, 1.0f}));  // missing attributes are 1
  EXPECT_EQ(read.level.colors[1], (Color{1.0f, 0.0f, 0.25f, 1.0f}));
  EXPECT_EQ(read.level.backgroundColor, Color::white());
}

TEST(LevelDocument, BomIsSkippedOnRequest) {
  // The first character is dropped whole: the three bytes of a UTF-8 byte order mark, or one
  // plain character.
  for (const std::string& prefix : {std::string("\xEF\xBB\xBF"), std::string("X")}) {
    const LevelDocumentResult read = readLevelDocument(prefix + writeLevelDocument(sampleLevel(3)), 3, true);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.level, sampleLevel(3));
  }
}

TEST(LevelDocument, ServerErrorGivesEmptyLevel) {
  for (const char* text : {"", "Error: no such level"}) {
    const LevelDocumentResult read = readLevelDocument(text, 5);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.level.id, 5);
    EXPECT_TRUE(read.level.colors.empty());
    EXPECT_EQ(read.level.numberOfColumns, 0);
    EXPECT_TRUE(read.level.slots.empty());
  }
}

TEST(LevelDocument, MalformedDocumentsAreRefused) {
  const std::string tenColors = [] {
    std::string s = "<Level><line/><column/>";
    for (int i = 0; i < 10; ++i) s += "<colors>0</colors>";
    return s + "</Level>";
  }();
  const std::string cases[] = {
      "<Level><line/><column/>",                                        // unclosed
      "<Level><line/><column/><colors>1</colors></Level>",              // index outside a 1-cell grid
      "<Level><line/><column/><colors>x,</colors></Level>",             // not a number
      "<Level><line/><column/><colors>0,,0</colors></Level>",           // empty piece inside
      "<Level><line/><column/><colors>-1</colors></Level>",
      tenColors,
      std::string(MAX_LEVEL_DOCUMENT_BYTES + 1, ' '),
  };
  for (const std::string& text : cases) {
    const LevelDocumentResult read = readLevelDocument(text, 1);
    EXPECT_FALSE(read.ok) << text.substr(0, 80);
    EXPECT_FALSE(read.error.empty());
    EXPECT_TRUE(read.level.slots.empty());
  }
}

TEST(WebPack, JoinThenSplitKeepsOrder) {
  std::vector<std::string> docs;
  for (int i = 1; i <= 9; ++i) docs.push_back(writeLevelDocument(sampleLevel(i)));
  const std::string body = joinWebPack(docs);
  const std::vector<std::string> back = splitWebPack(body);
  ASSERT_EQ(back.size(), docs.size());
  for (std::size_t i = 0; i < docs.size(); ++i) {
    const LevelDocumentResult read = readLevelDocument(back[i], static_cast<std::int32_t>(i + 1));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.level, sampleLevel(static_cast<std::int32_t>(i + 1)));
  }
}

TEST(WebPack, SplittingRule) {
  const std::string decl(WEB_PACK_DECLARATION);
  // The first piece is always skipped, so a body starting with a declaration loses document A.
  EXPECT_EQ(splitWebPack(decl + "A" + decl + "B"), (std::vector<std::string>{decl + "B"}));
  EXPECT_EQ(splitWebPack("\n" + decl + "A" + decl + "B"), (std::vector<std::string>{decl + "A", decl + "B"}));
  // Empty pieces (two declarations in a row) are dropped.
  EXPECT_EQ(splitWebPack("x" + decl + decl + "B"), (std::vector<std::string>{decl + "B"}));
  // A declaration with an encoding or spaces is not a separator.
  EXPECT_EQ(splitWebPack("x<?xml version=\"1.0\" encoding=\"utf-8\"?>A").size(), 0u);
  EXPECT_TRUE(splitWebPack("").empty());
  EXPECT_TRUE(isWebPackError("<html>Error 404</html>"));
  EXPECT_FALSE(isWebPackError(joinWebPack({decl + "<Level/>"})));
}

}  // namespace
}  // namespace game
