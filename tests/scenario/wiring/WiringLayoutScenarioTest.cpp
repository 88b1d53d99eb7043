// The screens these mends touch, at phone and tablet sizes in Chinese and English: the account
// forms, the restart confirmation, the statistics details and the play bar with its background
// button. Every control is whole on the screen and the cat sits on none of them. Frames are
// written to GRIDORA_SHOT_DIR when that is set.
#include <string>
#include <vector>

#include "WiringScenario.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/Options.h"
#include "game/companion/CatAvatar.h"
#include "game/screens/PopupManager.h"
#include "game/screens/Statistics.h"
#include "game/services/SdkInterfaces.h"

namespace wiring {
namespace {

// Each test runs once per Look, which sets the screen size when the fixture is built, the language
// in SetUp and the names of the screenshots. A test starts from toTitle, brings up a screen by
// taps or direct calls, waits for it to come to rest, then hands its controls to expectClear,
// which compares their rectangles on the screen. The waits belong to the check, since a control
// measured while still moving would give a false result.
struct Look {
  int width, height;
  bool english;
};

// Serves both as the ending of the screenshot names and as the test parameter's name, where
// GoogleTest accepts only letters, digits and underscores and wants no duplicates. Look{540, 960,
// false} gives 540x960_zh.
std::string lookName(const Look& pLook) {
  return std::to_string(pLook.width) + "x" + std::to_string(pLook.height) + (pLook.english ? "_en" : "_zh");
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning x
// 0 to 10 and one spanning 10 to 20 pass, because 10 < 10 is false.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

gridora_test::GameRunOptions sized(const Look& pLook) {
  gridora_test::GameRunOptions options;
  options.width = pLook.width;
  options.height = pLook.height;
  return options;
}

class WiringLayout : public WiringScenario, public ::testing::WithParamInterface<Look> {
 protected:
  // The size has to reach the base constructor; GetParam already works here because GoogleTest
  // sets the parameter before it builds the fixture.
  WiringLayout() : WiringScenario(sized(GetParam())) {}

  void SetUp() override {
    WiringScenario::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is tested here
    // before the game's language is touched.
    if (IsSkipped() || HasFatalFailure()) return;
    game::LanguageSwitch::setEnglish(GetParam().english);
  }
  // Leaves time for a simulated ad to run its full length on the way to the screen, plus 1.2 s for
  // the screen itself.
  void settle() { seconds(1.2 + game::SDKInterfaceDefault::SIMULATED_AD_SECONDS); }
  void shot(const std::string& pWhat) { run_.screenshot("wiring_" + pWhat + "_" + lookName(GetParam()) + ".png"); }

  // Each control is whole on the screen and the cat's picture does not cover it.
  void expectClear(const std::vector<engine::GameObject*>& pControls, const std::string& pWhere) {
    const engine::Vec2 screen = engine::ui::uiSystem().screenSize();
    const game::CatAvatar* cat = game::CatAvatar::Instance;
    // An empty rectangle far off the screen stands for a cat that is missing or inactive, so the
    // overlap check below needs no special case.
    engine::Rect catRect{-1e6f, -1e6f, 0, 0};
    if (cat != nullptr && cat->rectTransformParent != nullptr && cat->rectTransformParent->activeInHierarchy()) {
      engine::Rect r = engine::ui::screenRect(*cat->rectTransformParent);
      // The cat's rectangle loses 8% on each side, so a control may reach slightly into the
      // picture's margin. A 100 by 200 picture counts as 84 by 168, starting 8 and 16 further in.
      const float insetX = r.width * 0.08f, insetY = r.height * 0.08f;
      catRect = {r.x + insetX, r.y + insetY, r.width - 2 * insetX, r.height - 2 * insetY};
    }
    // An ASSERT here ends only this helper, and the calling test goes on to its next step. A null
    // control therefore returns before the pairwise loop, which dereferences them all.
    ASSERT_FALSE(pControls.empty()) << pWhere;
    for (engine::GameObject* o : pControls) {
      ASSERT_NE(o, nullptr) << pWhere;
      EXPECT_TRUE(o->activeInHierarchy()) << pWhere << " " << o->path();
      const engine::Rect r = engine::ui::screenRect(*o);
      // Half a unit of tolerance absorbs rounding at the edges: on a screen 540 wide, a right edge
      // at 540.5 still passes.
      EXPECT_GE(r.x, -0.5f) << pWhere << " " << o->path();
      EXPECT_GE(r.y, -0.5f) << pWhere << " " << o->path();
      EXPECT_LE(r.x + r.width, screen.x + 0.5f) << pWhere << " " << o->path();
      EXPECT_LE(r.y + r.height, screen.y + 0.5f) << pWhere << " " << o->path();
      EXPECT_FALSE(overlaps(r, catRect)) << pWhere << ": the cat covers " << o->path();
    }
    // Starting j after i compares each pair once and never a control with itself. The list must
    // not hold both a container and something inside it, as those would count as overlapping.
    for (std::size_t i = 0; i < pControls.size(); ++i)
      for (std::size_t j = i + 1; j < pControls.size(); ++j)
        EXPECT_FALSE(overlaps(engine::ui::screenRect(*pControls[i]), engine::ui::screenRect(*pControls[j])))
            << pWhere << ": " << pControls[i]->path() << " and " << pControls[j]->path();
  }
};

TEST_P(WiringLayout, TheAccountFormsFitWithTheirFields) {
  toTitle();
  // The four dialogues share this one PopupInfo, so buttonOk and buttonCancel are the same objects
  // throughout and are measured again after each change of form.
  game::PopupInfo& popup = *game::PopupManager::instance->popupInfo;
  scene.screens->DisplayOptionMenu();
  settle();
  tap(scene.screens->optionsMenu->find("Area/Panel/ConnexionButton")->path(), 1.0);
  expectClear({popup.connexionPanel->find("SignInButton"), popup.connexionPanel->find("RegisterButton"),
               &popup.buttonCancel->gameObject()},
              "choice");
  shot("account_choice");
  // From here each form is opened by a direct call over the one before, with no closing in
  // between.
  game::PopupManager::instance->displayPopupEmailConnexion();
  seconds(1.0);
  expectClear({popup.connexionModule->find("Email"), popup.connexionModule->find("Password"),
               popup.connexionModule->find("ForgotButton"), &popup.buttonOk->gameObject(),
               &popup.buttonCancel->gameObject()},
              "sign-in");
  shot("account_sign_in");
  game::PopupManager::instance->displayPopupEmailRegistration();
  seconds(1.0);
  engine::GameObject& form = *popup.registrationModule;
  expectClear({form.find("Username"), form.find("Email"), form.find("Password1"), form.find("Password2"),
               form.find("Policy/PolicyToggle"), form.find("Policy/PolicyButton"), &popup.buttonOk->gameObject(),
               &popup.buttonCancel->gameObject()},
              "registration");
  shot("account_registration");
  game::PopupManager::instance->displayPopupResetPanel();
  seconds(1.0);
  expectClear({popup.resetModule->find("Email"), &popup.buttonOk->gameObject(), &popup.buttonCancel->gameObject()}, "reset");
  shot("account_reset");
}

TEST_P(WiringLayout, TheStatisticsDetailsAndTheRestartQuestionFit) {
  toTitle();
  scene.screens->displayStatMenu();
  settle();
  auto* stats = scene.screens->statScreen->getComponent<game::StatScreen>();
  tap(stats->footer->find("DetailsButton")->path(), 0.8);
  expectClear({stats->details.get(), scene.screens->statScreen->find("Back")}, "statistics details");
  shot("stat_details");
  // Back is pressed once with the details open and once more after 0.8 s, before the question is
  // opened from code with no level started.
  tap(scene.screens->statScreen->find("Back")->path(), 0.8);
  tap(scene.screens->statScreen->find("Back")->path(), 1.0);

  game::PopupManager::instance->displayPopupConfirmErasePainting();
  seconds(1.0);
  game::PopupInfo& popup = *game::PopupManager::instance->popupInfo;
  expectClear({&popup.buttonOk->gameObject(), &popup.buttonNo->gameObject()}, "restart question");
  shot("restart_question");
}

TEST_P(WiringLayout, ThePlayBarHoldsTheBackgroundButton) {
  toTitle();
  ASSERT_NE(startFirstLevel(), nullptr);
  seconds(1.0);
  expectClear({engine->scene().find("Canvas/PlayScreen/TopUI/Background_Bt"), engine->scene().find("Canvas/PlayScreen/TopUI/Pause_Bt"),
               engine->scene().find("Canvas/PlayScreen/TopUI/ClockPill"), engine->scene().find("Canvas/PlayScreen/TopUI/CoinIcon")},
              "play bar");
  // CoinsPillBack is compared with the background button only; it stays out of the list above,
  // whose members may not overlap one another.
  const engine::Rect background = engine::ui::screenRect(*engine->scene().find("Canvas/PlayScreen/TopUI/Background_Bt"));
  for (const char* other : {"ClockPill", "CoinIcon", "CoinsPillBack", "Pause_Bt"})
    EXPECT_FALSE(overlaps(background, engine::ui::screenRect(*engine->scene().find(std::string("Canvas/PlayScreen/TopUI/") + other))))
        << other;
  shot("play_bar");
}

// Three sizes in two languages make six runs of each test.
INSTANTIATE_TEST_SUITE_P(Sizes, WiringLayout,
                         ::testing::Values(Look{540, 960, false}, Look{540, 960, true}, Look{1080, 2400, false},
                                           Look{1080, 2400, true}, Look{1536, 2048, false}, Look{1536, 2048, true}),
                         [](const ::testing::TestParamInfo<Look>& pInfo) { return lookName(pInfo.param); });

}  // namespace
}  // namespace wiring
