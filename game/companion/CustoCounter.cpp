// Counting the owned items of a type.
#include "game/companion/CustoCounter.h"

#include "engine/ui/Text.h"
#include "game/companion/CustomisationSO.h"
#include "game/companion/EconomyAccess.h"
#include "game/companion/ItemCatalogues.h"
#include "game/progress/PlayerInfo.h"

namespace game {

std::string CustoCounter::counting(int pCount, int pTotal) { return std::to_string(pCount) + "/" + std::to_string(pTotal); }

// Any type outside the five named ones is counted in the collars list. An unlocked item whose
// level is above the player's is left out: with 5 unlocked of 12, one of them needing level 10, a
// level 8 player sees "4/12". Without a player the count is 0 over the full size.
void CustoCounter::updateCustoCounterText(ITEM_TYPE pType) {
  const ITEM_TYPE listType = pType == ITEM_TYPE::Cats || pType == ITEM_TYPE::Themes || pType == ITEM_TYPE::Hats ||
                                     pType == ITEM_TYPE::Boxes || pType == ITEM_TYPE::Glasses
                                 ? pType
                                 : ITEM_TYPE::Collars;
  const CustomisationSO::ItemList& list = ItemCatalogues::Instance().customisationSO.listOf(listType);
  int owned = 0;
  if (const PlayerInfo* p = livePlayer())
    for (const auto& item : list)
      if (p->IsTheItemUnlocked(item.get()) && item->levelUnlocked <= p->level) ++owned;
  updateCountingtext(owned, static_cast<int>(list.size()));
}

// Only stores the numbers; when called several times before lateUpdate, the last pair is the one
// written.
void CustoCounter::updateCountingtext(int pCount, int pTotal) {
  count_ = pCount;
  total_ = pTotal;
  pending_ = true;
}

void CustoCounter::lateUpdate() {
  if (!pending_) return;
  pending_ = false;
  if (custoCounterText != nullptr) custoCounterText->text = counting(count_, total_);
}

}  // namespace game
