// A store file that is damaged, hostile or odd never crashes, hangs or wraps: each case
// below loads to an exact outcome, with the message naming the file and the place, every
// good key kept, the original kept aside and the odd file left where it is.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>

#include "platform/core/store_file.h"
#include "tests/support/temp_dir.h"

namespace of {
namespace {
namespace fs = std::filesystem;

using Folder = test::TempDir;

enum class Odd { None, Fifo, DevZero, Huge };

struct BadStore {
  const char* name;
  std::string main;                       // store.json (unless odd)
  std::optional<std::string> backup;      // store.json.bak
  Odd odd;
  std::map<std::string, int32_t> loaded;  // exactly the store after the load
  std::vector<std::string> says;          // each must appear in one log line (file and place)
  bool keptAside;                         // the original moved to store.json.damaged-*
};

std::string values(const std::string& body) { return "{\"format\": 1, \"values\": {" + body + "}}"; }

class StoreBadFiles : public ::testing::TestWithParam<BadStore> {};

TEST_P(StoreBadFiles, LoadsToTheExactOutcome) {
  const BadStore& c = GetParam();
  Folder dir;
  fs::path file = dir.path() / "store.json";
  switch (c.odd) {
    case Odd::None: dir.write("store.json", c.main); break;
    case Odd::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); break;
    case Odd::DevZero: fs::create_symlink("/dev/zero", file); break;
    case Odd::Huge: dir.write("store.json", values("\"MW1\": 1") + std::string(1100000, ' ')); break;
  }
  if (c.backup) dir.write("store.json.bak", *c.backup);
  Log log;
  log.setEcho(false);
  Store s;
  StoreFile f(dir.path(), log);
  EXPECT_FALSE(f.load(s)) << "the trouble is reported";
  EXPECT_EQ(s.sorted(), (std::map<std::string, int32_t>(c.loaded.begin(), c.loaded.end())));
  std::string all;
  for (auto& l : log.lines()) all += l + "\n";
  for (const std::string& part : c.says) EXPECT_NE(all.find(part), std::string::npos) << "missing: " << part << "\nin:\n" << all;
  EXPECT_NE(all.find(file.string()), std::string::npos) << all;
  EXPECT_EQ(dir.countStartingWith("store.json.damaged-"), c.keptAside ? 1 : 0) << all;

  // The next save: an ordinary file is replaced by the loaded store; an odd one is left as it
  // is and the save is refused, never written through.
  s.set("HighScore", 5);
  bool saved = f.flush(s);
  if (c.odd == Odd::Fifo || c.odd == Odd::DevZero) {
    EXPECT_FALSE(saved);
    EXPECT_NE(f.failure().find("not a regular file"), std::string::npos) << f.failure();
    EXPECT_TRUE(fs::is_symlink(file) || fs::is_fifo(file)) << "the odd file stays where it was";
  } else {
    ASSERT_TRUE(saved) << f.failure();
    Log again;
    again.setEcho(false);
    Store back;
    EXPECT_TRUE(StoreFile(dir.path(), again).load(back));
    std::map<std::string, int32_t> want(c.loaded.begin(), c.loaded.end());
    want["HighScore"] = 5;
    EXPECT_EQ(back.sorted(), want);
  }
}

const std::string kGoodBackup = values("\"MW1\": 1, \"ValueLevels\": 3");

INSTANTIATE_TEST_SUITE_P(
    Table, StoreBadFiles,
    ::testing::Values(
        // A number no double holds is a parse error: the whole file goes aside, the backup is used.
        BadStore{"numberTooLargeForADouble", "{\"format\": 1, \"values\": {\"MW2\": 1e999}}", kGoodBackup, Odd::None,
                 {{"MW1", 1}, {"ValueLevels", 3}},
                 {"is not valid JSON (line 1, column 33 (at /values/MW2): number overflow parsing '1e999')",
                  "starting from the last good copy"},
                 true},
        BadStore{"formatAsAString", "{\"format\": \"1\", \"values\": {\"MW1\": 1}}", kGoodBackup, Odd::None,
                 {{"MW1", 1}, {"ValueLevels", 3}}, {"store.json:/format: expected 1, got \"1\""}, true},
        BadStore{"valuesNotAnObject", "{\"format\": 1, \"values\": [1, 2]}", std::nullopt, Odd::None, {},
                 {"/values: expected an object of keys and whole numbers, got array", "starting empty"}, true},
        // One bad value costs only its own key.
        BadStore{"stringValue", values("\"MW1\": 1, \"MW2\": \"1\", \"tutorial\": 1"), std::nullopt, Odd::None,
                 {{"MW1", 1}, {"tutorial", 1}},
                 {"store.json:/values/MW2: expected a whole number, got \"1\"; key \"MW2\" dropped",
                  "had 1 bad value(s), the other 2 key(s) were loaded; kept it as"},
                 true},
        BadStore{"uint64Max", values("\"HighScore\": 18446744073709551615, \"MW3\": 1"), std::nullopt, Odd::None,
                 {{"MW3", 1}},
                 {"/values/HighScore: expected a whole number from -2147483648 to 2147483647, got "
                  "18446744073709551615; key \"HighScore\" dropped"},
                 true},
        // A bad key that the last good copy holds is taken from it.
        BadStore{"twoToThe32", values("\"ValueLevels\": 4294967296, \"MW2\": 1"), kGoodBackup, Odd::None,
                 {{"MW2", 1}, {"ValueLevels", 3}},
                 {"/values/ValueLevels: expected a whole number from -2147483648 to 2147483647, got 4294967296; "
                  "took \"ValueLevels\" = 3 from the last good copy"},
                 true},
        BadStore{"belowInt32", values("\"AllStars\": -2147483649, \"BE1\": -2147483648"), std::nullopt, Odd::None,
                 {{"BE1", -2147483647 - 1}}, {"/values/AllStars:", "got -2147483649"}, true},
        BadStore{"fraction", values("\"MW1\": 1.5, \"MW4\": 1"), std::nullopt, Odd::None, {{"MW4", 1}},
                 {"/values/MW1: expected a whole number from -2147483648 to 2147483647, got 1.5"}, true},
        BadStore{"keyWithSlash", values("\"a/b~c\": null, \"MW1\": 1"), std::nullopt, Odd::None, {{"MW1", 1}},
                 {"/values/a~1b~0c: expected a whole number, got null"}, true},
        BadStore{"largerThanOneMiB", "", kGoodBackup, Odd::Huge, {{"MW1", 1}, {"ValueLevels", 3}},
                 {"is larger than 1 MiB", "starting from the last good copy"}, true},
        // Not a regular file: never opened for long, moved or written through.
        BadStore{"fifo", "", kGoodBackup, Odd::Fifo, {{"MW1", 1}, {"ValueLevels", 3}},
                 {"is a FIFO, not a regular file; it is left as it is"}, false},
        BadStore{"symlinkToDevZero", "", std::nullopt, Odd::DevZero, {},
                 {"is a character device, not a regular file", "starting empty"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreFile, FileRemovedWhileRunningIsWrittenAgainOnQuit) {
  Folder dir;
  Log log;
  log.setEcho(false);
  Store s;
  StoreFile f(dir.path(), log);
  f.load(s);
  s.set("MW1", 1);
  ASSERT_TRUE(f.flush(s));
  fs::remove(dir.path() / "store.json");
  fs::remove(dir.path() / "store.json.bak");
  EXPECT_TRUE(f.flush(s)) << "nothing changed in memory, but the file is gone";
  Store back;
  StoreFile(dir.path(), log).load(back);
  EXPECT_EQ(back.get("MW1"), 1);
  // Edited behind the game's back: the quit writes what the game holds.
  dir.write("store.json", values("\"MW1\": 0"));
  EXPECT_TRUE(f.flush(s));
  Store again;
  StoreFile(dir.path(), log).load(again);
  EXPECT_EQ(again.get("MW1"), 1);
}

TEST(StoreFile, ParsedTextSurvivesAWriteUnchanged) {
  StoreText t = parseStoreText(values("\"Low\": -2147483648, \"High\": 2147483647, \"x\": 0"));
  ASSERT_EQ(t.fatal, "");
  StoreText back = parseStoreText(serialiseStore(t.values));
  EXPECT_EQ(back.values.sorted(), t.values.sorted());
  EXPECT_TRUE(back.dropped.empty());
}

}  // namespace
}  // namespace of
