// Reading the constants asset.
#include "game/catalogue/ConstantsDataSO.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {
namespace {

// Leaves pOut as it was when the key is missing or its value is not an integer, so the caller's
// default survives. A number written 3.0 counts as a float and is ignored.
void readInt(const nlohmann::json& pObject, const char* pKey, std::int32_t& pOut) {
  auto it = pObject.find(pKey);
  if (it == pObject.end() || !it->is_number_integer()) return;
  // Read in a wider type so that the range can be checked before narrowing: 5000000000 is left out
  // and not cut down to some other number.
  const auto v = it->get<long long>();
  if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
    pOut = static_cast<std::int32_t>(v);
}

}  // namespace

std::optional<ConstantsDataSO> ConstantsDataSO::fromJson(std::string_view pText, std::string& pWhy) {
  // The last argument turns parse exceptions off; malformed text gives a discarded value, which
  // the next test catches.
  nlohmann::json root = nlohmann::json::parse(pText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    pWhy = "constants asset is not a JSON object";
    return std::nullopt;
  }
  ConstantsDataSO c;
  readInt(root, "paintingPixelRatio5xColumns", c.paintingPixelRatio5xColumns);
  readInt(root, "paintingPixelRatio10xColumns", c.paintingPixelRatio10xColumns);
  readInt(root, "paintingPixelRatio15xColumns", c.paintingPixelRatio15xColumns);
  readInt(root, "paintingPixelRatio5xColumnsZoom", c.paintingPixelRatio5xColumnsZoom);
  readInt(root, "paintingPixelRatio10xColumnsZoom", c.paintingPixelRatio10xColumnsZoom);
  readInt(root, "paintingPixelRatio15xColumnsZoom", c.paintingPixelRatio15xColumnsZoom);
  readInt(root, "xpLevel1", c.xpLevel1);
  readInt(root, "xpLevel2", c.xpLevel2);
  readInt(root, "xpLevel3", c.xpLevel3);
  readInt(root, "xpLevel4", c.xpLevel4);
  readInt(root, "xpLevel5", c.xpLevel5);
  readInt(root, "xpDorvelLevels", c.xpDorvelLevels);
  readInt(root, "xpFrescoLevels", c.xpFrescoLevels);
  readInt(root, "xpYearsLevels", c.xpYearsLevels);
  if (auto it = root.find("xpBasicLevels"); it != root.end() && it->is_array()) {
    for (const auto& v : *it) {
      // An entry that is no usable integer is stored as 0 and not skipped, so later entries keep
      // their positions: [10, "x", 30] becomes 10, 0, 30. The small wrapping object lets readInt
      // check array entries as well.
      std::int32_t x = 0;
      nlohmann::json wrap = {{"v", v}};
      readInt(wrap, "v", x);
      c.xpBasicLevels.push_back(x);
    }
  }
  if (auto it = root.find("achievementRewards"); it != root.end() && it->is_array()) {
    for (const auto& row : *it) {
      if (!row.is_object()) continue;
      const std::string name = row.value("name", std::string());
      const int id = achievementFromName(name);
      // A negative id marks an unknown name. It has to be caught before the cast to ACHIEVEMENTS
      // below.
      if (id < 0) {
        engine::logWarning("constants asset: unknown achievement " + name);
        continue;
      }
      AchievementReward reward;
      reward.name = static_cast<ACHIEVEMENTS>(id);
      reward.rewardType = getItemType(row.value("rewardType", std::string()));
      reward.rewardName = row.value("rewardName", std::string());
      readInt(row, "threshHoldValue", reward.threshHoldValue);
      c.achievementRewards.push_back(std::move(reward));
    }
  }
  return c;
}

// Rows are searched in file order, so a later duplicate is never found. The pointer goes into
// achievementRewards and is good only until that vector changes.
const AchievementReward* ConstantsDataSO::getReward(ACHIEVEMENTS pId) const {
  for (const auto& r : achievementRewards)
    if (r.name == pId) return &r;
  return nullptr;
}

// The 1 for a missing row equals the field's own default, so a row without a threshold gives the
// same answer as no row.
std::int32_t ConstantsDataSO::getThreshHoldValue(ACHIEVEMENTS pId) const {
  const AchievementReward* r = getReward(pId);
  return r == nullptr ? 1 : r->threshHoldValue;
}

}  // namespace game
