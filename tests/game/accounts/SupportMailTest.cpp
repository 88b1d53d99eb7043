// The support mail link: escaping of subject and body, the link the bug button opens, and the
// hidden tap counter that reveals the button.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/io/Application.h"
#include "engine/io/UrlOpener.h"
#include "game/services/ServiceLinks.h"
#include "game/services/Support.h"

namespace {

// Each byte outside letters, digits and - _ . ~ becomes a percent sign and two upper case hex
// digits: '[' is 0x5B and turns into %5B. A plus sign has to be escaped as well, since some
// readers take a bare one for a space.
TEST(SupportMail, EscapingWritesSpacesAsPercentTwentyAndKeepsOnlyUnreservedCharacters) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"[BUG REPORT] v1.2.3", "%5BBUG%20REPORT%5D%20v1.2.3"},
      {"a+b c", "a%2Bb%20c"},
      {"date : 01/02/24 10:00", "date%20%3A%2001%2F02%2F24%2010%3A00"},
      {"?&=#%", "%3F%26%3D%23%25"},
      {"-_.~AZaz09", "-_.~AZaz09"},
      {"\xE7\x8C\xAB", "%E7%8C%AB"},  // a UTF-8 character, byte by byte
      {"line\nbreak", "line%0Abreak"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(game::escapeForMail(c.in), c.out) << c.in;
}

// Only the field values are escaped; the '?', '=' and '&' that structure the link stay as they
// are. The two spaces in the date both survive, as %20%20.
TEST(SupportMail, TheLinkCarriesTheVersionTheDateAndTheDevice) {
  EXPECT_EQ(game::supportMailLink("help@example.org", "1.4.0", "Mon Jan  1 10:00:00 2024", "Pixel 7"),
            "mailto:help@example.org?subject=%5BBUG%20REPORT%5D%20v1.4.0&body=%28v1.4.0%2C%20date%20%3A%20Mon%20Jan%20%201%20"
            "10%3A00%3A00%202024%2C%20device%20model%20%3A%20Pixel%207%29%20Please%20describe%20here%20your%20issue%20%3A%20");
}

TEST(SupportMail, ALinkWithFunnyDeviceTextStaysOneOpenableLink) {
  const std::string link = game::supportMailLink("help@example.org", "1.0", "x", "Model \"X\" & <Y>?+");
  EXPECT_TRUE(engine::isOpenableUrl(link)) << link;
  EXPECT_EQ(link.find(' '), std::string::npos);
  // The search starts one character after the '&' of "&body=", so it finds only a second one, such
  // as an unescaped '&' from the device text.
  EXPECT_EQ(link.find('&', link.find("&body=") + 1), std::string::npos) << "only one parameter separator";
}

TEST(SupportMail, FifteenTapsRevealTheBugButtonWhichOpensTheMail) {
  engine::Engine engine;
  engine::GameObject* panel = engine.scene().createObject("Options");
  engine::GameObject* button = panel->createChild("BugButton");
  button->setActive(false);
  auto* report = panel->addComponent<game::BugReport>();
  report->bugButton = button;

  // Fourteen taps are one short of the limit, so the button must still be hidden.
  for (int i = 0; i < 14; ++i) report->IncrementBugReportCounter();
  EXPECT_FALSE(button->activeSelf());
  report->IncrementBugReportCounter();
  EXPECT_TRUE(button->activeSelf());

  // Hiding the panel has to undo both results of the taps: the button's own active flag and the
  // count.
  panel->setActive(false);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(report->clickCounter, 0);
  panel->setActive(true);
  for (int i = 0; i < 14; ++i) report->IncrementBugReportCounter();
  EXPECT_FALSE(button->activeSelf()) << "hiding the panel started the count again";

  engine::RecordingUrlOpener opener;
  // The recording opener keeps the link in a list, so the test can read it.
  game::ServiceLinks::setOpener(&opener);
  game::ServiceLinks::setDeviceModel("Test Device");
  EXPECT_TRUE(report->SendEMailToSingleRecipient());
  // The opener is a local object, so it is unregistered before an ASSERT can leave the test.
  game::ServiceLinks::setOpener(nullptr);
  ASSERT_EQ(opener.opened().size(), 1u);
  const std::string link = opener.opened()[0];
  const std::string subject = "?subject=%5BBUG%20REPORT%5D%20v" + game::escapeForMail(engine::Application::version()) + "&body=";
  // rfind with start position 0 can only match at the very beginning, which makes this a prefix
  // check.
  EXPECT_EQ(link.rfind("mailto:" + game::ServiceLinks::supportAddress() + subject, 0), 0u) << link;
  EXPECT_NE(link.find("device%20model%20%3A%20Test%20Device%29"), std::string::npos) << link;
}

}  // namespace
