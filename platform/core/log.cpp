/*
 * Captures lines up to a limit and, with echo on, prints them to standard output or, for errors,
 * standard error.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace of {

void Log::keep(const std::string& line) {
  // At a limit of 100000 the oldest 50000 go together.
  if (lines_.size() >= limit_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(limit_ / 2));
  lines_.push_back(line);
}

void Log::write(const std::string& line) {
  keep(line);
  if (echo_) std::printf("%s\n", line.c_str());
}

void Log::error(const std::string& line) {
  keep(line);
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
}

size_t Log::count(const std::string& line) const { return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line)); }

}  // namespace of
