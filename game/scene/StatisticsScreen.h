// Builders of the statistics screen (with its item detail panel) and the weekly leaderboard
// screen; each returns the screen's root, inactive until the screen manager shows it.
#pragma once

#include "engine/core/GameObject.h"
#include "game/scene/LevelSelectionScreen.h"

namespace game {

engine::GameObject* buildStatisticsScreen(engine::GameObject& pCanvas, const SelectionArt& pArt);
engine::GameObject* buildLeaderboardScreen(engine::GameObject& pCanvas, const SelectionArt& pArt);

}  // namespace game
