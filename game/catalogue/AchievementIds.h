// The achievement ids, shared by the catalogue (completion reports, reward table) and the
// achievement manager; an id is also the index of its record in the profile.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class ACHIEVEMENTS : std::int32_t {
  PERFECT = 0,
  YOUNG_TALENT = 1,
  CONFIRMED_ARTIST = 2,
  GREAT_ARTIST = 3,
  MASTER = 4,
  SPEED_PAINTING = 5,
  IMPLACABLE_LOGIC = 6,
  SEE_YOU_DORVEL = 7,
  ADDICTED = 8,
  SARDINOVORE = 9,
  GOLD_MINER = 10,
  FASHION_VICTIM = 11,
  FRESCOHOLIC = 12,
  YUMMY = 13,
  BANKER = 14,
  TOP_HUNDRED = 15,
  IMPRESSIVE = 16,
  CHAPARDEUR = 17,
};

// The enumeration name of an id ("PERFECT" ...), empty outside 0..17.
std::string_view achievementName(ACHIEVEMENTS pId);
// The id named exactly by the text, or -1.
int achievementFromName(std::string_view pName);

}  // namespace game
