// Finding the UI font: a setting first, then fontconfig and the usual folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/sdl/font_finder.h"

namespace {

namespace fs = std::filesystem;

// Puts the variable back when the test ends, also when a failed ASSERT returns early. A variable
// that was not set leaves old empty and is unset again. The name is kept as a pointer, so it must
// outlive the guard.
struct EnvGuard {
  explicit EnvGuard(const char* n) : name(n) {
    if (const char* v = std::getenv(n)) old = v;
  }
  ~EnvGuard() {
    if (old.empty()) unsetenv(name);
    else setenv(name, old.c_str(), 1);
  }
  const char* name;
  std::string old;
};

TEST(FontFinder, SettingWinsAndAMissingFileFallsBackToDejaVu) {
  EnvGuard regular("OF_FONT"), bold("OF_FONT_BOLD");
  // Settings on the machine running the test would otherwise decide the first result, which serves
  // below as the expected fallback.
  unsetenv("OF_FONT");
  unsetenv("OF_FONT_BOLD");
  std::string found = of::sdl::findFont(false);
  ASSERT_FALSE(found.empty()) << "DejaVu Sans is installed on this machine";
  EXPECT_NE(found.find("DejaVuSans"), std::string::npos) << found;
  EXPECT_NE(of::sdl::findFont(true).find("Bold"), std::string::npos);

  // The process id keeps runs at the same time from sharing the copy.
  fs::path mine = fs::temp_directory_path() / ("of_font_" + std::to_string(::getpid()) + ".ttf");
  fs::copy_file(found, mine, fs::copy_options::overwrite_existing);
  setenv("OF_FONT", mine.c_str(), 1);
  EXPECT_EQ(of::sdl::findFont(false), mine.string());
  EXPECT_EQ(of::sdl::findFont(true), mine.string()) << "without a bold setting the regular one serves";

  setenv("OF_FONT", "/nowhere/font.ttf", 1);
  EXPECT_EQ(of::sdl::findFont(false), found);
  fs::remove(mine);
}

}  // namespace
