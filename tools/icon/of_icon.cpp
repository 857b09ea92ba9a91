// of_icon: draws the game's icon with the game's own painter. A .png file gets --size pixels
// square; a .svg file gets the same geometry as vector art (viewBox of --size, 512 by default).
//   of_icon --size 192 --out icon-192.png
//   of_icon --out orbitfling.svg
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/icon/icon_art.h"
#include "tools/icon/svg_layers.h"

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

int fail(const std::string& why) {
  std::fprintf(stderr, "of_icon: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  std::string out;
  CLI::App app{"Draws the Orbit Fling icon as PNG (any size) or SVG."};
  app.add_option("--size", size, "width and height in pixels (PNG: required; SVG: the viewBox, default 512)")
      ->check(CLI::Range(1, 4096));
  app.add_option("--out", out, "the file to write; .png or .svg chooses the format")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }

  if (endsWith(out, ".svg")) {
    if (size == 0) size = 512;
    std::ofstream f(out, std::ios::binary);
    f << of::icon::layersToSvg(of::icon::iconLayers(static_cast<float>(size)), size);
    f.close();
    if (!f) return fail("cannot write " + out);
    return 0;
  }
  if (!endsWith(out, ".png")) return fail("--out " + out + ": the name must end in .png or .svg");
  if (size == 0) return fail("--size is needed for a PNG (for example --size 192)");
  std::string err = of::sdl::writeLayersPng(of::icon::iconLayers(static_cast<float>(size)), size, size, out);
  if (!err.empty()) return fail(err);
  return 0;
}
