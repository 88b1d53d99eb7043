// The content that comes after the packed levels: once the game runs, the catalogue manager is
// told the counts of years and frescos the makers' server offers (the scene's settings), which
// fetches what the live catalogues lack; the group buttons wait while the packs arrive.
#pragma once

namespace engine {
class Scene;
}

namespace game {

struct MenuScene;

void wireRemoteContent(engine::Scene& pScene, const MenuScene& pMenu);

}  // namespace game
