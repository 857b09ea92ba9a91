#include "app/man_page.h"

#include <CLI/CLI.hpp>

namespace of {
namespace {

// Text as roff reads it: backslashes and hyphens escaped, no line starting with a control character.
std::string roff(const std::string& text) {
  std::string out;
  bool lineStart = true;
  for (char c : text) {
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
    lineStart = c == '\n';
  }
  return out;
}

std::string optionEntry(const CLI::Option& opt) {
  std::string names;
  for (const std::string& s : opt.get_snames()) names += (names.empty() ? "" : ", ") + std::string("\\fB\\-") + roff(s) + "\\fR";
  for (const std::string& l : opt.get_lnames()) names += (names.empty() ? "" : ", ") + std::string("\\fB\\-\\-") + roff(l) + "\\fR";
  std::string entry = ".TP\n" + names;
  if (opt.get_type_size() != 0 && !opt.get_type_name().empty()) entry += " \\fI" + roff(opt.get_type_name()) + "\\fR";
  return entry + "\n" + roff(opt.get_description()) + "\n";
}

}  // namespace

std::string manPage(const CLI::App& app, const std::string& version, const std::string& date) {
  std::string page;
  page += ".\\\" Written by orbitfling --man from its option table; do not edit.\n";
  page += ".TH ORBITFLING 6 \"" + date + "\" \"orbitfling " + roff(version) + "\" \"Games\"\n";
  page += ".SH NAME\norbitfling \\- fling a planet at target planets riding orbits round a sun\n";
  page += ".SH SYNOPSIS\n.B orbitfling\n[\\fIOPTIONS\\fR]\n";
  page += ".SH DESCRIPTION\n" + roff(app.get_description()) + "\n.PP\n" +
          roff("A one-finger 2D arcade game: press, drag and release to fling a small planet across a solar system "
               "at the targets; hazards and the screen walls end the attempt. Four galaxies of levels with time "
               "stars, an endless mode, a tutorial and a training level. Progress is saved between runs.") +
          "\n.PP\n" +
          roff("Without options the game opens its window (540 x 960, resizable). With --headless it runs without a "
               "window at a fixed 1/60 s per frame, for scripted input, screenshots and checks.") +
          "\n";
  page += ".SH OPTIONS\n";
  for (const CLI::Option* opt : app.get_options())
    if (!opt->get_group().empty()) page += optionEntry(*opt);
  page += ".SH FILES\n";
  page += ".TP\n.I ../share/orbitfling/scenes\n" +
          roff("The scenes, prefabs, animations and replays, found from the program's own folder "
               "(for /usr/bin/orbitfling: /usr/share/orbitfling/scenes).") +
          "\n";
  page += ".TP\n.I ~/.local/share/OrbitFling/orbitfling/store.json\n" +
          roff("The saved progress (SDL's preference folder; $XDG_DATA_HOME moves it). --data-dir chooses another "
               "folder.") +
          "\n";
  page += ".SH ENVIRONMENT\n";
  page += ".TP\n.B ORBITFLING_SCENES\n" + roff("The scenes folder, instead of the installed one (--scenes wins over it).") + "\n";
  page += ".TP\n.BR OF_FONT \", \" OF_FONT_BOLD\n" +
          roff("The font files of the UI text, instead of DejaVu Sans found through fontconfig.") + "\n";
  page += ".TP\n.BR SDL_VIDEODRIVER \", \" SDL_AUDIODRIVER\n" +
          roff("SDL's drivers; \"dummy\" runs without a display or sound card.") + "\n";
  return page;
}

}  // namespace of
