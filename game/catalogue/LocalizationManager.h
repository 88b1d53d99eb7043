// The Chinese/English switch: LocalizationManager keeps the flag, LocalizationCompent swaps a
// text, colour or picture (or hides its object) by language, MultiLangText translates its text
// as a key and LineFeedText turns "\n" sequences into line breaks.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/catalogue/TextTarget.h"

namespace game {

struct ChinesizeStringGroup {
  std::string chinesizeStr;
  std::string englishStr;
};
struct ChinesizeColorGroup {
  Color chinesizeColor;
  Color englishColor;
};
struct ChinesizeSpriteGroup {
  std::string chinesizeSprite;
  std::string englishSprite;
};

class LocalizationManager : public engine::Component {
 public:
  LocalizationManager();
  ~LocalizationManager() override;
  static LocalizationManager* Instance();

  bool isChinese = true;

  // A missing target is ignored.
  void SetTextSrcByLanguageType(ITextTarget* pTargetText, const ChinesizeStringGroup& pStrData) const;
  void SetTextSrcByLanguageType(ITextTarget* pTargetText, const std::string& pChinStr, const std::string& pEnglishStr) const;
  void SetTextColorByLanguageType(ITextTarget* pTargetText, const ChinesizeColorGroup& pStrData) const;
  void SetImgSrcByLanguageType(IImageTarget* pTargetImg, const ChinesizeSpriteGroup& pSpriteData) const;

 protected:
  // A second manager removes itself; the first one stays for the whole run.
  void awake() override;

 private:
  bool duplicate_ = false;
};

class LocalizationCompent : public engine::Component {
 public:
  enum class MyType { Text = 0, Image = 1 };
  enum class FuncType { Disable = 0, Switch = 1 };

  MyType mytype = MyType::Text;
  FuncType selectType = FuncType::Switch;
  ChinesizeSpriteGroup _chinesizeSpriteGroup;
  ChinesizeStringGroup _chinesizeStringGroup;
  bool disableSelfInEnglish = false;
  bool disableSelfInChinese = false;
  bool useSwitchLine = false;
  char switchChar = '|';
  bool switchTextColor = false;
  ChinesizeColorGroup chinesizeColorGroup;
  bool update_ = false;  // re-apply every intervalSeconds
  float intervalSeconds = 1.0f;
  float counter = 0.0f;

  void apply();
  // Advances the re-apply counter by a frame's time.
  void tick(float pDeltaTime);

 protected:
  void start() override { apply(); }
  void update() override;
};

class MultiLangText : public engine::Component {
 public:
  void translate();

 protected:
  void start() override { translate(); }
};

class LineFeedText : public engine::Component {
 public:
  void convert();
  static std::string withLineFeeds(const std::string& pText);

 protected:
  void start() override { convert(); }
};

}  // namespace game
