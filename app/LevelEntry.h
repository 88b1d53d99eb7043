// Developer entry "gridora --level FILE": one level document played on the board with mouse or
// touch, with undo, colour-blind display and the background cycle in the top bar.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace gridora_app {

// Fills the scene with the board playing the level of a document; false (logged) when the file
// cannot be read or holds no playable level.
bool buildLevelScene(engine::Scene& scene, const std::string& levelFile);

}  // namespace gridora_app
