// Short ways to the live profile, its save, the header refresh and the current theme, shared by
// the cat, the shops and the chests.
#pragma once

namespace game {

class PlayerInfo;
struct ThemeStruct;

// Null while there is no save manager.
PlayerInfo* livePlayer();
void saveProfile();
void refreshHeader();
const ThemeStruct& liveTheme();

}  // namespace game
