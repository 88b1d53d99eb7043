// Builder of the achievements screen: the title with the count of achievements earned, a back
// button and the scrolling list of the eighteen achievements (picture, title, description,
// progress bar and percentage, or the gift chest / validated mark once earned).
#pragma once

#include "engine/core/GameObject.h"
#include "game/scene/SceneStyle.h"

namespace engine {
class Resources;
}

namespace game {

// Returns the screen's root, inactive until the screen manager shows it; the screen manager
// finds the list through the root's IAchievementsScreen component. The medals come from the
// assets' achievements table when the assets folder is given, else by achievement name.
engine::GameObject* buildAchievementsScreen(engine::GameObject& pCanvas, const SceneStyle& pStyle,
                                            const engine::Resources* pResources = nullptr);

}  // namespace game
