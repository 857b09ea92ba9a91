// A key written every frame through MirroredKey ends up in the store exactly as a plain
// write would leave it, whatever happened to the store between two writes.
#include <gtest/gtest.h>

#include "progress/mirrored_key.h"

using namespace of;

namespace {
constexpr Store::Key kKey{"ValueLevelsBE"};
}

TEST(MirroredKey, TheStoreHoldsTheValueAfterEveryWrite) {
  struct Case {
    const char* name;
    void (*between)(Store&);
    int32_t next;
  };
  const Case cases[] = {
      {"nothing changed, same value", [](Store&) {}, 3},
      {"nothing changed, new value", [](Store&) {}, 4},
      {"key removed", [](Store& s) { s.erase("ValueLevelsBE"); }, 3},
      {"key overwritten", [](Store& s) { s.set("ValueLevelsBE", 9); }, 3},
      {"overwritten and put back", [](Store& s) { s.set("ValueLevelsBE", 9);
         s.set("ValueLevelsBE", 3); }, 3},
      {"store cleared", [](Store& s) { s.clear(); }, 3},
      {"another key written", [](Store& s) { s.set("MW1", 1); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store s;
    MirroredKey k;
    k.write(s, kKey, 3);
    EXPECT_EQ(s.get("ValueLevelsBE", -1), 3);
    c.between(s);
    k.write(s, kKey, c.next);
    EXPECT_EQ(s.get("ValueLevelsBE", -1), c.next);
  }
}

TEST(MirroredKey, AnotherStoreIsWrittenEvenAtTheSameVersion) {
  Store a, b;
  MirroredKey k;
  k.write(a, kKey, 5);
  b.set("Other", 1);  // b now has the version a has, without the key
  ASSERT_EQ(a.version(), b.version());
  k.write(b, kKey, 5);
  EXPECT_EQ(b.get("ValueLevelsBE", -1), 5);
}
