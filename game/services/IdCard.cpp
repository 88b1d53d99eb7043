// Length, character and check-character tests of an identity number.
#include "game/services/IdCard.h"

#include <array>

namespace game {
namespace {
// Judges an 18-character identity number by its length, then its characters, then its check
// character, and returns the matching answer text. Verification() feeds check() from the panel,
// and check() relies on checkCharacter(), whose 0 marks unusable input.
constexpr std::array<int, 17> WEIGHTS = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr std::string_view CHECK_CHARACTERS = "10X98765432";
}  // namespace

char IdCard::checkCharacter(std::string_view pFirst17) {
  if (pFirst17.size() != WEIGHTS.size()) return 0;
  int sum = 0;
  for (std::size_t i = 0; i < WEIGHTS.size(); ++i) {
    const char c = pFirst17[i];
    if (c < '0' || c > '9') return 0;
    sum += (c - '0') * WEIGHTS[i];
  }
  // For a 1 followed by sixteen zeros the sum is 7, 7 % 11 is 7, and the character at index 7 is
  // '5'.
  return CHECK_CHARACTERS[static_cast<std::size_t>(sum % 11)];
}

std::string IdCard::check(std::string_view pId) {
  // Counted in characters (UTF-8 code points), as the player typed them.
  std::size_t characters = 0;
  for (unsigned char c : pId)
    if ((c & 0xC0u) != 0x80u) ++characters;
  if (characters != 18) return WRONG_LENGTH;
  // Eighteen characters in more than 18 bytes include a multi-byte one; past this test byte
  // indexes equal character positions.
  if (pId.size() != 18) return BAD_CHARACTER;
  const char expected = checkCharacter(pId.substr(0, 17));
  if (expected == 0) return BAD_CHARACTER;
  char last = pId[17];
  if (last == 'x') last = 'X';
  if (last != 'X' && (last < '0' || last > '9')) return BAD_CHARACTER;
  return last == expected ? PASSED : FAILED;
}

void IdCard::Verification() {
  if (engine::ui::Text* input = Input.get()) ID = input->text;
  const std::string answer = check(ID);
  if (engine::ui::Text* output = Output.get()) output->text = answer;
}

}  // namespace game
