// The store file's parser: any bytes give a store or a reason, never a crash; what it
// keeps survives a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/store_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  of::StoreText first = of::parseStoreText(text);
  if (!first.fatal.empty()) return 0;
  of::StoreText again = of::parseStoreText(of::serialiseStore(first.values));
  if (!again.fatal.empty() || !again.dropped.empty() || again.values.sorted() != first.values.sorted()) std::abort();
  return 0;
}
