#include "platform/core/store_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"

namespace of {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFileName = "store.json";

// A value as the report shows it: short, on one line.
std::string shown(const json& v) {
  std::string s = v.dump(-1, ' ', true, json::error_handler_t::replace);
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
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
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::string serialiseStore(const Store& store) {
  json values = json::object();
  for (auto& [k, v] : store.sorted()) values[k] = v;
  json doc = {{"format", 1}, {"values", values}};
  return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

StoreText parseStoreText(const std::string& text) {
  StoreText out;
  json doc;
  if (std::string err = parseJsonText(text, doc, /*allowComments=*/false); !err.empty()) {
    out.fatal = "is not valid JSON (" + err + ")";
    return out;
  }
  const char* shape = "expected {\"format\": 1, \"values\": {key: whole number, ...}}";
  if (!doc.is_object()) {
    out.fatal = std::string(":/: ") + shape + ", got " + doc.type_name();
    return out;
  }
  auto format = doc.find("format");
  if (format == doc.end() || jsonInt32(*format) != 1) {
    out.fatal = ":/format: expected 1, got " + (format == doc.end() ? std::string("nothing") : shown(*format));
    return out;
  }
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) {
    out.fatal = ":/values: expected an object of keys and whole numbers, got " +
                (values == doc.end() ? std::string("nothing") : std::string(values->type_name()));
    return out;
  }
  for (auto& [k, v] : values->items()) {
    if (std::optional<int32_t> n = jsonInt32(v)) {
      out.values.set(k, *n);
      continue;
    }
    std::string why = v.is_number() ? "expected a whole number from -2147483648 to 2147483647" : "expected a whole number";
    out.dropped.push_back({k, "/values/" + pointerStep(k), shown(v), why});
  }
  return out;
}

StoreFile::StoreFile(fs::path dir, Log& log)
    : dir_(std::move(dir)),
      file_(dir_ / kFileName),
      backup_(dir_ / (std::string(kFileName) + ".bak")),
      temp_(dir_ / (std::string(kFileName) + ".tmp")),
      log_(log) {}

// "file is not valid JSON", "file:/format: expected 1, ...".
static std::string about(const fs::path& file, const std::string& why) {
  return file.string() + (why.rfind(':', 0) == 0 ? "" : " ") + why;
}

void StoreFile::setAside(const std::string& why) {
  // A name that never collides; the file is moved, never copied or deleted, so nothing of it is lost.
  auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  fs::path aside = dir_ / (std::string(kFileName) + ".damaged-" + std::to_string(stamp));
  std::error_code ec;
  fs::rename(file_, aside, ec);
  if (ec)
    log_.error("store: " + about(file_, why) + "; it could not be kept aside (" + ec.message() + ")");
  else
    log_.error("store: " + about(file_, why) + "; kept it as " + aside.string());
}

void StoreFile::loadBackup(Store& store, bool afterTrouble) {
  // A backup without a main file is also the trace of a write cut short: the next flush finishes it.
  everWritten_ = false;
  std::error_code ec;
  if (!fs::exists(backup_, ec)) {
    if (afterTrouble) log_.error("store: no earlier copy to fall back on; starting empty");
    return;
  }
  std::string text;
  std::string err = readDataFile(backup_, kMaxStoreFileBytes, text);
  StoreText parsed;
  if (err.empty()) {
    parsed = parseStoreText(text);
    err = parsed.fatal;
  }
  if (!err.empty()) {
    log_.error("store: backup " + about(backup_, err) + "; starting empty");
    return;
  }
  for (auto& d : parsed.dropped)
    log_.error("store: backup " + backup_.string() + ":" + d.pointer + ": " + d.why + ", got " + d.value +
               "; key \"" + d.key + "\" dropped");
  for (auto& [k, v] : parsed.values.sorted()) store.set(k, v);
  if (afterTrouble) log_.error("store: starting from the last good copy " + backup_.string());
}

bool StoreFile::load(Store& store) {
  std::error_code ec;
  if (std::string odd = oddFileKind(file_); !odd.empty()) {
    log_.error("store: " + file_.string() + " is " + odd + ", not a regular file; it is left as it is and " +
               "progress cannot be saved while it is there");
    loadBackup(store, true);
    return false;
  }
  if (!fs::exists(file_, ec)) {
    loadBackup(store, false);
    return true;
  }
  std::string text;
  if (std::string err = readDataFile(file_, kMaxStoreFileBytes, text); !err.empty()) {
    setAside(err);
    loadBackup(store, true);
    return false;
  }
  StoreText parsed = parseStoreText(text);
  if (!parsed.fatal.empty()) {
    setAside(parsed.fatal);
    loadBackup(store, true);
    return false;
  }
  for (auto& [k, v] : parsed.values.sorted()) store.set(k, v);
  if (parsed.dropped.empty()) {
    writtenVersion_ = store.version();
    everWritten_ = true;
    return true;
  }
  // Salvage: every good key stays; a bad one is taken from the last good copy when it is sound there.
  Store backup;
  std::string btext;
  if (fs::exists(backup_, ec) && readDataFile(backup_, kMaxStoreFileBytes, btext).empty()) {
    StoreText b = parseStoreText(btext);
    if (b.fatal.empty()) backup = std::move(b.values);
  }
  for (auto& d : parsed.dropped) {
    std::string line = "store: " + file_.string() + ":" + d.pointer + ": " + d.why + ", got " + d.value;
    if (backup.has(d.key)) {
      store.set(d.key, backup.get(d.key));
      line += "; took \"" + d.key + "\" = " + std::to_string(backup.get(d.key)) + " from the last good copy";
    } else {
      line += "; key \"" + d.key + "\" dropped";
    }
    log_.error(line);
  }
  setAside("had " + std::to_string(parsed.dropped.size()) + " bad value(s), the other " +
           std::to_string(parsed.values.size()) + " key(s) were loaded");
  everWritten_ = false;  // the main file is gone aside: the next flush writes the salvaged store
  return false;
}

std::string StoreFile::write(const Store& store) {
  // Never write through or over something that is not a regular file: a FIFO would block,
  // a device would swallow or garble the progress, and replacing it would delete it.
  for (const fs::path* p : {&file_, &backup_, &temp_})
    if (std::string odd = oddFileKind(*p); !odd.empty())
      return p->string() + " is " + odd + ", not a regular file; remove it to let the game save";
  std::error_code ec;
  fs::create_directories(dir_, ec);
  std::string data = serialiseStore(store);
  ::unlink(temp_.c_str());  // a stale temp file or link from a write cut short
  int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return errnoText(("cannot create " + temp_.string()).c_str());
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  std::string why = ok ? "" : errnoText(("cannot write " + temp_.string()).c_str());
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = errnoText(("cannot write " + temp_.string()).c_str());
  }
  if (!ok) {
    ::unlink(temp_.c_str());
    return why;
  }
  // The current file becomes the last good copy; a crash between the two renames leaves
  // the backup, which load() falls back on.
  if (fs::exists(file_, ec) && ::rename(file_.c_str(), backup_.c_str()) != 0) {
    why = errnoText(("cannot keep " + file_.string() + " as the backup").c_str());
    ::unlink(temp_.c_str());
    return why;
  }
  if (::rename(temp_.c_str(), file_.c_str()) != 0) return errnoText(("cannot rename into " + file_.string()).c_str());
  syncDir(dir_);
  return "";
}

bool StoreFile::diskHolds(const Store& store) const {
  std::string text;
  return readDataFile(file_, kMaxStoreFileBytes, text).empty() && text == serialiseStore(store);
}

bool StoreFile::flush(const Store& store) {
  if (everWritten_ && store.version() == writtenVersion_ && diskHolds(store)) {
    saved_ = true;
    return true;
  }
  std::string why = write(store);
  if (why.empty()) {
    if (failing_) log_.write("store: writing " + file_.string() + " works again");
    failing_ = false;
    failure_.clear();
    saved_ = true;
    writtenVersion_ = store.version();
    everWritten_ = true;
    ++writes_;
    return true;
  }
  if (!failing_) log_.error("store: cannot save the progress: " + why + "; will retry");
  failing_ = true;
  failure_ = why;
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
