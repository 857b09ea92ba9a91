// The build list loader, reading the fuzzed bytes as scenes/build.json of a scratch folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/build_list.h"

namespace {
// Made on the first call and reused for later inputs. mkdtemp writes the unique name over the X's,
// which is why the template is a writable array.
const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    char tmpl[] = "/tmp/of-fuzz-build-XXXXXX";
    return std::filesystem::path(mkdtemp(tmpl));
  }();
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    // The inner block ends the stream's life, so the bytes are flushed before load reads them;
    // trunc drops the tail of a longer earlier input.
    std::ofstream out(scratch() / "build.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  of::SceneErrors errors;
  of::BuildList list = of::BuildList::load(scratch(), errors);
  for (auto& e : list.entries) (void)list.pathOf(e);
  for (auto& e : errors) (void)e.text();
  return 0;
}
