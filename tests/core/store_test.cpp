// The store and its file: round trips, crash safety, damaged files, unwritable folders.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

#include "platform/core/store_file.h"
#include "tests/support/temp_dir.h"

namespace of {
namespace {
namespace fs = std::filesystem;

using test::TempDir;

// What a fresh run would load from the folder right now.
Store onDisk(const fs::path& dir, Log& log) {
  Store s;
  StoreFile(dir, log).load(s);
  return s;
}

TEST(Store, ReadsWithDefaultsAndCountsOnlyRealChanges) {
  Store s;
  EXPECT_EQ(s.get("MW1"), 0);
  EXPECT_EQ(s.get("MW1", 7), 7);
  s.set("MW1", 1);
  uint64_t v = s.version();
  s.set("MW1", 1);  // every frame writes the same value: not a change
  EXPECT_EQ(s.version(), v);
  s.set("MW1", -2147483647 - 1);
  EXPECT_EQ(s.get("MW1", 5), -2147483647 - 1);
  EXPECT_GT(s.version(), v);
}

TEST(Store, HashedKeyNamesTheSameValueAsItsText) {
  Store s;
  const Store::Key mw1("MW1");
  s.set("MW1", 3);
  EXPECT_EQ(s.get(mw1), 3);
  uint64_t v = s.version();
  s.set(mw1, 3);  // unchanged through the hashed key: still not a change
  EXPECT_EQ(s.version(), v);
  s.set(mw1, 4);
  EXPECT_EQ(s.get("MW1"), 4);
  EXPECT_GT(s.version(), v);
  EXPECT_EQ(s.get(Store::Key("MW2"), 9), 9);  // missing: the fallback
  s.set(Store::Key("MW2"), 1);                 // and a hashed key can add one
  EXPECT_EQ(s.sorted(), (std::map<std::string, int32_t>{{"MW1", 4}, {"MW2", 1}}));
}

// The browser carries each finished write on into IndexedDB, so the count must move exactly
// when a write reached the disk: not on load, not for a flush with nothing new, not on failure.
TEST(StoreFile, WritesCountOnlyWritesThatReachedTheDisk) {
  TempDir dir;
  Log log;
  log.setEcho(false);
  Store s;
  StoreFile f(dir.path(), log);
  EXPECT_TRUE(f.load(s));
  EXPECT_EQ(f.writes(), 0u);
  s.set("MW1", 1);
  EXPECT_TRUE(f.flush(s));
  EXPECT_EQ(f.writes(), 1u);
  EXPECT_TRUE(f.flush(s));  // nothing new and the disk holds it
  EXPECT_EQ(f.writes(), 1u);
  s.set("MW2", 1);
  EXPECT_TRUE(f.flush(s));
  EXPECT_EQ(f.writes(), 2u);
  StoreFile reopened(dir.path(), log);
  Store again;
  EXPECT_TRUE(reopened.load(again));
  EXPECT_EQ(reopened.writes(), 0u) << "loading is not a write";
  if (::geteuid() != 0) {  // root writes through permissions
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    again.set("MW3", 1);
    EXPECT_FALSE(reopened.flush(again));
    EXPECT_EQ(reopened.writes(), 0u);
  }
}

TEST(StoreFile, RoundTripAcrossTwoRuns) {
  TempDir dir;
  Log log;
  log.setEcho(false);
  {
    Store s;
    StoreFile f(dir.path(), log);
    EXPECT_TRUE(f.load(s));
    s.set("ValueLevels", 3);
    s.set("HighScore", 12);
    s.set("Neg", -5);
    EXPECT_TRUE(f.flush(s));
  }
  Store again;
  StoreFile f2(dir.path(), log);
  EXPECT_TRUE(f2.load(again));
  EXPECT_EQ(again.get("ValueLevels"), 3);
  EXPECT_EQ(again.get("HighScore"), 12);
  EXPECT_EQ(again.get("Neg"), -5);
  EXPECT_TRUE(log.lines().empty());
}

TEST(StoreFile, WritesAtMostEveryQuarterSecondAndOnlyWhenChanged) {
  TempDir dir;
  Log log;
  Store s;
  StoreFile f(dir.path(), log);
  f.load(s);
  s.set("a", 1);
  f.flushIfDue(s, 10.0);
  ASSERT_TRUE(fs::exists(f.file()));
  s.set("a", 2);
  f.flushIfDue(s, 10.1);  // too soon
  Store peek = onDisk(dir.path(), log);
  EXPECT_EQ(peek.get("a"), 1);
  f.flushIfDue(s, 10.3);
  Store peek2 = onDisk(dir.path(), log);
  EXPECT_EQ(peek2.get("a"), 2);
}

TEST(StoreFile, DamagedFileIsKeptAsideReportedAndLastGoodCopyUsed) {
  TempDir dir;
  Log log;
  log.setEcho(false);
  {
    Store s;
    StoreFile f(dir.path(), log);
    f.load(s);
    s.set("MW1", 1);
    f.flush(s);
    s.set("MW1", 1);
    s.set("MW2", 1);
    f.flush(s);  // the first state is now the backup
  }
  std::ofstream(dir.path() / "store.json", std::ios::trunc) << "{\"format\": 1, \"values\": {\"MW1\": ";
  Store s;
  StoreFile f(dir.path(), log);
  EXPECT_FALSE(f.load(s));
  EXPECT_EQ(s.get("MW1"), 1);
  EXPECT_EQ(s.get("MW2"), 0) << "the backup holds the state before the last write";
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("store.json.damaged-", 0) == 0) ++aside;
  EXPECT_EQ(aside, 1);
  ASSERT_GE(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("is not valid JSON"), std::string::npos) << log.lines()[0];
}

TEST(StoreFile, DamagedFileWithoutBackupStartsEmpty) {
  TempDir dir;
  Log log;
  log.setEcho(false);
  std::ofstream(dir.path() / "store.json") << "{\"format\": 1, \"values\": {\"MW1\": \"one\"}}";
  Store s;
  StoreFile f(dir.path(), log);
  EXPECT_FALSE(f.load(s));
  EXPECT_EQ(s.size(), 0u);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(StoreFile, ReadOnlyFolderIsReportedOnceAndRetried) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  TempDir dir;
  Log log;
  log.setEcho(false);
  Store s;
  StoreFile f(dir.path(), log);
  f.load(s);
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  s.set("MW1", 1);
  EXPECT_FALSE(f.flush(s));
  s.set("MW1", 2);
  EXPECT_FALSE(f.flush(s));
  EXPECT_TRUE(f.writeFailing());
  EXPECT_EQ(log.lines().size(), 1u) << "reported once, not per attempt";
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_TRUE(f.flush(s));
  EXPECT_FALSE(f.writeFailing());
  Store back = onDisk(dir.path(), log);
  EXPECT_EQ(back.get("MW1"), 2);
}

TEST(StoreFile, UnwritableTargetAsRootIsReportedAndRetried) {
  // A path whose folder is a plain file fails for every user, root included.
  TempDir dir;
  Log log;
  log.setEcho(false);
  std::ofstream(dir.path() / "blocker") << "x";
  Store s;
  StoreFile f(dir.path() / "blocker", log);
  s.set("a", 1);
  EXPECT_FALSE(f.flush(s));
  EXPECT_FALSE(f.flush(s));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(f.writeFailing());
}

// A writer process keeps saving states whose values agree with each other (b = 2a,
// c = -a); we kill it at random moments. Every time, what loads must be clean, consistent,
// and never older than what loaded before.
TEST(StoreFile, KilledWriterNeverLeavesAnUnloadableOrInventedState) {
  TempDir dir;
  std::mt19937 rng(1234);
  int32_t lastSeen = 0;
  for (int round = 0; round < 200; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Log log;
      log.setEcho(false);
      Store s;
      StoreFile f(dir.path(), log);
      f.load(s);
      for (int32_t a = s.get("a") + 1;; ++a) {
        s.set("a", a);
        s.set("b", 2 * a);
        s.set("c", -a);
        f.flush(s);
      }
    }
    usleep(std::uniform_int_distribution<int>(200, 6000)(rng));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    Log log;
    log.setEcho(false);
    Store s;
    StoreFile f(dir.path(), log);
    ASSERT_TRUE(f.load(s)) << "round " << round << ": " << (log.lines().empty() ? "" : log.lines()[0]);
    int32_t a = s.get("a");
    EXPECT_EQ(s.get("b"), 2 * a) << "round " << round;
    EXPECT_EQ(s.get("c"), -a) << "round " << round;
    EXPECT_GE(a, lastSeen) << "round " << round;
    lastSeen = a;
  }
  EXPECT_GT(lastSeen, 0);
}

}  // namespace
}  // namespace of
