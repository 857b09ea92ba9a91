#include "platform/core/json_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/scene_builder.h"

namespace of {
namespace {

using nlohmann::json;

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Builds the document through nlohmann's own DOM builder while keeping the JSON pointer of
// the value being read, so a failure can say where it happened.
class PointerTrackingSax {
 public:
  explicit PointerTrackingSax(json& out) : dom_(out, /*allow_exceptions=*/false) {}
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  bool null() { return value() && dom_.null(); }
  bool boolean(bool v) { return value() && dom_.boolean(v); }
  bool number_integer(number_integer_t v) { return value() && dom_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) { return value() && dom_.number_float(v, s); }
  bool string(string_t& v) { return value() && dom_.string(v); }
  bool binary(binary_t& v) { return value() && dom_.binary(v); }
  bool start_object(std::size_t n) {
    value();
    frames_.push_back({false, -1, {}});
    return dom_.start_object(n);
  }
  bool key(string_t& k) {
    frames_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() {
    frames_.pop_back();
    return dom_.end_object();
  }
  bool start_array(std::size_t n) {
    value();
    frames_.push_back({true, -1, {}});
    return dom_.start_array(n);
  }
  bool end_array() {
    frames_.pop_back();
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    failed_ = true;
    position_ = position;  // just past the offending character
    // The value being read when it failed is the next element of the innermost list.
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
    std::string what = ex.what();
    auto cut = what.find("] ");
    what_ = cut == std::string::npos ? what : what.substr(cut + 2);
    // The parser's own "parse error at line 1, column 3: " repeats what the caller prints.
    if (auto colon = what_.find(": "); what_.rfind("parse error", 0) == 0 && colon != std::string::npos)
      what_ = what_.substr(colon + 2);
    return false;
  }

  bool failed() const { return failed_; }
  size_t position() const { return position_; }
  const std::string& what() const { return what_; }
  std::string pointer() const {
    std::string p;
    for (auto& f : frames_) {
      if (f.isArray) {
        if (f.index >= 0) p.append(1, '/').append(std::to_string(f.index));
      } else if (!f.key.empty() || f.index >= 0) {
        p.append(1, '/').append(pointerStep(f.key));
      }
    }
    return p;
  }

 private:
  struct Frame {
    bool isArray;
    long index;  // arrays: the element being read; objects: >= 0 once a key was read
    std::string key;
  };
  // A new value starts: in an array it is the next element.
  bool value() {
    if (!frames_.empty()) {
      if (frames_.back().isArray) ++frames_.back().index;
      else frames_.back().index = 0;
    }
    return true;
  }
  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::vector<Frame> frames_;
  bool failed_ = false;
  size_t position_ = 0;
  std::string what_;
};

}  // namespace

std::string pointerStep(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string describeBytes(size_t bytes) {
  if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

std::string oddFileKind(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "";  // absent (or a dangling link): nothing odd to keep
  return S_ISREG(st.st_mode) ? "" : kindOf(st.st_mode);
}

std::string readDataFile(const std::filesystem::path& path, size_t maxBytes, std::string& text) {
  // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::string("cannot be opened: ") + std::strerror(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return "is " + kindOf(st.st_mode) + ", not a regular file";
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return "is larger than " + describeBytes(maxBytes) + " (" + std::to_string(st.st_size) + " bytes)";
  }
  text.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      return std::string("cannot be read: ") + std::strerror(err);
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > maxBytes) {  // grew while we read it
      ::close(fd);
      return "is larger than " + describeBytes(maxBytes);
    }
  }
  ::close(fd);
  return "";
}

std::string parseJsonText(const std::string& text, json& out, bool allowComments) {
  out = json();
  PointerTrackingSax sax(out);
  bool ok = false;
  try {
    ok = json::sax_parse(text, &sax, json::input_format_t::json, /*strict=*/true, allowComments);
  } catch (const json::exception& e) {  // the DOM builder reports nothing by exception, but be sure
    out = json();
    return std::string("line 1, column 1: ") + e.what();
  }
  if (ok && !sax.failed()) return "";
  out = json();
  size_t at = sax.position() > 0 ? sax.position() - 1 : 0;
  // A number is shown where it starts (it fails only once read to its end).
  auto inNumber = [&](size_t i) { return i < text.size() && std::strchr("0123456789+-.eE", text[i]) && text[i] != '\0'; };
  if (inNumber(at))
    while (at > 0 && inNumber(at - 1)) --at;
  std::string where = lineAndColumn(text, at);
  std::string ptr = sax.pointer();
  if (!ptr.empty()) where += " (at " + ptr + ")";
  return where + ": " + sax.what();
}

std::optional<int32_t> jsonInt32(const json& j) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) return std::nullopt;
    return static_cast<int32_t>(u);
  }
  if (j.is_number_integer()) {
    auto n = j.get<int64_t>();
    if (n < lo || n > hi) return std::nullopt;
    return static_cast<int32_t>(n);
  }
  return std::nullopt;
}

}  // namespace of
