#pragma once
// Data and Data2 are process-wide: every case starts from the values of a fresh process.
#include <gtest/gtest.h>

#include "progress/progress_records.h"
#include "tests/support/test_world.h"

namespace of::test {

class FreshProgress : public ::testing::Test {
 protected:
  void SetUp() override { zeroProgressRecords(); }
  void TearDown() override { zeroProgressRecords(); }
};

}  // namespace of::test
