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
  // Different keys do not yet mean different subjects: "Crescent moon" and "Moon" get separate
  // keys here, yet sameSubject joins them in the next test.
  const std::pair<const char*, const char*> different[] = {{"Crescent moon", "Moon"}, {"Bus", "School bus"}, {"Glass", "Gas"}};
  for (const auto& [a, b] : different) EXPECT_NE(subjectKey(a), subjectKey(b)) << a << " / " << b;
  EXPECT_EQ(subjectKey("Hippo"), subjectKey("Hippopotamus"));
  EXPECT_EQ(subjectKey("Baby"), "baby");  // nothing but a dropped word: the name itself
}

TEST(SubjectKey, APlainNameAndAKindOfItAreOneSubject) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // A shared word is not enough: "Crescent moon" and "Full moon" are two kinds, neither being the
  // plain name, so they stay apart. Nor is a shared beginning, as "Cat" and "Catfish" show.
  const Case cases[] = {
      {"Duck", "Mallard duck", true}, {"Smiling cat", "Cat face", true}, {"Owl", "Barn owl", true},
      {"Rhino", "Rhinoceros", true},  {"Moon", "Crescent moon", true},   {"Crescent moon", "Full moon", false},
      {"Cat", "Catfish", false},      {"Bus", "Bus", true},              {"School bus", "Minibus", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameSubject(subjectKey(c.a), subjectKey(c.b)), c.same) << c.a << " / " << c.b;
    // The answer must not depend on the order, since NoPictureIsShownTwice compares each pair of
    // paintings once, the earlier one first.
    EXPECT_EQ(sameSubject(subjectKey(c.b), subjectKey(c.a)), c.same) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace levels
