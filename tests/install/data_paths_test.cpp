// Which scenes folder the program uses: the override, the data installed next to it, and the
// sources only for a program still in its build tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/data_paths.h"

namespace {

namespace fs = std::filesystem;

class DataPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("of_data_paths_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    scenesAt(root / "src/scenes");
    fs::create_directories(root / "build/app");
    fs::create_directories(root / "prefix/bin");
  }
  void TearDown() override { fs::remove_all(root); }
  static void scenesAt(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "build.json") << R"({"format": 1, "scenes": []})";
  }
  of::DataPlaces places(const fs::path& programDir) const {
    return {"", programDir, "../share/orbitfling", root / "build", root / "src/scenes"};
  }
  fs::path root;
};

TEST_F(DataPathsTest, InstalledProgramReadsTheDataBesideIt) {
  scenesAt(root / "prefix/share/orbitfling/scenes");
  EXPECT_EQ(of::chooseScenesRoot(places(root / "prefix/bin")), root / "prefix/share/orbitfling/scenes");
}

TEST_F(DataPathsTest, BuildTreeProgramReadsTheSources) {
  EXPECT_EQ(of::chooseScenesRoot(places(root / "build/app")), root / "src/scenes");
}

TEST_F(DataPathsTest, InstallStagedInsideTheBuildTreeNeverFallsBackToTheSources) {
  // A DESTDIR under the build folder with its data missing: the answer names the installed
  // place, so the error says what is missing instead of quietly playing the sources.
  fs::path bin = root / "build/stage/usr/bin";
  fs::create_directories(bin);
  EXPECT_EQ(of::chooseScenesRoot(places(bin)), root / "build/stage/usr/share/orbitfling/scenes");
}

TEST_F(DataPathsTest, OverrideWinsOverEverything) {
  scenesAt(root / "prefix/share/orbitfling/scenes");
  of::DataPlaces p = places(root / "prefix/bin");
  p.scenesOverride = (root / "elsewhere").string();
  EXPECT_EQ(of::chooseScenesRoot(p), root / "elsewhere");
}

TEST_F(DataPathsTest, FolderWithoutABuildListIsNotData) {
  fs::create_directories(root / "build/share/orbitfling/scenes");  // where build/app/../share points, but empty
  EXPECT_EQ(of::chooseScenesRoot(places(root / "build/app")), root / "src/scenes");
}

}  // namespace
