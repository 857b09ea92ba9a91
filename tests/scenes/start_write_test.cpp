// When the store file is written around the start scene: at its load, or (a window) once the first
// frame is drawn; every later scene load writes at once either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_session.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;

struct StartWriteCase {
  const char* name;
  bool afterFirstFrame;
};

class StartWrite : public ::testing::TestWithParam<StartWriteCase> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("of_start_write_" + std::string(GetParam().name) + "_" +
                                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_P(StartWrite, TheStartSceneIsWrittenAtItsLoadOrAfterTheFirstFrame) {
  of::SessionOptions o;
  o.scenesRoot = of::test::TestWorld::gameScenesRoot();
  o.dataDir = dir;
  o.echoLog = false;
  o.registry = &of::test::testRegistry();
  o.startWritesAfterFirstFrame = GetParam().afterFirstFrame;
  of::GameSession session(o);
  ASSERT_TRUE(session.start("").empty());
  ASSERT_NE(session.storeFile(), nullptr);
  const fs::path file = session.storeFile()->file();
  EXPECT_EQ(fs::exists(file), !GetParam().afterFirstFrame) << "the start scene's own write";

  session.step({}, 1.0f / 60.0f);
  session.flushIfDue();
  EXPECT_TRUE(fs::exists(file)) << "written once the first frame is done";
  uint64_t writes = session.storeFile()->writes();
  EXPECT_GE(writes, 1u);

  // A later scene load writes at once, whichever way the start went.
  session.store().set("StartWriteProbe", 7);
  ASSERT_TRUE(session.world().loadSceneNow(0).empty());
  EXPECT_EQ(session.storeFile()->writes(), writes + 1);
}

INSTANTIATE_TEST_SUITE_P(Sessions, StartWrite,
                         ::testing::Values(StartWriteCase{"AtItsLoad", false}, StartWriteCase{"AfterTheFirstFrame", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
