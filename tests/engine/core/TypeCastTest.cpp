// castTo answers as dynamic_cast does, including across a second base (where the target sits
// at an offset in the object) and when asked again for a type it has already seen.
#include <gtest/gtest.h>

#include "engine/core/TypeCast.h"

namespace {

struct Base {
  virtual ~Base() = default;
  int base = 1;
};
struct Handler {
  virtual ~Handler() = default;
  virtual int handle() const { return 7; }
};
struct Plain : Base {};
struct Button : Base, Handler {
  int handle() const override { return 42; }
};
struct FancyButton : Button {};

TEST(TypeCastTest, AgreesWithDynamicCastForEveryPairAndOnRepeats) {
  Plain plain;
  Button button;
  FancyButton fancy;
  Base* objects[] = {&plain, &button, &fancy};
  for (int round = 0; round < 3; ++round) {
    for (Base* o : objects) {
      EXPECT_EQ(engine::castTo<Handler>(o), dynamic_cast<Handler*>(o));
      EXPECT_EQ(engine::castTo<Button>(o), dynamic_cast<Button*>(o));
      EXPECT_EQ(engine::castTo<FancyButton>(o), dynamic_cast<FancyButton*>(o));
      EXPECT_EQ(engine::castTo<Plain>(o), dynamic_cast<Plain*>(o));
      EXPECT_EQ(engine::castTo<Base>(o), o);
      const Base* c = o;
      EXPECT_EQ(engine::castTo<const Handler>(c), dynamic_cast<const Handler*>(c));
    }
  }
  // The second base sits past the first: the pointer is adjusted, and calls reach the object.
  Handler* h = engine::castTo<Handler>(static_cast<Base*>(&fancy));
  ASSERT_NE(h, nullptr);
  EXPECT_NE(static_cast<void*>(h), static_cast<void*>(static_cast<Base*>(&fancy)));
  EXPECT_EQ(h->handle(), 42);
  EXPECT_EQ(engine::castTo<Handler>(static_cast<Base*>(nullptr)), nullptr);
}

}  // namespace
