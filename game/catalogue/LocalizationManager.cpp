// Language switch components.
#include "game/catalogue/LocalizationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/catalogue/LanguageManager.h"

namespace game {
namespace {
// Puts Chinese or English content on text and picture targets, steered by the flag of one
// registered manager. The first manager constructed registers itself in gInstance, and
// LocalizationCompent reads that pointer afresh on every apply instead of keeping it. It applies
// once at start and, with update_ set, again at intervals, which is how it picks up a flag changed
// later. MultiLangText and LineFeedText rewrite their target's current text at start. Targets are
// looked up on the component's own game object, and a missing one is skipped.
LocalizationManager* gInstance = nullptr;

template <typename T>
T* targetOn(engine::Component& pComponent) {
  return pComponent.gameObject().getComponent<T>();
}
}  // namespace

LocalizationManager::LocalizationManager() {
  // Registration happens at construction, so Instance() works before awake runs; a later manager
  // is only marked here and destroyed in awake.
  if (gInstance == nullptr) gInstance = this;
  else duplicate_ = true;
}

LocalizationManager::~LocalizationManager() {
  // A duplicate going away must leave the first manager registered, hence the comparison.
  if (gInstance == this) gInstance = nullptr;
}

LocalizationManager* LocalizationManager::Instance() { return gInstance; }

void LocalizationManager::awake() {
  if (duplicate_) destroy();
}

void LocalizationManager::SetTextSrcByLanguageType(ITextTarget* pTargetText, const ChinesizeStringGroup& pStrData) const {
  SetTextSrcByLanguageType(pTargetText, pStrData.chinesizeStr, pStrData.englishStr);
}

void LocalizationManager::SetTextSrcByLanguageType(ITextTarget* pTargetText, const std::string& pChinStr,
                                                   const std::string& pEnglishStr) const {
  if (pTargetText != nullptr) pTargetText->setText(isChinese ? pChinStr : pEnglishStr);
}

void LocalizationManager::SetTextColorByLanguageType(ITextTarget* pTargetText, const ChinesizeColorGroup& pStrData) const {
  if (pTargetText != nullptr) pTargetText->setTextColor(isChinese ? pStrData.chinesizeColor : pStrData.englishColor);
}

void LocalizationManager::SetImgSrcByLanguageType(IImageTarget* pTargetImg, const ChinesizeSpriteGroup& pSpriteData) const {
  if (pTargetImg != nullptr) pTargetImg->setSprite(isChinese ? pSpriteData.chinesizeSprite : pSpriteData.englishSprite);
}

void LocalizationCompent::apply() {
  const LocalizationManager* manager = LocalizationManager::Instance();
  // Without a manager the component shows Chinese, matching the default of isChinese.
  const bool chinese = manager == nullptr || manager->isChinese;
  if (selectType == FuncType::Disable) {
    // This mode only hides: a later apply in the other language does not activate the object
    // again.
    if ((disableSelfInChinese && chinese) || (disableSelfInEnglish && !chinese)) gameObject().setActive(false);
    return;
  }
  if (mytype == MyType::Text) {
    ITextTarget* text = targetOn<ITextTarget>(*this);
    if (text == nullptr) return;
    // Work on a copy, so the stored string keeps its switchChar for the next apply.
    std::string value = chinese ? _chinesizeStringGroup.chinesizeStr : _chinesizeStringGroup.englishStr;
    if (useSwitchLine && value.find(switchChar) != std::string::npos)
      for (char& c : value)
        if (c == switchChar) c = '\n';
    text->setText(value);
    if (switchTextColor) text->setTextColor(chinese ? chinesizeColorGroup.chinesizeColor : chinesizeColorGroup.englishColor);
  } else {
    IImageTarget* image = targetOn<IImageTarget>(*this);
    if (image == nullptr) return;
    image->setSprite(chinese ? _chinesizeSpriteGroup.chinesizeSprite : _chinesizeSpriteGroup.englishSprite);
  }
}

void LocalizationCompent::tick(float pDeltaTime) {
  if (!update_) return;
  counter += pDeltaTime;
  if (counter >= intervalSeconds) {
    // Restart from zero and drop the excess: with an interval of 1.0, a counter at 1.3 goes back
    // to 0, not 0.3.
    counter = 0.0f;
    apply();
  }
}

void LocalizationCompent::update() { tick(static_cast<float>(engine::Time::deltaTime())); }

void MultiLangText::translate() {
  ITextTarget* text = targetOn<ITextTarget>(*this);
  if (text == nullptr) return;
  // The text on show is itself the key, and a successful translation overwrites it; an empty
  // result leaves the key visible.
  const std::string translated = LanguageManager::Instance().getString(text->getText());
  if (!translated.empty()) text->setText(translated);
}

std::string LineFeedText::withLineFeeds(const std::string& pText) {
  std::string out;
  out.reserve(pText.size());
  for (std::size_t i = 0; i < pText.size(); ++i) {
    // The bounds test lets a trailing backslash through as plain text. The four characters a,
    // backslash, n, b come out as three: a, line break, b.
    if (pText[i] == '\\' && i + 1 < pText.size() && pText[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += pText[i];
    }
  }
  return out;
}

void LineFeedText::convert() {
  if (ITextTarget* text = targetOn<ITextTarget>(*this)) text->setText(withLineFeeds(text->getText()));
}

}  // namespace game
