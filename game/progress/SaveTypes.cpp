// Record layouts of the profile, the device-local info, the catalogues and the text database.
#include "game/progress/SaveTypes.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/catalogue/PaintingsSO.h"
#include "game/catalogue/TextDataSO.h"
#include "game/progress/LocalInfo.h"
#include "game/progress/PlayerInfo.h"

namespace game {
namespace {

using engine::SaveReader;
using engine::SaveType;
using engine::SaveWriter;

engine::Color toEngine(const Color& c) {
  engine::Color e;
  e.r = c.r;
  e.g = c.g;
  e.b = c.b;
  e.a = c.a;
  return e;
}
Color fromEngine(const engine::Color& e) { return {e.r, e.g, e.b, e.a}; }

class LevelStructClassSaveType final : public SaveType<LevelStructClass> {
 public:
  void write(SaveWriter& w, const LevelStructClass& v) const override {
    w.writeInt32(v.id);
    std::vector<engine::Color> colors;
    colors.reserve(v.colors.size());
    for (const auto& c : v.colors) colors.push_back(toEngine(c));
    w.writeList(colors);
    w.writeColor(toEngine(v.backgroundColor));
    w.writeInt16(v.numberOfColumns);
    w.writeString(v.slots);
  }
  void read(SaveReader& r, LevelStructClass& v) const override {
    v.id = r.readInt32();
    v.colors.clear();
    for (const auto& c : r.readList<engine::Color>()) v.colors.push_back(fromEngine(c));
    v.backgroundColor = fromEngine(r.readColor());
    v.numberOfColumns = r.readInt16();
    v.slots = r.readString();
    if (r.failed()) return;
    // A level that the board could not index is damage, not a level.
    if (v.numberOfColumns < 0 || v.colors.size() > 9 || v.slots.size() > static_cast<std::size_t>(MAX_LOADED_LEVEL_CELLS)) {
      r.fail("level record out of bounds");
      return;
    }
    for (char c : v.slots)
      if (c < '0' || c > '9') {
        r.fail("level slots hold a character that is not a digit");
        return;
      }
  }
};

class PaintingStructClassSaveType final : public SaveType<PaintingStructClass> {
 public:
  void write(SaveWriter& w, const PaintingStructClass& v) const override {
    w.writeInt32(v.id);
    w.writeList(v.levelsStruct);
    w.writeInt32(v.numberOfColumn);
  }
  void read(SaveReader& r, PaintingStructClass& v) const override {
    v.id = r.readInt32();
    v.levelsStruct = r.readList<LevelStructClass>();
    v.numberOfColumn = r.readInt32();
  }
};

class PaintingsSOSaveType final : public SaveType<PaintingsSO> {
 public:
  void write(SaveWriter& w, const PaintingsSO& v) const override {
    w.writeString(v.textKey);
    w.writeString(v.groupDifficultyTextKey);
    w.writeString(v.galleryTextKey);
    w.writeInt32(v.numberOfPaintingPerGallery);
    w.writeInt32(v.numberOfDifficulties);
    w.writeInt32(v.numberOfGalleries);
    w.writeInt32(v.numberOfPaintingLineOnGallery);
    w.writeFloat(v.defaultPaintingPixelSize);
    w.writeFloat(v.selectedPaintingPixelSize);
    w.writeEnum(v.paintingGroup);
    w.writeList(v.listOfPainting);
  }
  void read(SaveReader& r, PaintingsSO& v) const override {
    v.textKey = r.readString();
    v.groupDifficultyTextKey = r.readString();
    v.galleryTextKey = r.readString();
    v.numberOfPaintingPerGallery = r.readInt32();
    v.numberOfDifficulties = r.readInt32();
    v.numberOfGalleries = r.readInt32();
    v.numberOfPaintingLineOnGallery = r.readInt32();
    v.defaultPaintingPixelSize = r.readFloat();
    v.selectedPaintingPixelSize = r.readFloat();
    v.paintingGroup = r.readEnum<PAINTING_GROUP>();
    v.listOfPainting = r.readList<PaintingStructClass>();
  }
};

class PaintingSaveDataSaveType final : public SaveType<PaintingSaveData> {
 public:
  void write(SaveWriter& w, const PaintingSaveData& v) const override {
    w.writeList(v.timePerLevel);
    w.writeList(v.hasDonePainting);
  }
  void read(SaveReader& r, PaintingSaveData& v) const override {
    v.timePerLevel = r.readList<std::int32_t>();
    v.hasDonePainting = r.readList<bool>();
  }
};

class AchievementsSaveType final : public SaveType<Achievements> {
 public:
  void write(SaveWriter& w, const Achievements& v) const override {
    w.writeInt32(v.id);
    w.writeInt32(v.currentValue);
    w.writeBool(v.giftWasOpened);
    w.writeInt32(v.thresholdValue);
  }
  void read(SaveReader& r, Achievements& v) const override {
    v.id = r.readInt32();
    v.currentValue = r.readInt32();
    v.giftWasOpened = r.readBool();
    v.thresholdValue = r.readInt32();
  }
};

// The file order (id, time, slots, group, painting id, ...) is not the declaration order.
class ContinueLevelSaveDataSaveType final : public SaveType<ContinueLevelSaveData> {
 public:
  void write(SaveWriter& w, const ContinueLevelSaveData& v) const override {
    w.writeInt32(v.continueLevelId);
    w.writeInt32(v.continueLevelTime);
    w.writeString(v.continueLevelSlots);
    w.writeEnum(v.continueLevelPaintingGroup);
    w.writeInt32(v.continuePaintingId);
    w.writeInt32(v.continueLevelBackgroundIndex);
    w.writeInt32(v.continueLevelCoins);
  }
  void read(SaveReader& r, ContinueLevelSaveData& v) const override {
    v.continueLevelId = r.readInt32();
    v.continueLevelTime = r.readInt32();
    v.continueLevelSlots = r.readString();
    v.continueLevelPaintingGroup = r.readEnum<PAINTING_GROUP>();
    v.continuePaintingId = r.readInt32();
    r.guard([&] { v.continueLevelBackgroundIndex = r.readInt32(); });
    r.guard([&] { v.continueLevelCoins = r.readInt32(); });
  }
};

// A loaded owned-flag array must keep the size the profile indexes.
std::vector<bool> readOwnedArray(SaveReader& r) {
  std::vector<bool> flags = r.readArray<bool>();
  if (!r.failed() && flags.size() != static_cast<std::size_t>(PlayerInfo::OWNED_ARRAY_SIZE))
    flags.resize(static_cast<std::size_t>(PlayerInfo::OWNED_ARRAY_SIZE), false);
  return flags;
}

std::vector<std::int32_t> readCountArray(SaveReader& r, std::size_t pSize) {
  std::vector<std::int32_t> counts = r.readArray<std::int32_t>();
  if (!r.failed() && counts.size() != pSize) counts.resize(pSize, 0);
  return counts;
}

class PlayerInfoSaveType final : public SaveType<PlayerInfo> {
 public:
  void write(SaveWriter& w, const PlayerInfo& v) const override {
    w.writeInt32(v.sardines);
    w.writeInt32(v.magicPaintBrushNumber);
    w.writeInt16(v.tutoState);
    w.writeInt32(v.coins);
    w.writeInt32(v.catCustoIndex);
    w.writeInt32(v.hatCustoIndex);
    w.writeInt32(v.collarCustoIndex);
    w.writeInt32(v.animationCustoIndex);
    w.writeBool(v.haveBoughtRemoveAds);
    w.writeInt32(v.themeIndex);
    w.writeBool(v.colorBlind);
    w.writeList(v.paintingsData);
    w.writeArray(v.catCustoOwned);
    w.writeArray(v.hatCustoOwned);
    w.writeArray(v.collarCustoOwned);
    w.writeArray(v.themeOwned);
    w.writeObject(v.continueLevelSaveData);
    w.writeArray(v.boxCustoOwned);
    w.writeInt32(v.boxCustoIndex);
    w.writeArray(v.foodOwned);
    w.writeArray(v.chestOwned);
    w.writeInt32(v.playTime);
    w.writeInt32(v.coinsCollected);
    w.writeInt32(v.eatenFish);
    w.writeInt32(v.coinsEarnedSinceBegining);
    w.writeInt32(v.goldenTilesHit);
    w.writeInt32(v.previousWeek);
    w.writeList(v.achievementsArray);
    w.writeBool(v.hasShownTutoHelp);
    w.writeBool(v.hasShownTutoMagic);
    w.writeString(v.versionNumber);
    w.writeArray(v.katkitOwned);
    w.writeInt32(v.glassesCustoIndex);
    w.writeArray(v.glassesCustoOwned);
    w.writeBool(v.isRandom);
    w.writeBool(v.isRandomPro);
    w.writeInt32(v.randomProPoints);
    w.writeInt32(v.randomTurn);
  }

  void read(SaveReader& r, PlayerInfo& v) const override {
    v = PlayerInfo();
    v.sardines = r.readInt32();
    v.magicPaintBrushNumber = r.readInt32();
    v.tutoState = r.readInt16();
    v.coins = r.readInt32();
    v.catCustoIndex = r.readInt32();
    v.hatCustoIndex = r.readInt32();
    v.collarCustoIndex = r.readInt32();
    v.animationCustoIndex = r.readInt32();
    v.haveBoughtRemoveAds = r.readBool();
    v.themeIndex = r.readInt32();
    v.colorBlind = r.readBool();
    v.paintingsData = r.readList<PaintingSaveData>();
    v.catCustoOwned = readOwnedArray(r);
    v.hatCustoOwned = readOwnedArray(r);
    v.collarCustoOwned = readOwnedArray(r);
    v.themeOwned = readOwnedArray(r);
    r.readObject(v.continueLevelSaveData);
    v.boxCustoOwned = readOwnedArray(r);
    v.boxCustoIndex = r.readInt32();
    v.foodOwned = readCountArray(r, PlayerInfo::FOOD_ARRAY_SIZE);
    v.chestOwned = readCountArray(r, PlayerInfo::CHEST_ARRAY_SIZE);
    v.playTime = r.readInt32();
    v.coinsCollected = r.readInt32();
    v.eatenFish = r.readInt32();
    v.coinsEarnedSinceBegining = r.readInt32();
    v.goldenTilesHit = r.readInt32();
    v.previousWeek = r.readInt32();
    v.achievementsArray = r.readList<Achievements>();
    if (r.failed()) return;

    if (!r.guard([&] {
          v.hasShownTutoHelp = r.readBool();
          v.hasShownTutoMagic = r.readBool();
        })) {
      v.hasShownTutoHelp = false;
      v.hasShownTutoMagic = false;
      engine::logDebug(LOG_GUARD_ERROR);
    }
    if (!r.guard([&] { v.versionNumber = r.readString(); })) v.versionNumber.assign(1, '0');
    if (!r.guard([&] { v.katkitOwned = readOwnedArray(r); }))
      v.katkitOwned.assign(static_cast<std::size_t>(PlayerInfo::OWNED_ARRAY_SIZE), false);
    if (!r.guard([&] {
          v.glassesCustoIndex = r.readInt32();
          v.glassesCustoOwned = readOwnedArray(r);
        })) {
      v.glassesCustoIndex = 0;
      v.glassesCustoOwned.assign(static_cast<std::size_t>(PlayerInfo::OWNED_ARRAY_SIZE), false);
    }
    if (!r.guard([&] { v.isRandom = r.readBool(); })) v.isRandom = false;
    if (!r.guard([&] { v.isRandomPro = r.readBool(); })) v.isRandomPro = false;
    if (!r.guard([&] { v.randomProPoints = r.readInt32(); })) v.randomProPoints = 0;
    if (!r.guard([&] { v.randomTurn = r.readInt32(); })) v.randomTurn = 0;
  }
};

class LocalInfoSaveType final : public SaveType<LocalInfo> {
 public:
  void write(SaveWriter& w, const LocalInfo& v) const override {
    w.writeInt32(v.currentDorvelWeek);
    w.writeInt32(v.currentDorvelWeekDownloaded);
    w.writeBool(v.batterySaverOn);
    w.writeBool(v.musicOn);
    w.writeBool(v.soundOn);
    w.writeInt32(v.lastAdTimer);
    w.writeString(v.mail);
    w.writeString("");  // no password is ever stored
    w.writeString(v.infoDisplayed);
    w.writeInt32(v.authprovider);
    w.writeList(v.listOfItemOnlineShop);
    w.writeBool(v.recolorOn);
    w.writeInt64(v.adDateTime);
    static const PaintingsSO empty = [] {
      PaintingsSO so;
      so.paintingGroup = PAINTING_GROUP::DORVEL_PAINTING;
      return so;
    }();
    w.writeObject(v.dorvelPaintingSo ? *v.dorvelPaintingSo : empty);
    w.writeBool(v.hideCoinHint);
    w.writeInt32(v.backgroundIndex);
    w.writeInt64(v.oldDorvelTime);
    w.writeInt32(v.oldDorvelWeek);
    w.writeUInt32(v.itemVersionNumber);
    w.writeBool(v.notchOn);
    w.writeInt32(v.event_id);
    w.writeBool(v.noNews);
  }

  void read(SaveReader& r, LocalInfo& v) const override {
    v = LocalInfo();
    v.currentDorvelWeek = r.readInt32();
    v.currentDorvelWeekDownloaded = r.readInt32();
    v.batterySaverOn = r.readBool();
    v.musicOn = r.readBool();
    v.soundOn = r.readBool();
    v.lastAdTimer = r.readInt32();
    v.mail = r.readString();
    (void)r.readString();  // an older file's password is dropped
    v.infoDisplayed = r.readString();
    v.authprovider = r.readInt32();
    v.listOfItemOnlineShop = r.readList<std::string>();
    if (r.failed()) return;

    const LocalInfo defaults = v;
    if (!r.guard([&] { v.recolorOn = r.readBool(); })) {
      v.recolorOn = defaults.recolorOn;
      engine::logDebug(LOG_GUARD_ERROR);
    }
    if (!r.guard([&] { v.adDateTime = r.readInt64(); })) {
      v.adDateTime = defaults.adDateTime;
      engine::logDebug(LOG_GUARD_ERROR);
    }
    auto weekly = std::make_shared<PaintingsSO>();
    if (r.guard([&] { r.readObject(*weekly); })) v.dorvelPaintingSo = std::move(weekly);
    else engine::logDebug(LOG_DORVEL_LOAD_ERROR);
    if (!r.guard([&] {
          v.hideCoinHint = r.readBool();
          v.backgroundIndex = r.readInt32();
        })) {
      v.hideCoinHint = defaults.hideCoinHint;
      v.backgroundIndex = defaults.backgroundIndex;
      engine::logDebug(LOG_NEW_FIELDS_ERROR);
    }
    if (!r.guard([&] {
          v.oldDorvelTime = r.readInt64();
          v.oldDorvelWeek = r.readInt32();
        })) {
      v.oldDorvelTime = defaults.oldDorvelTime;
      v.oldDorvelWeek = defaults.oldDorvelWeek;
      engine::logDebug(LOG_ERROR);
    }
    if (!r.guard([&] { v.itemVersionNumber = r.readUInt32(); })) {
      v.itemVersionNumber = defaults.itemVersionNumber;
      engine::logDebug(LOG_ERROR);
    }
    if (!r.guard([&] { v.notchOn = r.readBool(); })) {
      v.notchOn = defaults.notchOn;
      engine::logDebug(LOG_ERROR);
    }
    if (!r.guard([&] { v.event_id = r.readInt32(); })) v.event_id = 0;
    if (!r.guard([&] { v.noNews = r.readBool(); })) v.noNews = false;
  }
};

class LanguageStructClassSaveType final : public SaveType<LanguageStructClass> {
 public:
  // Only the key, French and English travel in the file.
  void write(SaveWriter& w, const LanguageStructClass& v) const override {
    w.writeString(v.Name);
    w.writeString(v.Fr);
    w.writeString(v.En);
  }
  void read(SaveReader& r, LanguageStructClass& v) const override {
    v.Name = r.readString();
    v.Fr = r.readString();
    v.En = r.readString();
  }
};

class TextDataSOSaveType final : public SaveType<TextDataSO> {
 public:
  void write(SaveWriter& w, const TextDataSO& v) const override { w.writeList(v.listOfLanguageStruct); }
  void read(SaveReader& r, TextDataSO& v) const override {
    std::vector<LanguageStructClass> rows = r.readList<LanguageStructClass>();
    if (!r.failed()) v.listOfLanguageStruct = std::move(rows);
  }
};

}  // namespace

void registerGameSaveTypes(engine::SaveTypes& pTypes) {
  pTypes.add<LevelStructClassSaveType>();
  pTypes.add<PaintingStructClassSaveType>();
  pTypes.add<PaintingsSOSaveType>();
  pTypes.add<PaintingSaveDataSaveType>();
  pTypes.add<AchievementsSaveType>();
  pTypes.add<ContinueLevelSaveDataSaveType>();
  pTypes.add<PlayerInfoSaveType>();
  pTypes.add<LocalInfoSaveType>();
  pTypes.add<LanguageStructClassSaveType>();
  pTypes.add<TextDataSOSaveType>();
}

}  // namespace game
