// Builds the play screen around the board: the top bar with the clock and the coin counter, the
// tool bar (undo, hypothesis, magic brush, pause), the coin and timer effects, the paint drops,
// the victory panel, and the level play controller wired to all of them.
#pragma once

#include <string>

namespace engine {
class GameObject;
namespace render {
class PictureLibrary;
}
}  // namespace engine

namespace game {

class Game;

struct PlayScreenOptions {
  // Adds a stand-in for the screen manager (canvas size, painting group) and for the popups
  // (the hypothesis question and the pause), for running the play screen on its own.
  bool standalone = false;
};

// Creates the play screen under a canvas object (1080 x 1920 reference) and returns the
// controller; pictures that are missing are drawn as plain colours.
Game* buildPlayScreen(engine::GameObject& pCanvas, engine::render::PictureLibrary& pPictures,
                      const PlayScreenOptions& pOptions = {});

}  // namespace game
