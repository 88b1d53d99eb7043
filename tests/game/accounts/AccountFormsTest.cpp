// The account forms answer through the cat and send nothing; the account manager's buttons,
// previous week, pages and main-thread sign-out.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/io/UrlOpener.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFactory.h"
#include "game/services/Accounts.h"
#include "game/services/PublisherSdk.h"
#include "game/services/ServiceLinks.h"

namespace {

// Drives the registration form, the sign-in form and the account manager against a host that
// stands in for the game. The fixture installs this host before each test; the code under test
// reports through it, and the tests read back the recorded messages, provider and recount. The
// tests also set its week, title and reset fields to choose the answers the manager gets. Work the
// manager puts off shows up only after an engine step, so those tests step before checking.
struct RecordingHost final : game::IAccountHost {
  struct Said {
    std::string key;
    float seconds;
  };
  std::vector<Said> said;
  bool titleShown = true;
  // A provider of -1 means setAuthProvider has not been called yet, which the sign-out test relies
  // on.
  int week = 10, previous = 0, provider = -1, recounts = 0;
  bool resetWorks = true;
  void catSays(const std::string& pKey, float pSeconds) override { said.push_back({pKey, pSeconds}); }
  bool titleMenuShown() const override { return titleShown; }
  void recountWeeklyLevels() override { ++recounts; }
  int currentWeek() const override { return week; }
  int profilePreviousWeek() const override { return previous; }
  void setAuthProvider(int pProvider) override { provider = pProvider; }
  bool resetAllLevels() override { return resetWorks; }
};

class AccountTest : public ::testing::Test {
 protected:
  void SetUp() override { game::IAccountHost::set(&host); }
  // Members are destroyed in reverse order, so host goes before engine. Clearing the pointer here
  // keeps anything torn down with the engine from reaching a destroyed host.
  void TearDown() override { game::IAccountHost::set(nullptr); }
  // Drops the durations, so tests can compare the order of messages alone; a test that cares about
  // seconds reads host.said.
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const auto& s : host.said) out.push_back(s.key);
    return out;
  }

  engine::Engine engine;
  RecordingHost host;
};

TEST_F(AccountTest, EqualPasswordsEnableTheButtonButFiveCharactersAreTooShort) {
  auto* form = engine.scene().createObject("Registration")->addComponent<game::RegistrationModule>();
  auto* button = engine::ui::createButton(form->gameObject(), "Register", {0.5f, 0.5f}, {0, 0}, {100, 50}, nullptr,
                                          engine::Color::white(), "", 20);
  form->registrationButton = button;
  form->policyAccepted = true;
  form->changeUsername("mimi");
  form->changeEmail("mimi@example.org");
  // The second password is still empty here, so this call already counts as a mismatch and gives
  // the first of the three messages.
  form->changePassword1("abcde");
  EXPECT_FALSE(button->interactable);
  form->changePassword2("abcde");
  EXPECT_TRUE(button->interactable);
  // Equal passwords are enough for the button; the length is judged only on this call, which
  // refuses five characters.
  EXPECT_FALSE(form->RegisterWithMailPassword());
  EXPECT_EQ(keys(), (std::vector<std::string>{"password_notmatch", "password_match", "short_password"}));
  EXPECT_FLOAT_EQ(host.said[0].seconds, 0.0f) << "the mismatch stays up";
  EXPECT_FLOAT_EQ(host.said[1].seconds, 2.0f);
}

TEST_F(AccountTest, ASecondMismatchDoesNotRepeatTheMessage) {
  game::RegistrationModule form;
  form.changePassword1("secret1");
  form.changePassword2("s");
  // Still different from "secret1", but passnotmatch is already set, so no second message follows
  // the one from the first call.
  form.changePassword2("se");
  EXPECT_EQ(keys(), (std::vector<std::string>{"password_notmatch"}));
  EXPECT_TRUE(form.passnotmatch);
}

TEST_F(AccountTest, RegistrationNamesTheFirstMissingPiece) {
  struct Case {
    const char *user, *mail, *password;
    bool policy;
    const char* key;  // empty: complete
  };
  // Each row but the last lacks one thing. The last two rows pin the length limit: "short" with
  // five characters is refused and "secret" with six is accepted.
  const Case cases[] = {
      {"", "a@b.c", "secret1", true, "complete_allfields"},
      {"mimi", "", "secret1", true, "complete_allfields"},
      {"mimi", "a@b.c", "secret1", false, "accept_policy"},
      {"mimi", "a@b.c", "short", true, "short_password"},
      {"mimi", "a@b.c", "secret", true, ""},
  };
  for (const Case& c : cases) {
    // The host outlives each form, so messages from the row before would otherwise be counted
    // again.
    host.said.clear();
    game::RegistrationModule form;
    form.changeUsername(c.user);
    form.changeEmail(c.mail);
    // Set directly, not through changePassword1, which would add a mismatch message and spoil the
    // comparison of keys.
    form.password1 = c.password;
    form.policyAccepted = c.policy;
    EXPECT_EQ(form.RegisterWithMailPassword(), std::string(c.key).empty()) << c.user << "/" << c.mail << "/" << c.password;
    EXPECT_EQ(keys(), std::string(c.key).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.key});
  }
  game::ConnexionModule signIn;
  signIn.changeEmail("a@b.c");
  host.said.clear();
  EXPECT_FALSE(signIn.connectWithMailPassword());
  EXPECT_EQ(keys(), (std::vector<std::string>{"complete_allfields"}));
  // One character is enough: signing in asks only that both fields are filled and has no length
  // rule.
  signIn.changePassword("x");
  EXPECT_TRUE(signIn.connectWithMailPassword());
}

TEST_F(AccountTest, TheManagerShowsTheConnectButtonAndSignsOutOnTheMainThread) {
  engine::GameObject* root = engine.scene().createObject("Accounts");
  // The root stays inactive until both button fields are set, so the manager is not activated with
  // them empty.
  root->setActive(false);
  engine::GameObject* connect = root->createChild("Connect");
  engine::GameObject* unlog = root->createChild("Unlog");
  auto* manager = root->addComponent<game::AuthenticationManager>();
  manager->connexionButton = connect;
  manager->unlogButton = unlog;
  root->setActive(true);
  engine.step(1);
  EXPECT_EQ(game::AuthenticationManager::Instance, manager);
  EXPECT_TRUE(connect->activeSelf());
  EXPECT_FALSE(unlog->activeSelf());
  EXPECT_EQ(host.recounts, 1);
  // A lower bound and not an exact time, since the clock moves on between the step and this line.
  EXPECT_GT(manager->nextTimeToSave, game::AuthenticationManager::Clock::now() + std::chrono::minutes(4));

  // Puts the manager into a signed-in state by hand, so that the sign-out below has something to
  // undo.
  manager->connecButton(false);
  manager->isConnected = true;
  manager->whatIsConnected = {true, false, true, false};
  std::thread worker([manager] { manager->signOutUser(); });
  // Joining first means signOutUser has fully returned, so the unchanged provider shows that the
  // work was put off and not merely late. The step below then carries it out on this thread.
  worker.join();
  EXPECT_EQ(host.provider, -1) << "the device info changes on the main thread only";
  engine.step(1);
  EXPECT_EQ(host.provider, game::AUTH_PROVIDER_NONE);
  EXPECT_TRUE(connect->activeSelf());
  EXPECT_FALSE(manager->isConnected);
  EXPECT_EQ(manager->whatIsConnected, (std::array<bool, 4>{}));

  // Starts as true so that a callback that never runs fails the test as well.
  bool result = true;
  host.resetWorks = false;
  manager->deleteMySave([&result](bool pOk) { result = pOk; });
  engine.step(1);
  EXPECT_FALSE(result) << "a failed reset is reported as such";

  // A second manager in the scene must not take over Instance from the first.
  auto* second = engine.scene().createObject("Accounts2")->addComponent<game::AuthenticationManager>();
  engine.step(1);
  EXPECT_EQ(game::AuthenticationManager::Instance, manager);
  (void)second;
}

TEST_F(AccountTest, PreviousWeekAndTheCatMessageFollowTheirRules) {
  game::AuthenticationManager manager;
  host.week = 10;
  EXPECT_EQ(manager.getPreviousWeekNumber(), 9);
  // In week 1 the number cannot just be lowered by one: the profile's previous week is used, and
  // 52 stands in when that is 0.
  host.week = 1;
  host.previous = 0;
  EXPECT_EQ(manager.getPreviousWeekNumber(), 52);
  host.previous = 51;
  EXPECT_EQ(manager.getPreviousWeekNumber(), 51);

  manager.displayAuthObjectMessageOnCat("wrong_password");
  // The title menu was shown for the first message; once it is hidden, the next one is dropped
  // without reaching the host.
  host.titleShown = false;
  manager.displayAuthObjectMessageOnCat("ignored");
  EXPECT_EQ(keys(), (std::vector<std::string>{"wrong_password"}));
}

TEST_F(AccountTest, ThePagesOpenUnderTheServerAndTheSdkLoginIsRead) {
  engine::RecordingUrlOpener opener;
  game::ServiceLinks::setOpener(&opener);
  // The base ends in a slash, and the expected addresses below show that joining a page to it does
  // not double it.
  game::ServiceLinks::setServerBase("https://makers.example.org/");
  game::AuthenticationManager manager;
  EXPECT_TRUE(manager.seeUserPolicy());
  EXPECT_TRUE(manager.seeOtherGames());
  EXPECT_TRUE(manager.seeFAQ());
  // The opener is a local object and these settings are static, so both are put back before the
  // test ends. The checks above are EXPECT and not ASSERT, so a failing page still reaches this
  // line.
  game::ServiceLinks::setOpener(nullptr);
  game::ServiceLinks::setServerBase(std::string(game::ServiceLinks::DEFAULT_SERVER));
  EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://makers.example.org/doc/PrivacyPolicyGD.pdf",
                                                        "https://makers.example.org/", "https://makers.example.org/doc/FAQ_GRD.pdf"}));

  game::PublisherSdkCallback::IsLogin = true;
  EXPECT_TRUE(game::AuthenticationManager::sdkLoggedIn());
  // Ends on false, so the static flag does not stay set for tests that run later.
  game::PublisherSdkCallback::IsLogin = false;
  EXPECT_FALSE(game::AuthenticationManager::sdkLoggedIn());
}

}  // namespace
