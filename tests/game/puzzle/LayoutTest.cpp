// Board presentation: blocks and clue boxes per shape, block size, pencil row, wave, pulses,
// colour-blind legends and the clue tick display.
#include "BoardFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "game/puzzle/BoardUI.h"
#include "game/puzzle/PuzzleView.h"
#include "game/puzzle/pencilToggleManager.h"

namespace game::testing {
namespace {

struct ShapeLayoutCase {
  int lines;
  int columns;
  std::vector<bool> blocks;
  bool lineBox2, lineBox3, columnBox2;
};

TEST_F(BoardTest, EachShapeShowsItsBlocksAndBoxes) {
  const ShapeLayoutCase cases[] = {
      {5, 5, {true, false, false, false, false, false}, false, false, false},
      {10, 5, {true, false, true, false, false, false}, true, false, false},
      {10, 10, {true, true, true, true, false, false}, true, false, true},
      {15, 10, {true, true, true, true, true, true}, true, true, true},
  };
  for (const ShapeLayoutCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + " x " + std::to_string(c.columns));
    board->loadBoard(plainLevel(1, c.lines, c.columns, 4));
    BoardUI* ui = board->boardUI;
    ASSERT_TRUE(ui->gameObject().activeSelf());
    for (int b = 0; b < 6; ++b)
      EXPECT_EQ(ui->slotBoxes[static_cast<std::size_t>(b)]->gameObject().activeSelf(), c.blocks[static_cast<std::size_t>(b)])
          << "block " << b;
    EXPECT_TRUE(ui->lineBox1->gameObject().activeSelf());
    EXPECT_TRUE(ui->columnBox1->gameObject().activeSelf());
    EXPECT_EQ(ui->lineBox2->gameObject().activeSelf(), c.lineBox2);
    EXPECT_EQ(ui->lineBox3->gameObject().activeSelf(), c.lineBox3);
    EXPECT_EQ(ui->columnBox2->gameObject().activeSelf(), c.columnBox2);
    EXPECT_GE(ui->fit().cell, BoardUI::MIN_CELL);
    EXPECT_FLOAT_EQ(ui->blockSize(), 5.0f * ui->fit().cell);
    // Every cell sits in the block that covers it, in reading order.
    for (int y = 0; y < c.lines; ++y)
      for (int x = 0; x < c.columns; ++x) {
        Slot* s = board->getSlot(y, x);
        SlotBoxUI* block = ui->slotBoxes[static_cast<std::size_t>((y / 5) * 2 + x / 5)];
        EXPECT_EQ(s->gameObject().parent(), &block->grid->gameObject());
        EXPECT_EQ(s->gameObject().siblingIndex(), (y % 5) * 5 + x % 5);
      }
    // Each line's strip holds its error marker first, then its clues in palette order.
    const GroupNumberUI* strip = (c.lines > 5 ? ui->lineBox2 : ui->lineBox1)->listOfGroupNumber[0];
    const int line = c.lines > 5 ? 5 : 0;
    ASSERT_EQ(strip->gameObject().childCount(), 5);
    EXPECT_EQ(strip->gameObject().child(0), board->errorSpritesLines[static_cast<std::size_t>(line)]);
    EXPECT_EQ(strip->gameObject().child(3), &board->lineArrayListNumbers[static_cast<std::size_t>(line)][2]->gameObject());
    EXPECT_EQ(board->lineArrayListNumbers[0][0]->initScale, (engine::Vec2{1.0f, 1.0f}));
    EXPECT_EQ(board->columnArrayListNumbers[0][0]->initScale, (engine::Vec2{1.0f, 1.0f}));
    // Clue frames keep a visible gap to their neighbours' (a tenth of an item at least) and
    // clue items of a column stay inside the column.
    const BoardFit& f = ui->fit();
    for (const auto& column : board->columnArrayListNumbers)
      for (const Number* n : column) EXPECT_LE(n->transform().sizeDelta.x, 0.93f * f.clue);
    EXPECT_LE(static_cast<float>(f.columnColumns) * f.clue, f.cell + 0.01f);
    EXPECT_LE(static_cast<float>(f.lineRows) * f.clue, f.cell + 0.01f);
  }
}

// A board fitted to the rooms the play screen leaves on a 540 x 960 phone, a 20:9 phone and a
// 4:3 tablet (in canvas units): cells a finger hits, clues beside them inside the room, and
// scrolling only where the lines do not fit.
TEST(BoardFitTest, EveryShapeFitsEveryScreenWithCellsAFingerHits) {
  struct Room {
    const char* name;
    engine::Vec2 size;
  };
  const Room rooms[] = {{"540x960", {1080.0f, 1492.0f}}, {"1080x2400", {1080.0f, 1972.0f}}, {"1536x2048", {1440.0f, 1492.0f}}};
  struct Shape {
    int lines, columns, colors, lineClues, columnClues;
    bool scrollsOnShortScreens;
  };
  const Shape shapes[] = {{5, 5, 4, 3, 3, false},    {10, 5, 4, 3, 4, false},  {10, 10, 4, 4, 4, false},
                          {15, 10, 5, 5, 5, true},   {10, 10, 9, 6, 5, false}, {10, 10, 9, 9, 9, false}};
  for (const Room& room : rooms)
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(std::string(room.name) + " " + std::to_string(shape.lines) + " x " + std::to_string(shape.columns) +
                   ", colours " + std::to_string(shape.colors));
      const BoardFit f = BoardUI::fitBoard(shape.lines, shape.columns, shape.colors, shape.lineClues, shape.columnClues, room.size);
      EXPECT_GE(f.cell, BoardUI::MIN_CELL);
      EXPECT_LE(f.cell, BoardUI::MAX_CELL);
      EXPECT_GE(f.left, 0.0f);
      EXPECT_LE(f.cellsLeft + static_cast<float>(shape.columns) * f.cell, room.size.x);
      EXPECT_GE(f.cellsLeft, f.left + f.lineStrip);
      EXPECT_GE(f.top, 0.0f);
      EXPECT_GE(f.cellsTop, f.top + f.columnStrip);
      // Up to six clues in a line stay readable (the most the shipped levels have in all but one).
      if (shape.lineClues <= 6) {
        EXPECT_GE(f.clue, BoardUI::MIN_CLUE);
      }
      const bool shortScreen = room.size.y < 1600.0f;
      EXPECT_EQ(f.scrolls(), shape.scrollsOnShortScreens && shortScreen);
      if (!f.scrolls()) {
        EXPECT_LE(f.cellsTop + static_cast<float>(shape.lines) * f.cell, f.viewBottom);
      }
      // A scrolling board keeps most of its room for the cells.
      if (f.scrolls()) {
        EXPECT_LE(f.cellsTop, 0.3f * room.size.y);
      }
    }
  // The tablet's width makes the cells of a 10 x 10 board larger than a phone's.
  EXPECT_GT(BoardUI::fitBoard(10, 10, 4, 4, 4, rooms[2].size).cell, 1.2f * BoardUI::fitBoard(10, 10, 4, 4, 4, rooms[0].size).cell);
}

// A board taller than its room scrolls its cells and line clues under the column clues, which
// stay; cells out of sight take no touch.
TEST_F(BoardTest, ATallBoardScrollsUnderItsColumnClues) {
  BoardUI* ui = board->boardUI;
  ui->transform().sizeDelta.y -= 300.0f;
  board->loadBoard(plainLevel(1, 15, 10, 4));
  ASSERT_TRUE(ui->fit().scrolls());
  const engine::Vec2 columnClues = ui->columnBox1->transform().anchoredPosition;
  const engine::Vec2 firstBlock = ui->slotBoxes[0]->transform().anchoredPosition;
  const engine::Vec2 firstLines = ui->lineBox1->transform().anchoredPosition;
  ASSERT_TRUE(ui->scrollBar->activeSelf());
  const float barAtTop = ui->scrollBar->transform().anchoredPosition.y;
  ui->setScroll(1.0e6f);
  EXPECT_LT(ui->scrollBar->transform().anchoredPosition.y, barAtTop) << "the bar goes down with the view";
  EXPECT_FLOAT_EQ(ui->scroll(), ui->fit().maxScroll);
  EXPECT_FLOAT_EQ(ui->slotBoxes[0]->transform().anchoredPosition.y, firstBlock.y + ui->fit().maxScroll);
  EXPECT_FLOAT_EQ(ui->lineBox1->transform().anchoredPosition.y, firstLines.y + ui->fit().maxScroll);
  EXPECT_EQ(ui->columnBox1->transform().anchoredPosition, columnClues);
  EXPECT_TRUE(ui->clueBacking->activeSelf());
  ui->setScroll(-5.0f);
  EXPECT_EQ(ui->scroll(), 0.0f);
  // A wheel step down shows a line more at the bottom.
  engine::ui::PointerEventData wheel;
  wheel.scrollDelta = {0.0f, -1.0f};
  ui->onScroll(wheel);
  EXPECT_FLOAT_EQ(ui->scroll(), std::min(ui->fit().cell, ui->fit().maxScroll));
  // A new level starts at the top.
  ui->setScroll(50.0f);
  board->loadBoard(plainLevel(2, 15, 10, 4));
  EXPECT_EQ(ui->scroll(), 0.0f);
  // The same board in a taller room (a window made taller) fits, without a new load.
  ui->setScroll(50.0f);
  ui->transform().sizeDelta.y += 900.0f;
  engine.step(1);
  EXPECT_EQ(ui->scroll(), 0.0f);
  EXPECT_FALSE(ui->fit().scrolls());
  EXPECT_FALSE(ui->clueBacking->activeSelf());
  EXPECT_FALSE(ui->scrollBar->activeSelf());
}

TEST_F(BoardTest, PencilRowFollowsThePalette) {
  board->loadBoard(plainLevel(1, 5, 5, 3));
  ASSERT_EQ(board->listOfTogglePencils.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(board->listOfTogglePencils[static_cast<std::size_t>(i)]->index, i);
    EXPECT_EQ(board->listOfTogglePencils[static_cast<std::size_t>(i)]->color, board->paletteColor(i));
    EXPECT_EQ(board->listOfTogglePencils[static_cast<std::size_t>(i)]->gameObject().siblingIndex(), i);
  }
  EXPECT_EQ(board->listOfTogglePencils[0], board->FirstTogglePencil);
  EXPECT_TRUE(board->FirstTogglePencil->isOn());
  ASSERT_FALSE(controller.colorChanges.empty());
  EXPECT_EQ(controller.colorChanges.back(), 0);

  // The pencil in hand stands on a tile the others do not have, and the tile follows the choice.
  auto tile = [](const pencilToggleManager* p) { return p->gameObject().find("Paper")->getComponent<engine::ui::Image>()->color; };
  engine.step(2);
  EXPECT_NE(tile(board->listOfTogglePencils[0]), tile(board->listOfTogglePencils[1]));
  EXPECT_EQ(tile(board->listOfTogglePencils[1]), tile(board->listOfTogglePencils[2]));
  const engine::Color selected = tile(board->listOfTogglePencils[0]);
  board->listOfTogglePencils[2]->setOn(true);
  engine.step(2);
  EXPECT_EQ(tile(board->listOfTogglePencils[2]), selected);
  EXPECT_NE(tile(board->listOfTogglePencils[0]), selected);

  board->loadBoard(plainLevel(2, 5, 5, 6));
  EXPECT_EQ(board->listOfTogglePencils.size(), 6u);
  board->loadBoard(plainLevel(3, 5, 5, 2));
  EXPECT_EQ(board->listOfTogglePencils.size(), 2u);
}

TEST_F(BoardTest, ChoosingAPencilSendsItsWaveAndPulsesItsClues) {
  board->loadBoard(plainLevel(1, 5, 5, 3));
  board->changeBannerBackgroundColor(1, board->currentLevel(), true);
  EXPECT_EQ(board->topBannerColor(), board->paletteColor(1));
  engine.step(90);  // the wave grows for a second, then colours the banner
  EXPECT_EQ(board->bannerColor(), board->paletteColor(1));
  EXPECT_EQ(board->topBannerColor(), board->paletteColor(1));
  EXPECT_EQ(board->lineArrayListNumbers[0][1]->transform().localScale, board->lineArrayListNumbers[0][1]->initScale);

  board->changeBannerBackgroundColor(-1, board->currentLevel(), false);
  engine.step(90);
  EXPECT_EQ(board->bannerColor(), board->cameraBackgroundColor()) << "the eraser's wave takes the background colour";
  EXPECT_EQ(board->topBannerColor(), board->paletteColor(1)) << "the top banner is left alone";
}

TEST_F(BoardTest, ColourBlindLegendsFollowThePaletteSize) {
  struct LegendCase {
    int colors;
    int shown;
    bool fourthHorizontalTransparent;
  };
  const LegendCase cases[] = {{3, 3, false}, {4, 4, true}, {6, 4, false}, {2, 2, false}};
  for (const LegendCase& c : cases) {
    board->loadBoard(plainLevel(1, 5, 5, c.colors));
    board->UpdateBlindModeSlots(true);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(board->verticalDaltonienObjects[static_cast<std::size_t>(k)]->activeSelf(), k < c.shown) << c.colors;
      EXPECT_EQ(board->horizontalDaltonienObjects[static_cast<std::size_t>(k)]->activeSelf(), k < c.shown) << c.colors;
    }
    auto* fourth = board->horizontalDaltonienObjects[3]->getComponent<engine::ui::Image>();
    EXPECT_EQ(fourth->color.a, c.fourthHorizontalTransparent ? 0.0f : 1.0f) << c.colors;
    board->UpdateBlindModeSlots(false);
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(board->horizontalDaltonienObjects[static_cast<std::size_t>(k)]->activeSelf());
  }
}

TEST_F(BoardTest, PencilPatternsFollowColourBlindMode) {
  board->loadBoard(plainLevel(1, 5, 5, 3));
  board->UpdateBlindModeSlots(true);
  for (pencilToggleManager* p : board->listOfTogglePencils) EXPECT_TRUE(view::isShown(p->colorBlindImage));
  board->UpdateBlindModeSlots(false);
  for (pencilToggleManager* p : board->listOfTogglePencils) EXPECT_FALSE(view::isShown(p->colorBlindImage));
}

TEST_F(BoardTest, ClueTickHidesAndUntickShowsAgain) {
  board->loadBoard(levelFromRows(1, {"00000", "11011", "11111", "11111", "11111"}, 2));
  Number* grouped = board->lineArrayListNumbers[0][0];
  ASSERT_EQ(grouped->getNumber(), 105);
  Number* absent = board->lineArrayListNumbers[0][1];
  engine.step(60);
  EXPECT_TRUE(absent->isChecked());
  EXPECT_FALSE(absent->numberImage->getComponent<engine::ui::Image>()->enabled());

  grouped->setCheck(true);
  engine.step(60);
  EXPECT_TRUE(grouped->isChecked());
  EXPECT_EQ(grouped->transform().localScale, (engine::Vec2{0.0f, 0.0f}));
  EXPECT_FALSE(grouped->numberImage->getComponent<engine::ui::Image>()->enabled());
  EXPECT_FALSE(grouped->groupImage->getComponent<engine::ui::Image>()->enabled());
  grouped->setCheck(false);
  engine.step(30);
  EXPECT_EQ(grouped->transform().localScale, grouped->initScale);
  EXPECT_TRUE(grouped->numberImage->getComponent<engine::ui::Image>()->enabled());
  EXPECT_TRUE(grouped->groupImage->getComponent<engine::ui::Image>()->enabled());
  // A restart resets clues directly; a grouped clue keeps its frame.
  grouped->setCheck(true);
  grouped->setCheckDirect(false);
  EXPECT_TRUE(grouped->groupImage->getComponent<engine::ui::Image>()->enabled());
}

}  // namespace
}  // namespace game::testing
