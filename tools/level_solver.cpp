// of_solve: finds, with real physics, the quickest sequence of drags it can that completes a
// level, and writes it as a replay (scripted input) that a finger could play: every point of
// every press, move and release inside the 1080 x 1920 screen. A backtracking beam search
// (tools/solver/shot_search.h) tries waits, directions and drag lengths shot by shot, each
// try in a forked copy of the running level (unless its flight is foreseen for sure), so
// --jobs N runs N tries at once and the result is the same for any N. The replay is played back from the start before it is written.
//
//   of_solve --scenes scenes --level MW3 --out scenes/replays/MW3.json
//   of_solve --scenes scenes --all --out-dir scenes/replays --report solve.json --jobs 2
//   of_solve --scenes scenes --level Tutorial --prelude tools/solver/tutorial_prelude.json --out scenes/replays/Tutorial.json
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sys/resource.h>

#include "platform/core/build_list.h"
#include "platform/core/scripted_input.h"
#include "tools/solver/replay_file.h"
#include "tools/solver/shot_search.h"

namespace {
using namespace of;
using namespace of::solver;

constexpr int kTailFrames = 120;  // the replay plays on after the last strike: end menu, star, records

// The outcome of one level. A negative tBest means the level has no clock or was not solved; star
// is -1 when unknown, 0 for not earned and 1 for earned.
struct LevelReport {
  std::string level;
  bool solved = false;
  int shots = 0, targets = 0;
  float tBest = -1;
  int star = -1;
  long tries = 0, forked = 0;
  double wallSeconds = 0;
  double childUser = 0, childSystem = 0;  // CPU seconds the tries' processes spent (user, kernel)
  std::string why;
};

// CPU time of every child reaped so far: user and kernel (fork, page copying) seconds.
std::pair<double, double> childCpu() {
  // The system keeps this as a running total over children already waited for, so a single level's
  // share is the difference between two calls.
  rusage u{};
  ::getrusage(RUSAGE_CHILDREN, &u);
  auto s = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return {s(u.ru_utime), s(u.ru_stime)};
}

// Adds the events of a replay file to `out` frame by frame and sets `lastFrame` to the file's last
// frame. On a point outside the screen it returns false with the earlier events already in `out`,
// so the caller must give up rather than use them.
bool loadPrelude(const std::string& file, Script& out, int& lastFrame) {
  ScriptedInput first;
  if (std::string err = ScriptedInput::load(file, first); !err.empty()) {
    std::fprintf(stderr, "of_solve: %s\n", err.c_str());
    return false;
  }
  lastFrame = first.lastFrame();
  for (int f = 0; f <= first.lastFrame(); ++f)
    for (const PointerEvent& e : first.at(f)) {
      if (!insideScreen(e.position)) {
        std::fprintf(stderr, "of_solve: %s: frame %d: point (%g, %g) lies outside the 1080 x 1920 screen\n",
                     file.c_str(), f, e.position.x, e.position.y);
        return false;
      }
      out[f].push_back(e);
    }
  return true;
}

// The campaign levels of the build list, in its order.
std::vector<std::string> campaignLevels(const std::string& scenes) {
  SceneErrors errors;
  BuildList list = BuildList::load(scenes, errors);
  std::vector<std::string> out;
  // regex_match must cover the whole name: MW3 passes, but Tutorial does not, so --all leaves it
  // out and it has to be named with --level.
  static const std::regex level("(MW|AND|BE|BOD)[0-9]+");
  for (const BuildEntry& e : list.entries)
    if (std::regex_match(e.name, level)) out.push_back(e.name);
  return out;
}

// Searches one level, then plays the prelude and the found shots back from the start, and writes
// the file only if that run completes on screen without failing. The clock and star reported come
// from this playback, not from the search. Options are taken by value, so nothing done here
// reaches the next level.
LevelReport solveOne(SearchOptions options, const std::string& outFile) {
  LevelReport rep;
  rep.level = options.source.level;
  auto t0 = std::chrono::steady_clock::now();
  auto cpu0 = childCpu();
  SearchResult found = searchShots(options);
  rep.targets = found.targets;
  rep.tries = found.tries;
  rep.forked = found.forked;
  rep.why = found.why;
  if (found.solved) {
    Script script = scriptOf(options.prelude, found.best.shots);
    // A last strike at frame 900 gives a replay of 1020 frames; the check runs over the same
    // length that is written to the file.
    int frames = found.best.hitFrame + kTailFrames;
    ReplayCheck check = checkReplay(options.source, script, frames);
    if (!check.complete || check.failed || check.offScreen) {
      rep.why = "the replay did not play back as found";
    } else {
      // Set before writing and taken back if the write fails. With an empty outFile nothing is
      // written and the level still counts as solved.
      rep.solved = true;
      rep.shots = static_cast<int>(found.best.shots.size());
      rep.tBest = check.clock;
      rep.star = check.star;
      if (!outFile.empty()) {
        std::ofstream out(outFile);
        out << replayJson(rep.level, frames, script);
        if (!out) {
          rep.solved = false;
          rep.why = "cannot write " + outFile;
        }
      }
    }
  }
  rep.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  auto cpu1 = childCpu();
  rep.childUser = cpu1.first - cpu0.first;
  rep.childSystem = cpu1.second - cpu0.second;
  return rep;
}

nlohmann::json toJson(const LevelReport& r) {
  // Times are rounded to milliseconds: 1.23456 becomes 1.235.
  nlohmann::json j = {{"level", r.level}, {"solved", r.solved}, {"shots", r.shots}, {"targets", r.targets},
                      {"tries", r.tries}, {"forked", r.forked}, {"wall_s", std::round(r.wallSeconds * 1000) / 1000},
                      {"tries_user_s", std::round(r.childUser * 1000) / 1000},
                      {"tries_kernel_s", std::round(r.childSystem * 1000) / 1000}};
  // Both arms are wrapped in json because the conditional needs a single type.
  j["t_best"] = r.solved && r.tBest >= 0 ? nlohmann::json(r.tBest) : nlohmann::json(nullptr);  // no clock: null
  // The key is left out when the star is unknown, so a reader can tell that apart from a star not
  // earned.
  if (r.star >= 0) j["star"] = r.star == 1;
  if (!r.solved) j["why"] = r.why;
  return j;
}

}  // namespace

int main(int argc, char** argv) {
  // Settings shared by all levels; the loop below copies them and fills in just the level name.
  SearchOptions o;
  std::vector<std::string> levels;
  bool all = false;
  std::string out, outDir, report, prelude;
  CLI::App app{"of_solve: finds the quickest drags it can that complete a level and writes them as a replay"};
  app.add_option("--scenes", o.source.scenes, "scenes folder")->required();
  app.add_option("--level", levels, "scene name; repeat for several levels");
  app.add_flag("--all", all, "every campaign level of the build list");
  app.add_option("--out", out, "replay file to write (one level only)");
  app.add_option("--out-dir", outDir, "folder to write LEVEL.json replays into");
  app.add_option("--report", report, "JSON summary to write: per level solved, shots, targets, t_best, tries, forked, wall_s");
  app.add_option("--seed", o.source.seed, "random seed (the game's and the search's)");
  app.add_option("--jobs", o.jobs, "tries run at once (forked processes); the result does not depend on it")
      ->check(CLI::Range(1, 256));
  app.add_option("--beam", o.beam, "states kept per shot")->check(CLI::Range(1, 64));
  app.add_option("--per-state", o.perState, "continuations kept per state")->check(CLI::Range(1, 64));
  app.add_option("--angles", o.angles, "directions round the whole circle tried per wait")->check(CLI::Range(0, 1440));
  app.add_option("--focus-angles", o.focusAngles, "directions tried per wait round the line to each open target")
      ->check(CLI::Range(0, 1440));
  app.add_option("--focus-spread", o.focusSpread, "half width of that fan, in degrees")->check(CLI::Range(0.0f, 180.0f));
  app.add_option("--extra-waits", o.extraWaits, "waits tried after the first that strikes")->check(CLI::Range(0, 1000));
  app.add_option("--lengths", o.lengths, "drag lengths tried, as fractions (0..1] of the longest the launcher takes");
  app.add_option("--wait-step", o.waitStep, "frames between waits tried")->check(CLI::Range(1, 600));
  app.add_option("--max-wait", o.maxWait, "longest wait before a shot, in frames")->check(CLI::Range(0, 36000));
  app.add_option("--max-tries", o.maxTries, "give a level up after this many tries");
  app.add_option("--start-frame", o.startFrame, "earliest frame of the first press")->check(CLI::Range(1, 36000));
  app.add_option("--prelude", prelude, "replay whose events come first and are kept (closing a panel before the first shot)");
  bool alwaysRing = false;
  app.add_flag("--always-ring", alwaysRing, "try the ring round the circle at every wait, even one whose aimed fans strike");
  app.add_flag("--verbose", o.verbose, "report every expanded state on stderr");
  CLI11_PARSE(app, argc, argv);
  // The search's option is the opposite of the flag: without --always-ring the ring may be
  // skipped.
  o.skipRing = !alwaysRing;

  // CLI11 has no range check on this option above, so it is done here. Writing it as a negated
  // range also turns away NaN; 0 is refused and 1 accepted. Bad arguments exit with 2, failures of
  // the work itself with 1.
  for (float f : o.lengths)
    if (!(f > 0 && f <= 1)) {
      std::fprintf(stderr, "of_solve: --lengths: %g is not a fraction in (0, 1]\n", f);
      return 2;
    }
  // Appends to the levels named by hand, so one given both ways is solved twice. This has to come
  // before the test for an empty list.
  if (all)
    for (const std::string& l : campaignLevels(o.source.scenes)) levels.push_back(l);
  if (levels.empty()) {
    std::fprintf(stderr, "of_solve: name a --level or give --all\n");
    return 2;
  }
  {
    // Every name is checked before the first search, so a misspelt last level fails at once
    // instead of after the others have run.
    SceneErrors errors;
    BuildList list = BuildList::load(o.source.scenes, errors);
    for (const std::string& level : levels)
      if (!list.named(level)) {
        std::fprintf(stderr, "of_solve: %s/build.json: no scene named \"%s\"\n", o.source.scenes.c_str(), level.c_str());
        return 2;
      }
  }
  // Several levels would overwrite one another in the single file.
  if (!out.empty() && levels.size() != 1) {
    std::fprintf(stderr, "of_solve: --out takes one level; use --out-dir for several\n");
    return 2;
  }
  if (!outDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error code and by the folder being there.
    if (ec || !std::filesystem::is_directory(outDir)) {
      std::fprintf(stderr, "of_solve: --out-dir %s: cannot create the folder\n", outDir.c_str());
      return 1;
    }
  }
  if (!prelude.empty()) {
    int last = 0;
    if (!loadPrelude(prelude, o.prelude, last)) return 1;
    // With a prelude ending at frame 100 and --start-frame 30 the first press may come at 120; a
    // --start-frame of 200 stays 200.
    o.startFrame = std::max(o.startFrame, last + 20);  // the shots wait until what it opened has settled
  }

  std::vector<LevelReport> reports;
  double total = 0;
  long tries = 0, forked = 0;
  bool allSolved = true;
  for (const std::string& level : levels) {
    SearchOptions one = o;
    one.source.level = level;
    // --out wins over --out-dir. With neither the name is empty, and the level is solved and
    // reported without writing a replay.
    std::string file = !out.empty() ? out : !outDir.empty() ? outDir + "/" + level + ".json" : "";
    LevelReport r = solveOne(one, file);
    total += r.wallSeconds;
    tries += r.tries;
    forked += r.forked;
    allSolved = allSolved && r.solved;
    // CPU milliseconds per forked try: 3 s over 1500 forks gives 2 ms. Foreseen tries need no
    // process and are left out of the divisor, and a level without forks gives 0 instead of
    // dividing by zero.
    double perTry = r.forked > 0 ? (r.childUser + r.childSystem) * 1e3 / static_cast<double>(r.forked) : 0;
    if (r.solved && r.tBest >= 0)
      std::printf("%-8s solved  shots %2d/%-2d  t_best %7.3f s  tries %8ld (%ld forked)  wall %7.2f s  %.2f ms/forked try (%.0f%% kernel)%s\n",
                  r.level.c_str(), r.shots, r.targets, r.tBest, r.tries, r.forked, r.wallSeconds, perTry,
                  r.childUser + r.childSystem > 0 ? 100 * r.childSystem / (r.childUser + r.childSystem) : 0.0,
                  r.star == 0 ? "  (no star)" : "");
    else if (r.solved)
      std::printf("%-8s solved  shots %2d/%-2d  no clock         tries %8ld  wall %7.2f s\n", r.level.c_str(), r.shots,
                  r.targets, r.tries, r.wallSeconds);
    else
      std::printf("%-8s FAILED  %s  tries %8ld  wall %7.2f s\n", r.level.c_str(), r.why.c_str(), r.tries, r.wallSeconds);
    // Shows each level's line as soon as it is done, even through a pipe, and leaves no buffered
    // text for processes forked for the next level to inherit.
    std::fflush(stdout);
    reports.push_back(r);
  }
  std::printf("total    %zu level(s)  tries %ld (%ld forked)  wall %7.2f s  (--jobs %d, --seed %llu)\n", levels.size(), tries,
              forked, total, o.jobs,
              static_cast<unsigned long long>(o.source.seed));
  // Written even when some levels failed; their entries carry the reason under "why".
  if (!report.empty()) {
    nlohmann::json doc = {{"seed", o.source.seed}, {"jobs", o.jobs}, {"total_wall_s", std::round(total * 1000) / 1000}};
    doc["levels"] = nlohmann::json::array();
    for (const LevelReport& r : reports) doc["levels"].push_back(toJson(r));
    std::ofstream f(report);
    f << doc.dump(1) << "\n";
    if (!f) {
      std::fprintf(stderr, "of_solve: cannot write %s\n", report.c_str());
      return 1;
    }
  }
  // One unsolved level is enough for a failing exit code, though the remaining levels are still
  // tried and reported.
  return allSolved ? 0 : 1;
}
