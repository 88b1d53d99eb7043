// Builds the board's part of the play screen: the templates of cells, clues, error markers,
// pencils and waves, the clue boxes and 5 x 5 blocks, the pencil row and the banners.
#pragma once

#include <memory>
#include <vector>

namespace engine {
class GameObject;
namespace render {
struct Sprite;
class PictureLibrary;
}  // namespace render
}  // namespace engine

namespace game {

class Board;

// The board's pictures (any of them may be missing: the piece is then drawn as a plain colour).
struct BoardArt {
  using SpritePtr = std::shared_ptr<engine::render::Sprite>;
  SpritePtr cell, square, tag, groupFrame, errorMark, pencil, pencilBacking, checkmark, eraser, wave, catBackground,
      banner;
  std::vector<SpritePtr> digits;      // display values 0 to 15
  std::vector<SpritePtr> colorBlind;  // one pattern per colour index, 0 to 8

  // Reads the pictures of "sprites/board/".
  static BoardArt load(engine::render::PictureLibrary& pLibrary);
};

// Creates the board objects under a canvas object (a 1080 x 1920 portrait reference canvas) and
// returns the board component.
Board* buildBoardScene(engine::GameObject& pCanvas, const BoardArt& pArt);

}  // namespace game
