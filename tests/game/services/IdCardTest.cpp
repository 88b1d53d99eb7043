// The identity-number check: length, characters and the MOD 11-2 check character.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/services/IdCard.h"

namespace {

using game::IdCard;

// Length is judged before the check character: a number one short or one long gets the length
// answer, not a failed check.
TEST(IdCard, Answers) {
  struct Case {
    const char* id;
    const char* answer;
  };
  // For 44052418800101001 the weighted digits add up to 195, which leaves 8 when divided by 11,
  // and remainder 8 calls for the check character 4. So 4 passes, while 5 and X fail. A final x is
  // accepted in either case.
  const Case cases[] = {
      {"11010519491231002X", IdCard::PASSED},  // weighted remainder 2
      {"11010519491231002x", IdCard::PASSED},
      {"110105194912310020", IdCard::FAILED},
      {"110105194912310022", IdCard::FAILED},
      {"110105194912310029", IdCard::FAILED},
      {"440524188001010014", IdCard::PASSED},
      {"440524188001010015", IdCard::FAILED},
      {"44052418800101001X", IdCard::FAILED},
      {"11010519491231002", IdCard::WRONG_LENGTH},
      {"11010519491231002X1", IdCard::WRONG_LENGTH},
      {"", IdCard::WRONG_LENGTH},
      {"1101051949123100AX", IdCard::BAD_CHARACTER},
      {"44052418800101001?", IdCard::BAD_CHARACTER},
      {"4405241880010100１4", IdCard::BAD_CHARACTER},  // a full-width digit: 18 characters, more bytes
  };
  for (const Case& c : cases) EXPECT_EQ(IdCard::check(c.id), c.answer) << c.id;
}

TEST(IdCard, VerificationReadsTheInputAndWritesTheOutput) {
  engine::Engine engine;
  engine::GameObject* panel = engine.scene().createObject("IdPanel");
  auto* card = panel->addComponent<IdCard>();
  auto* input = panel->createChild("Input")->addComponent<engine::ui::Text>();
  auto* output = panel->createChild("Output")->addComponent<engine::ui::Text>();
  card->Input = input;
  card->Output = output;
  input->text = "11010519491231002x";
  card->Verification();
  // ID keeps the text as typed; the lower-case x is not turned into a capital.
  EXPECT_EQ(card->ID, "11010519491231002x");
  EXPECT_EQ(output->text, IdCard::PASSED);
  input->text = "123";
  // The second run replaces the earlier answer, so a passed result does not linger after a bad
  // input.
  card->Verification();
  EXPECT_EQ(output->text, IdCard::WRONG_LENGTH);
}

}  // namespace
