#include "platform/sdl/font_finder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace of::sdl {
namespace {

bool readable(const std::string& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

#ifndef __EMSCRIPTEN__
std::string askFontconfig(bool bold) {
  const char* cmd = bold ? "fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null"
                         : "fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null";
  FILE* p = popen(cmd, "r");
  if (!p) return "";
  char buf[1024];
  std::string out;
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}
#else
// A page starts no programs (popen only fails, after a trip through the runtime's JavaScript):
// the web build packs the fonts at the usual install place below.
std::string askFontconfig(bool) { return ""; }
#endif

}  // namespace

std::string findFont(bool bold) {
  if (const char* env = std::getenv(bold ? "OF_FONT_BOLD" : "OF_FONT"); env && readable(env)) return env;
  if (bold) {
    if (const char* env = std::getenv("OF_FONT"); env && readable(env)) return env;
  }
  std::string fc = askFontconfig(bold);
  // fontconfig answers with its best substitute; only a DejaVu file is what the UI was laid out for.
  if (readable(fc) && fc.find("DejaVu") != std::string::npos) return fc;
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/share/fonts/TTF/",
                          "/usr/local/share/fonts/", "/usr/share/fonts/truetype/"}) {
    std::string p = std::string(dir) + file;
    if (readable(p)) return p;
  }
  return readable(fc) ? fc : "";
}

}  // namespace of::sdl
