#pragma once
// The menu tests' own little scene list (build.json beside this header).
#include <filesystem>

namespace of::test {

inline std::filesystem::path menuFixtures() {
  return std::filesystem::path(OF_TEST_FIXTURES).parent_path() / "menu" / "fixtures";
}

}  // namespace of::test
