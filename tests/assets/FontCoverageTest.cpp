// Every character of the game's texts and painting names must have a glyph in each packed font:
// the fonts are cut down to a subset, and a text added later can use a character the subset left
// out (tools/fonts/make-font-subset.sh rebuilds them).
#include <gtest/gtest.h>

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

fs::path assetsRoot() {
  if (const char* env = std::getenv("GRIDORA_ASSETS"); env != nullptr && *env != '\0') return env;
  return fs::path(GRIDORA_SOURCE_DIR) / "assets";
}

std::vector<unsigned char> readBytes(const fs::path& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Code points of a UTF-8 text; nothing when the bytes are not UTF-8.
std::optional<std::vector<char32_t>> decodeUtf8(const std::string& pText) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < pText.size();) {
    const auto lead = static_cast<unsigned char>(pText[i]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= pText.size()) return std::nullopt;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(pText[i + static_cast<std::size_t>(k)]);
      if ((next >> 6) != 0x2) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Where each character is used: the first text (file and key path) that holds it.
using CharacterUses = std::map<char32_t, std::string>;

void collectStrings(const nlohmann::json& pNode, const std::string& pWhere, CharacterUses& pUses, std::vector<std::string>& pBad) {
  if (pNode.is_object()) {
    for (auto it = pNode.begin(); it != pNode.end(); ++it) {
      // A row names itself by its key field, which makes the failure message point at the text.
      std::string where = pWhere;
      if (pNode.contains("Name") && pNode["Name"].is_string()) where = pWhere + "[" + pNode["Name"].get<std::string>() + "]";
      if (pNode.contains("key") && pNode["key"].is_string()) where = pWhere + "[" + pNode["key"].get<std::string>() + "]";
      collectStrings(it.value(), where + "." + it.key(), pUses, pBad);
    }
  } else if (pNode.is_array()) {
    for (std::size_t i = 0; i < pNode.size(); ++i) collectStrings(pNode[i], pWhere, pUses, pBad);
  } else if (pNode.is_string()) {
    const auto points = decodeUtf8(pNode.get<std::string>());
    if (!points) {
      pBad.push_back(pWhere);
      return;
    }
    for (char32_t c : *points)
      if (c >= 0x20 && c != 0x7F) pUses.emplace(c, pWhere);
  }
}

CharacterUses charactersOf(const std::vector<fs::path>& pFiles) {
  CharacterUses uses;
  std::vector<std::string> bad;
  for (const fs::path& file : pFiles) {
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << "cannot read " << file;
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << file << " is not JSON";
    if (!doc.is_discarded()) collectStrings(doc, file.filename().string(), uses, bad);
  }
  EXPECT_TRUE(bad.empty()) << "texts that are not UTF-8, first: " << (bad.empty() ? "" : bad.front());
  return uses;
}

std::string toUtf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

std::vector<fs::path> packedFonts() {
  std::vector<fs::path> fonts;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(assetsRoot() / "fonts", error)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".otf" || ext == ".ttf") fonts.push_back(entry.path());
  }
  std::sort(fonts.begin(), fonts.end());
  return fonts;
}

// The characters of the uses that the font's character map lacks, with where each is used.
std::string missingGlyphs(const fs::path& pFont, const CharacterUses& pUses, int& pMissing) {
  std::vector<unsigned char> data = readBytes(pFont);
  stbtt_fontinfo info{};
  const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
    pMissing = -1;
    return "not a font";
  }
  std::ostringstream report;
  pMissing = 0;
  for (const auto& [c, where] : pUses) {
    if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) continue;
    if (++pMissing <= 20) report << "\n  '" << toUtf8(c) << "' (U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(c)
                                 << std::dec << ") in " << where;
  }
  return report.str();
}

TEST(FontCoverage, EveryTextAndPaintingNameHasItsGlyphsInEveryPackedFont) {
  const fs::path root = assetsRoot();
  const std::vector<fs::path> sources = {root / "data" / "texts.json", root / "levels-src" / "painting_names.json"};
  for (const fs::path& f : sources) ASSERT_TRUE(fs::exists(f)) << f;
  const CharacterUses uses = charactersOf(sources);
  // The texts are bilingual: a table without any hanzi means the wrong files were read.
  ASSERT_NE(uses.count(U'猫'), 0u) << "no Chinese text found";

  const std::vector<fs::path> fonts = packedFonts();
  ASSERT_FALSE(fonts.empty()) << "no fonts under " << root / "fonts";
  for (const fs::path& font : fonts) {
    int missing = 0;
    const std::string report = missingGlyphs(font, uses, missing);
    EXPECT_EQ(missing, 0) << font.filename().string() << " lacks " << missing << " characters (rerun tools/fonts/make-font-subset.sh):"
                          << report;
  }
}

// The check itself: a character known to be outside every subset (a private-use code point) is
// reported, and one the texts use is found.
TEST(FontCoverage, TheCheckReportsACharacterTheFontLacks) {
  const std::vector<fs::path> fonts = packedFonts();
  ASSERT_FALSE(fonts.empty());
  CharacterUses uses = {{U'\uE000', "made-up text"}, {U'A', "made-up text"}, {U'猫', "made-up text"}};
  int missing = 0;
  const std::string report = missingGlyphs(fonts.front(), uses, missing);
  EXPECT_EQ(missing, 1);
  EXPECT_NE(report.find("U+E000"), std::string::npos) << report;
}

TEST(FontCoverage, DecodingRejectsBrokenUtf8) {
  EXPECT_EQ(decodeUtf8("a\xE7\x8C\xAB").value(), (std::vector<char32_t>{U'a', U'猫'}));
  for (const std::string& broken : {std::string("\xE7\x8C"), std::string("\xFF"), std::string("a\x80"), std::string("\xC3(")})
    EXPECT_FALSE(decodeUtf8(broken).has_value()) << broken.size();
}

}  // namespace
