// The key by which the build tells a picture shown twice from its English name.
#include <gtest/gtest.h>

#include "tools/levels/Catalogue.h"

namespace levels {
namespace {

TEST(SubjectKey, NamesOfOneSubjectMeet) {
  const std::pair<const char*, const char*> same[] = {
      {"Cow face", "Cow"}, {"Houses", "House"}, {"Baby chick", "Chick"}, {"Curry and rice", "Curry rice"},
      {"Flip-flops", "Flip-flop"}, {"Glass", "glass"}};
  for (const auto& [a, b] : same) EXPECT_EQ(subjectKey(a), subjectKey(b)) << a << " / " << b;
  const std::pair<const char*, const char*> different[] = {{"Crescent moon", "Moon"}, {"Bus", "School bus"}, {"Glass", "Gas"}};
  for (const auto& [a, b] : different) EXPECT_NE(subjectKey(a), subjectKey(b)) << a << " / " << b;
}

}  // namespace
}  // namespace levels
