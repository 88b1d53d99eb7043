// The identity panel's check of a Chinese resident identity number (18 characters, the last a
// check character by ISO 7064 MOD 11-2).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class IdCard final : public engine::Component {
 public:
  static constexpr const char* WRONG_LENGTH = "身份证验证不通过，原因：身份证位数不够！";
  static constexpr const char* PASSED = "恭喜验证通过";
  static constexpr const char* FAILED = "您的身份证号不码合法";
  static constexpr const char* BAD_CHARACTER = "身份证验证不通过，原因：身份证号码含有非法字符！";

  engine::Ref<engine::ui::Text> Output;
  engine::Ref<engine::ui::Text> Input;
  std::string ID;

  // The panel's button: checks the input text and shows the answer.
  void Verification();
  // The answer for a number.
  static std::string check(std::string_view pId);
  // The check character of the first 17 digits ('0'-'9' or 'X'); 0 when one is not a digit.
  static char checkCharacter(std::string_view pFirst17);
};

}  // namespace game
