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
  int gridColumns;
  float expectedBlock;  // for a 1080 x 1920 canvas
};

TEST_F(BoardTest, EachShapeShowsItsBlocksAndBoxes) {
  const ShapeLayoutCase cases[] = {
      {5, 5, {true, false, false, false, false, false}, false, false, false, 2, std::min(1920 / 1.7f - 80, 1080 / 1.7f - 15)},
      {10, 5, {true, false, true, false, false, false}, true, false, false, 2, std::min(1920 / 2.7f - 120, 1080 / 1.7f - 15)},
      {10, 10, {true, true, true, true, false, false}, true, false, true, 3, std::min(1920 / 2.7f - 80, 1080 / 2.7f - 15)},
      {15, 10, {true, true, true, true, true, true}, true, true, true, 3, std::min(1920 / 3.7f - 80, 1080 / 2.7f - 15)},
  };
  for (const ShapeLayoutCase& c : cases) {
    board->loadBoard(plainLevel(1, c.lines, c.columns, 4));
    BoardUI* ui = board->boardUI;
    ASSERT_TRUE(ui->gameObject().activeSelf());
    for (int b = 0; b < 6; ++b)
      EXPECT_EQ(ui->slotBoxes[static_cast<std::size_t>(b)]->gameObject().activeSelf(), c.blocks[static_cast<std::size_t>(b)])
          << c.lines << " x " << c.columns << " block " << b;
    EXPECT_TRUE(ui->lineBox1->gameObject().activeSelf());
    EXPECT_TRUE(ui->columnBox1->gameObject().activeSelf());
    EXPECT_EQ(ui->lineBox2->gameObject().activeSelf(), c.lineBox2);
    EXPECT_EQ(ui->lineBox3->gameObject().activeSelf(), c.lineBox3);
    EXPECT_EQ(ui->columnBox2->gameObject().activeSelf(), c.columnBox2);
    EXPECT_EQ(ui->gridLayout->constraintCount, c.gridColumns);
    EXPECT_FLOAT_EQ(ui->blockSize(), c.expectedBlock) << c.lines << " x " << c.columns;
    EXPECT_FLOAT_EQ(ui->gridLayout->gameObject().transform().anchoredPosition.x, -0.15f * c.expectedBlock);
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
    EXPECT_EQ(board->lineArrayListNumbers[0][0]->initScale, (engine::Vec2{1.4f, 1.0f}));
    EXPECT_EQ(board->columnArrayListNumbers[0][0]->initScale, (engine::Vec2{1.0f, 1.4f}));
    // Column clues stand side by side, one a column: each frame leaves a visible gap to the
    // next column's (a tenth of the column at least).
    const float columnPitch = c.expectedBlock / 5.0f;
    for (const auto& column : board->columnArrayListNumbers)
      for (const Number* n : column)
        EXPECT_LE(n->transform().sizeDelta.x * n->initScale.x, 0.9f * columnPitch) << c.lines << " x " << c.columns;
  }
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
