#pragma once
// Durability of the store: one JSON file in the data folder, replaced atomically.
// Write: temp file, fsync, keep the old file as the backup, rename, fsync the folder.
// Read: only a regular file of at most 1 MiB. A file that is not JSON or not a store file
// is kept aside under a new name and the backup (the last good copy) is used instead; a file
// that is sound but for some values keeps every good key, drops the bad ones (each reported,
// taken from the backup where it holds them) and is still kept aside as it was. Something
// that is not a regular file (a FIFO, a device) is never read, moved or written through:
// it is reported and the store is not saved while it is there.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/store.h"

namespace of {

// A store file's text, parsed. fatal: the whole file is unusable (why); otherwise values
// holds every well-formed key and dropped one line per bad key.
struct StoreText {
  struct Dropped {
    std::string key, pointer, value, why;
  };
  std::string fatal;
  Store values;
  std::vector<Dropped> dropped;
};
StoreText parseStoreText(const std::string& text);
// The file's text for a store (what parseStoreText reads back unchanged).
std::string serialiseStore(const Store& store);

class StoreFile {
 public:
  StoreFile(std::filesystem::path dir, Log& log);
  const std::filesystem::path& file() const { return file_; }
  const std::filesystem::path& dir() const { return dir_; }

  // Fills the store from disk. Returns false when anything had to be set aside or dropped.
  bool load(Store& store);
  // Makes the file hold the store now: writes when the store changed since the last good
  // write, or when the file on disk is missing or holds something else (removed or edited
  // behind the game's back). Returns true when the file is current.
  bool flush(const Store& store);
  // Writes when changed and at least minInterval seconds of real time passed since the last try.
  void flushIfDue(const Store& store, double nowSeconds, double minInterval = 0.25);
  bool writeFailing() const { return failing_; }
  // Successful writes so far; a caller that must carry each write further (the browser copies the
  // folder into IndexedDB) watches it move.
  uint64_t writes() const { return writes_; }
  // Why the last write failed ("" when it did not).
  const std::string& failure() const { return failure_; }
  // True once a write of this run succeeded or the file was found current.
  bool savedThisRun() const { return saved_; }

 private:
  std::string write(const Store& store);
  bool diskHolds(const Store& store) const;
  void setAside(const std::string& why);
  void loadBackup(Store& store, bool afterTrouble);
  std::filesystem::path dir_, file_, backup_, temp_;
  Log& log_;
  uint64_t writtenVersion_ = 0;
  uint64_t writes_ = 0;
  bool everWritten_ = false;
  bool failing_ = false;
  bool saved_ = false;
  std::string failure_;
  double lastTry_ = -1e9;
};

// The per-user folder used when no --data-dir is given: the same folder as SDL's pref path on Linux.
std::filesystem::path defaultDataDir();

}  // namespace of
