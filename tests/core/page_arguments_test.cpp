// The browser build's reader of the command line the page passes.
#include "app/page_arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace of {
namespace {

// Table-driven checks of readPageArguments, which fills a CommandLine from a list of argument
// strings and returns an error text, empty on success. One table pairs accepted lists with the
// strings they should yield, the other pairs refused lists with the exact message. Each row gets a
// fresh CommandLine, so no row sees values set by another.
struct GoodCase {
  std::vector<const char*> args;
  CommandLine expected;
};

// An empty string stands for an option the list leaves out, as the row with no arguments at all
// shows.
CommandLine expect(std::string scenes, std::string dataDir, std::string scene, std::string input) {
  CommandLine cl;
  cl.scenesRoot = std::move(scenes);
  cl.dataDir = std::move(dataDir);
  cl.scene = std::move(scene);
  cl.input = std::move(input);
  return cl;
}

TEST(PageArguments, ReadsEveryListThePageBuilds) {
  const std::vector<GoodCase> cases = {
      {{}, expect("", "", "", "")},
      {{"--scenes", "/scenes", "--data-dir", "/saves"}, expect("/scenes", "/saves", "", "")},
      {{"--scenes", "/scenes", "--data-dir", "/saves", "--scene", "MW1"}, expect("/scenes", "/saves", "MW1", "")},
      {{"--scenes", "/scenes", "--data-dir", "/saves", "--input", "/scenes/replays/mw1_clear.json"},
       expect("/scenes", "/saves", "", "/scenes/replays/mw1_clear.json")},
      {{"--scenes", "/scenes", "--data-dir", "/saves", "--scene", "3", "--input", "/scenes/replays/a_1.json"},
       expect("/scenes", "/saves", "3", "/scenes/replays/a_1.json")},
      // Any order; a value that merely starts with one dash is a value.
      {{"--input", "/r.json", "--scene", "-1", "--data-dir", "/d", "--scenes", "/s"}, expect("/s", "/d", "-1", "/r.json")},
  };
  for (const GoodCase& c : cases) {
    CommandLine cl;
    cl.frames = 7;  // what the page cannot set is left as it was
    // The failure text names the row by its first argument; the empty list needs its own label,
    // because args[0] on an empty vector is undefined.
    EXPECT_EQ(readPageArguments(c.args, cl), "") << (c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(cl.scenesRoot, c.expected.scenesRoot);
    EXPECT_EQ(cl.dataDir, c.expected.dataDir);
    EXPECT_EQ(cl.scene, c.expected.scene);
    EXPECT_EQ(cl.input, c.expected.input);
    EXPECT_EQ(cl.frames, 7);
    EXPECT_FALSE(cl.headless);
  }
}

struct BadCase {
  std::vector<const char*> args;
  std::string message;
};

TEST(PageArguments, NamesTheArgumentAtFault) {
  // Ends the unknown-argument messages only; a missing value or a repeated option is reported
  // without it.
  const std::string only = " (the page passes only --scenes, --data-dir, --scene, --input)";
  // A token starting with two dashes is not taken as a value: in "--data-dir", "--scenes",
  // "/scenes" the fault is reported against --data-dir. An "=" is not split off either, so
  // "--scene=MW1" is unknown as a whole.
  const std::vector<BadCase> cases = {
      {{"--frames", "10"}, "unknown argument --frames" + only},
      {{"--scenes", "/scenes", "--headless"}, "unknown argument --headless" + only},
      {{"MW1"}, "unknown argument MW1" + only},
      {{"--scene=MW1"}, "unknown argument --scene=MW1" + only},
      {{"-h"}, "unknown argument -h" + only},
      {{"--scenes", "/scenes", "--scene"}, "--scene needs a value"},
      {{"--input"}, "--input needs a value"},
      {{"--data-dir", "--scenes", "/scenes"}, "--data-dir needs a value"},
      {{"--scene", "MW1", "--scene", "MW2"}, "--scene is given twice"},
  };
  for (const BadCase& c : cases) {
    CommandLine cl;
    // Every row here has at least one argument, so args[0] needs no check for an empty list.
    EXPECT_EQ(readPageArguments(c.args, cl), c.message) << c.args[0];
  }
}

}  // namespace
}  // namespace of
