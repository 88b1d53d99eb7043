// URLs in log lines: every spelling of a secret parameter is masked, the rest stays readable.
#include <gtest/gtest.h>

#include "engine/core/SecretMask.h"

namespace {

TEST(SecretMask, MasksEverySpellingOfASecretAndNothingElse) {
  struct Case {
    const char* url;
    const char* expected;
  };
  const Case cases[] = {
      {"/nextDorvel.php", "/nextDorvel.php"},
      {"https://example.org/exec?ssid=1&sheet=itemsData&pass=hunter2&action=GetData",
       "https://example.org/exec?ssid=1&sheet=itemsData&pass=***&action=GetData"},
      {"/s?pass=hunter2", "/s?pass=***"},
      {"/s?pass=", "/s?pass=***"},
      {"/s?pass", "/s?pass=***"},
      {"/s?pass=a&pass=b", "/s?pass=***&pass=***"},
      {"/s?PASS=hunter2", "/s?PASS=***"},
      {"/s?p%61ss=hunter2", "/s?pass=***"},
      {"/s?p%2561ss=hunter2", "/s?pass=***"},        // encoded twice
      {"/s?x=1&pass%3Dhunter2", "/s?x=1&pass=***"},   // the '=' itself encoded
      {"/s?x=1%26pass%3Dhunter2", "/s?x=1&pass=***"}, // the '&' too
      {"/s?x=1;pass=hunter2", "/s?x=1;pass=***"},
      {"/s;pass=hunter2?id=3", "/s;pass=***?id=3"},
      {"/s#access_token=abc", "/s#access_token=***"},
      {"/s?password=x&passx=y&token=t", "/s?password=***&passx=y&token=***"},
      {"/s?id=3&&pass=hunter2&", "/s?id=3&&pass=***&"},
      {"https://user:hunter2@example.org/a?id=1", "https://***@example.org/a?id=1"},
      {"https://example.org/a@b?id=1", "https://example.org/a@b?id=1"},
      {"/s?x=a%0Ab c", "/s?x=a%0Ab%20c"},  // no line breaks or spaces reach the log
      {"/pass=hunter2", "/pass=hunter2"},  // a path, not a parameter
  };
  for (const Case& c : cases) EXPECT_EQ(engine::maskUrlSecrets(c.url), c.expected) << c.url;
}

}  // namespace
