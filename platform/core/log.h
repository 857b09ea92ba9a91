#pragma once
// The game's text log: lines go to standard output and to a capture that tests read.
#include <string>
#include <vector>

namespace of {

class Log {
 public:
  void write(const std::string& line);
  void error(const std::string& line);  // to standard error as well as the capture
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  void setEcho(bool echo) { echo_ = echo; }
  // Keeps the capture from growing without bound in long runs ("GAME OVER" every frame).
  void setCaptureLimit(size_t n) { limit_ = n; }
  size_t count(const std::string& line) const;

 private:
  void keep(const std::string& line);
  std::vector<std::string> lines_;
  bool echo_ = true;
  size_t limit_ = 100000;
};

}  // namespace of
