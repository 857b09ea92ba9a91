#include "platform/core/store_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace of {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "store.json";

std::string serialise(const Store& store) {
  nlohmann::json values = nlohmann::json::object();
  for (auto& [k, v] : store.sorted()) values[k] = v;
  nlohmann::json doc = {{"format", 1}, {"values", values}};
  return doc.dump(1) + "\n";
}

// Parses a store file; returns an error message, empty on success.
std::string parseInto(const fs::path& path, Store& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot be opened";
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(ss.str());
  } catch (const nlohmann::json::parse_error& e) {
    return std::string("is not valid JSON (") + e.what() + ")";
  }
  if (!doc.is_object() || doc.value("format", 0) != 1 || !doc.contains("values") || !doc["values"].is_object())
    return "is not a store file of format 1";
  Store loaded;
  for (auto& [k, v] : doc["values"].items()) {
    if (!v.is_number_integer()) return "holds a value that is not an integer under \"" + k + "\"";
    auto n = v.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
      return "holds a value outside 32 bits under \"" + k + "\"";
    loaded.set(k, static_cast<int32_t>(n));
  }
  for (auto& [k, v] : loaded.sorted()) out.set(k, v);
  return {};
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void syncDir(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

StoreFile::StoreFile(fs::path dir, Log& log)
    : dir_(std::move(dir)),
      file_(dir_ / kFileName),
      backup_(dir_ / (std::string(kFileName) + ".bak")),
      temp_(dir_ / (std::string(kFileName) + ".tmp")),
      log_(log) {}

bool StoreFile::load(Store& store) {
  std::error_code ec;
  bool clean = true;
  if (fs::exists(file_, ec)) {
    std::string err = parseInto(file_, store);
    if (err.empty()) {
      writtenVersion_ = store.version();
      everWritten_ = true;
      return true;
    }
    // Keep the damaged file for recovery under a name that never collides.
    auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    fs::path aside = dir_ / (std::string(kFileName) + ".damaged-" + std::to_string(stamp));
    fs::rename(file_, aside, ec);
    log_.error("store: " + file_.string() + " " + err + "; kept it as " + aside.string());
    clean = false;
  }
  if (fs::exists(backup_, ec)) {
    std::string err = parseInto(backup_, store);
    if (err.empty()) {
      if (!clean) log_.error("store: starting from the last good copy " + backup_.string());
      // A backup without a main file is the trace of a write cut short: finish it next flush.
      everWritten_ = false;
      return clean;
    }
    log_.error("store: backup " + backup_.string() + " " + err + "; starting empty");
  } else if (!clean) {
    log_.error("store: no earlier copy to fall back on; starting empty");
  }
  return clean;
}

bool StoreFile::write(const Store& store) {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  std::string data = serialise(store);
  int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp_.c_str());
    return false;
  }
  // The current file becomes the last good copy; a crash between the two renames leaves
  // the backup, which load() falls back on.
  if (fs::exists(file_, ec) && ::rename(file_.c_str(), backup_.c_str()) != 0) {
    ::unlink(temp_.c_str());
    return false;
  }
  if (::rename(temp_.c_str(), file_.c_str()) != 0) return false;
  syncDir(dir_);
  return true;
}

bool StoreFile::flush(const Store& store) {
  if (everWritten_ && store.version() == writtenVersion_) return true;
  if (write(store)) {
    if (failing_) log_.write("store: writing " + file_.string() + " works again");
    failing_ = false;
    writtenVersion_ = store.version();
    everWritten_ = true;
    ++writes_;
    return true;
  }
  if (!failing_) log_.error("store: cannot write " + file_.string() + ": " + std::strerror(errno) + "; will retry");
  failing_ = true;
  return false;
}

void StoreFile::flushIfDue(const Store& store, double now, double minInterval) {
  if (everWritten_ && store.version() == writtenVersion_) return;
  if (now - lastTry_ < minInterval) return;
  lastTry_ = now;
  flush(store);
}

fs::path defaultDataDir() {
  // The folder SDL's pref path names on Linux for this game, so headless runs and the window
  // share one store.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "OrbitFling/orbitfling";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/OrbitFling/orbitfling";
  return fs::path(".orbitfling");
}

}  // namespace of
