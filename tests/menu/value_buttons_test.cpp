// The six value buttons and the two empty menu components, called as scenes name them.
#include <gtest/gtest.h>

#include "menu/value_buttons.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// Builds each of the six button classes from its name in JSON, reaches it through the common
// ValueButton base and presses it by operation name. A second test loads two components that have
// no fields and expects an error once one is given a field.
TEST(ValueButtons, ChangeValueCopiesTheButtonValueAndNothingElse) {
  for (const char* cls : {"a1", "b1", "b2", "c1", "c2", "d1"}) {
    TestWorld w;
    w.loadJson(std::string(R"({"format": 1, "objects": [{"name": "B", "components": {")") + cls +
               R"(": {"ButtonValue": 7, "ValueA": -3}}}]})");
    w.step();
    // The cast reaches the fields and also proves that the class named by cls derives from
    // ValueButton.
    auto* button = dynamic_cast<ValueButton*>(w.obj("/B").components().at(0).get());
    ASSERT_NE(button, nullptr) << cls;
    EXPECT_EQ(button->ValueA, -3) << cls << ": nothing changes before a press";
    // The second press finds ValueA already at 7 and must leave it there: the value is copied, not
    // added.
    for (int press = 0; press < 2; ++press) {
      ASSERT_TRUE(w.world().callOperation(*button, "ChangeValue")) << cls;
      EXPECT_EQ(button->ValueA, 7) << cls;
      EXPECT_EQ(button->ButtonValue, 7) << cls;
    }
  }
}

TEST(ValueButtons, EmptyComponentsLoadAndTakeNoFields) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "O", "components": {"ChangeCrontrolValuesA": {}, "Laranaja": {}}}]})");
  w.step();
  EXPECT_EQ(w.obj("/O").components().size(), 2u);
  auto errs = w.tryLoadJson(R"({"format": 1, "objects": [{"name": "O", "components": {"Laranaja": {"speed": 1}}}]})");
  ASSERT_TRUE(hasErrors(errs));
  EXPECT_NE(errs[0].text().find("speed"), std::string::npos) << errs[0].text();
}

}  // namespace
}  // namespace of::test
