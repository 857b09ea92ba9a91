// The program on small bad files, one per kind of fault: each run ends with the exact exit
// status and a message naming the file and the place, within a bounded time (a FIFO or a
// device must not hang it), and a damaged store keeps its good keys and is kept aside.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

#include "tests/support/test_world.h"

namespace of::test {
namespace {
namespace fs = std::filesystem;

// Returns the whole file as text. A file that can't be opened gives an empty string, so a caller's
// search for a message fails instead of throwing.
std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A scratch folder with a scenes folder (one good menu scene unless replaced) and a data folder.
class Scratch {
 public:
  Scratch() {
    // mkdtemp writes the unique name over the X's, so this must be a writable array. Each Scratch
    // gets its own folder, and tests running side by side don't meet.
    char tmpl[] = "/tmp/of-badrun-XXXXXX";
    root_ = mkdtemp(tmpl);
    // The folders come first, because an ofstream creates a file but not the folder it lies in.
    fs::create_directories(scenes());
    fs::create_directories(data());
    // The list holds one scene, so 0 is the only valid index; the messages with "scenes 0 to 0"
    // and "(1 scenes)" depend on it.
    put("build.json", R"({"format": 1, "scenes": [{"name": "Menu", "file": "menu.json"}]})");
    put("menu.json", R"({"format": 1, "objects": [{"name": "Save", "components": {"SaveSystem": {}}}]})");
  }
  ~Scratch() {
    std::error_code ec;
    // The error_code form doesn't throw when something can't be removed, as a destructor must not.
    fs::remove_all(root_, ec);
  }
  fs::path scenes() const { return root_ / "scenes"; }
  fs::path data() const { return root_ / "data"; }
  fs::path at(const std::string& name) const { return root_ / name; }
  void put(const std::string& sceneFile, const std::string& text) const {
    // Truncating lets a test replace the default menu.json or build.json. The temporary stream
    // closes at the end of the statement, so the text is on file before the program starts.
    std::ofstream(scenes() / sceneFile, std::ios::trunc) << text;
  }
  void write(const fs::path& p, const std::string& text) const { std::ofstream(p, std::ios::trunc) << text; }

  struct Run {
    // The program's exit status as passed on by timeout, or -1 when the shell itself did not exit
    // normally.
    int status;
    std::string out, err;
  };
  // Runs the program; a run that does not end within 30 s is killed (status 124).
  Run run(const std::string& args, bool headless = true) const {
    // The dummy drivers let the program start without a display or sound device. The args go to
    // the shell as they are, so they can hold several options, and callers must put quotes around
    // paths themselves. Both streams go to files in the scratch folder, to be read when the run is
    // over.
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 30 \"" + std::string(OF_BINARY) + "\"" +
                      (headless ? " --headless" : "") + " --scenes \"" + scenes().string() + "\" " + args + " > \"" +
                      at("out.txt").string() + "\" 2> \"" + at("err.txt").string() + "\"";
    int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, readAll(at("out.txt")), readAll(at("err.txt"))};
  }

 private:
  fs::path root_;
};

struct BadRun {
  // Becomes the test's name, so it must be unique and made of letters, digits or underscores.
  const char* name;
  std::map<std::string, std::string> sceneFiles;  // replaced or added in the scenes folder
  std::string input;                              // an --input file, when not empty
  std::string args;
  int status;
  // Searched as a part of the output, so it leaves out the scratch folder's path, which differs
  // from run to run.
  std::string says;  // in stdout or stderr
};

class ProgramOnBadFiles : public ::testing::TestWithParam<BadRun> {};

TEST_P(ProgramOnBadFiles, EndsWithTheExactStatusAndMessage) {
  const BadRun& c = GetParam();
  Scratch s;
  // Files named here replace the good defaults or stand beside them; with an empty map the scenes
  // folder stays valid and the fault lies in the input or the arguments.
  for (auto& [file, text] : c.sceneFiles) s.put(file, text);
  std::string args = c.args;
  if (!c.input.empty()) {
    s.write(s.at("input.json"), c.input);
    args += " --input \"" + s.at("input.json").string() + "\"";
  }
  // Given in the --check rows too, so no run falls back on a data folder outside the scratch one.
  args += " --data-dir \"" + s.data().string() + "\"";
  Scratch::Run r = s.run(args);
  EXPECT_EQ(r.status, c.status) << r.out << r.err;
  // A row doesn't say which stream its message uses, so both are searched as one text.
  std::string both = r.out + r.err;
  EXPECT_NE(both.find(c.says), std::string::npos) << "missing: " << c.says << "\nin:\n" << both;
  EXPECT_EQ(both.find("runtime error"), std::string::npos) << both;  // UBSan
  EXPECT_EQ(both.find("Sanitizer"), std::string::npos) << both;
}

const std::string kSave = R"({"name": "Save", "components": {"SaveSystem": {}}})";

// Status 1 goes with a fault in the scenes folder or in the scene asked for, status 2 with one in
// the input file. Rows without --check pass --frames 1, so that a run which wrongly accepts its
// file still ends. The column is where the bad number starts: in the first row 1e999 begins at
// character 54. 4294967296 is 2^32, which cut to 32 bits becomes 0, a valid scene index or frame,
// so the check has to come before any narrowing.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramOnBadFiles,
    ::testing::Values(
        BadRun{"checkSceneNumberTooLarge", {{"menu.json", R"({"format": 1, "objects": [{"name": "A", "position": [1e999, 0]}]})"}},
               "", "--check", 1,
               "/menu.json: malformed JSON at line 1, column 54 (at /objects/0/position/0): number overflow parsing '1e999'"},
        BadRun{"checkBuildListFormatString", {{"build.json", R"({"format": "1", "scenes": []})"}}, "", "--check", 1,
               "build.json:/format: expected {\"format\": 1, \"scenes\": [{\"name\": ..., \"file\": ...}]}; \"format\" "
               "must be the number 1"},
        BadRun{"checkLevelBeyond32Bits",
               {{"menu.json", R"({"format": 1, "objects": [{"name": "R", "components": {"RestartButton": {"Level": 1e12}}}]})"}},
               "", "--check", 1, "/objects/0/components/RestartButton/Level: whole number 1000000000000.0 does not fit in 32 bits"},
        BadRun{"checkLevelOutsideTheList",
               {{"menu.json", R"({"format": 1, "objects": [{"name": "R", "components": {"RestartButton": {"Level": 999}}}]})"}},
               "", "--check", 1, "/R: RestartButton.Level is 999, which is no scene index: the build list holds scenes 0 to 0"},
        BadRun{"checkControllerNumberTooLarge",
               {{"menu.json", R"({"format": 1, "objects": [{"name": "A", "components": {"Animator": {"controller": "c.json"}}}]})"},
                {"c.json", R"({"parameters": {"n": 4294967296}, "states": {"a": {}}, "initial": "a"})"}},
               "", "--check", 1, "scenes/c.json:/parameters/n: a default is true/false (bool) or a whole number (int)"},
        BadRun{"checkControllerLoopNotABool",
               {{"menu.json", R"({"format": 1, "objects": [{"name": "A", "components": {"Animator": {"controller": "c.json"}}}]})"},
                {"c.json", R"({"states": {"a": {"loop": 1}}, "initial": "a"})"}},
               "", "--check", 1, "scenes/c.json:/states/a/loop: expected true or false, got number"},
        BadRun{"inputSpaceNotAString", {}, R"({"format": 1, "space": 3, "events": []})", "--frames 1", 2,
               "input.json:/space: expected \"screen\" or \"world\", got 3"},
        BadRun{"inputFormatString", {}, R"({"format": "1", "events": []})", "--frames 1", 2,
               "input.json:/format: expected {\"format\": 1, \"events\": [...]}"},
        BadRun{"inputFrameBeyond32Bits", {}, R"({"format": 1, "events": [{"frame": 4294967296, "press": [1, 2]}]})",
               "--frames 1", 2, "input.json:/events/0/frame: expected a whole number from 0 to 2147483647, got 4294967296"},
        BadRun{"inputNumberTooLarge", {}, R"({"format": 1, "events": [{"frame": 1, "press": [1e999, 2]}]})", "--frames 1",
               2, "input.json: malformed JSON at line 1, column 49 (at /events/0/press/0): number overflow parsing '1e999'"},
        BadRun{"sceneIndexBeyond32Bits", {}, "", "--scene 4294967296 --frames 1", 1,
               "build.json: scene index 4294967296 is outside the build list (1 scenes)"},
        BadRun{"sceneFailsToLoad", {{"menu.json", R"({"format": 1, "objects": [{"name": "A", "active": "yes"}]})"}}, "",
               "--frames 1", 1, "/menu.json:/objects/0/active: expected true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramStore, BadValueCostsOnlyItsKeyAndTheFileIsKeptAside) {
  Scratch s;
  // MW2 has the wrong type and HighScore is 2^64 - 1, whose low 32 bits read as a signed number
  // are -1; the search for HighScore=-1 below catches a value cut down instead of refused.
  s.write(s.data() / "store.json", R"({"format": 1, "values": {"MW1": 1, "MW2": "1", "HighScore": 18446744073709551615}})");
  Scratch::Run r = s.run("--frames 2 --print-store --data-dir \"" + s.data().string() + "\"");
  EXPECT_EQ(r.status, 0) << r.err;
  // The line breaks on both sides make this match a whole line, so neither a longer key ending in
  // MW1 nor a value such as 10 can pass for it.
  EXPECT_NE(r.out.find("\nMW1=1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nMW2=0\n"), std::string::npos) << "dropped, then written by the save system: " << r.out;
  EXPECT_EQ(r.out.find("HighScore=-1"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("store.json:/values/MW2: expected a whole number, got \"1\"; key \"MW2\" dropped"),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find("store.json:/values/HighScore:"), std::string::npos) << r.err;
  int aside = 0;
  // The kept copy's name goes on after the prefix, so it is found by how it starts. Two bad keys
  // still make one copy, and the big number in it shows that it was taken before the store was
  // written anew.
  for (auto& e : fs::directory_iterator(s.data()))
    if (e.path().filename().string().rfind("store.json.damaged-", 0) == 0) {
      ++aside;
      EXPECT_NE(readAll(e.path()).find("18446744073709551615"), std::string::npos) << "the original, unchanged";
    }
  EXPECT_EQ(aside, 1);
}

TEST(ProgramStore, UnsavableProgressEndsWithStatusFour) {
  Scratch s;
  // No folder can be created below a regular file, whatever rights the user has, so the save fails
  // for root as well.
  s.write(s.at("blocker"), "a file where the data folder should be");
  Scratch::Run r = s.run("--frames 2 --data-dir \"" + (s.at("blocker") / "data").string() + "\"");
  EXPECT_EQ(r.status, 4) << r.out << r.err;
  EXPECT_NE(r.err.find("none of the progress of this run could be saved to"), std::string::npos) << r.err;
}

TEST(ProgramStore, FifoOrDeviceAsTheStoreNeitherHangsNorIsTouched) {
  // Opening a FIFO to read waits for a writer, and /dev/zero never comes to an end. Status 4
  // instead of 124 shows that the program noticed the kind of file before it read from it.
  for (bool fifo : {true, false}) {
    Scratch s;
    fs::path store = s.data() / "store.json";
    if (fifo) ASSERT_EQ(::mkfifo(store.c_str(), 0644), 0);
    else fs::create_symlink("/dev/zero", store);
    Scratch::Run r = s.run("--frames 2 --data-dir \"" + s.data().string() + "\"");
    EXPECT_EQ(r.status, 4) << (fifo ? "fifo: " : "device: ") << r.out << r.err;
    EXPECT_NE(r.err.find(fifo ? "is a FIFO, not a regular file" : "is a character device, not a regular file"),
              std::string::npos) << r.err;
    // is_symlink looks at the link itself and not at the device behind it. A save that put a new
    // file in the store's place would fail here in both cases.
    EXPECT_TRUE(fifo ? fs::is_fifo(store) : fs::is_symlink(store)) << "left where it was";
  }
}

// Without --headless the same options work in the window: the replay drives the real window
// and the store is printed on exit.
TEST(ProgramWindow, PlaysScriptedInputAndPrintsTheStore) {
  Scratch s;
  fs::path game = TestWorld::gameScenesRoot();
  // Builds its own command because Scratch::run points at the scratch scenes, while this run needs
  // the shipped ones; only the data folder and the output are scratch. The limit is 120 s, and
  // both streams go to one file.
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 \"" + std::string(OF_BINARY) + "\" --scenes \"" +
                    game.string() + "\" --scene MW1 --frames 267 --input \"" + (game / "replays/MW1.json").string() +
                    "\" --print-store --data-dir \"" + s.data().string() + "\" > \"" + s.at("out.txt").string() + "\" 2>&1";
  int rc = std::system(cmd.c_str());
  std::string out = readAll(s.at("out.txt"));
  // WEXITSTATUS has a meaning only after a normal exit, so this is checked first.
  ASSERT_TRUE(WIFEXITED(rc)) << out;
  EXPECT_EQ(WEXITSTATUS(rc), 0) << out;
  EXPECT_NE(out.find("\nMW1=1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nValueLevels=2\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace of::test
