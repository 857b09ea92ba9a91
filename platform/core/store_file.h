#pragma once
// Durability of the store: one JSON file in the data folder, replaced atomically.
// Write: temp file, fsync, keep the old file as the backup, rename, fsync the folder.
// Read: the file; if it is unreadable it is kept aside under a new name and the backup
// (the last good copy) is used instead; with neither, the game starts empty.
#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/core/store.h"

namespace of {

class StoreFile {
 public:
  StoreFile(std::filesystem::path dir, Log& log);
  const std::filesystem::path& file() const { return file_; }
  const std::filesystem::path& dir() const { return dir_; }

  // Fills the store from disk. Returns false when a damaged file had to be set aside.
  bool load(Store& store);
  // Writes now if the store changed since the last good write. Returns true when the file is current.
  bool flush(const Store& store);
  // Writes when changed and at least minInterval seconds of real time passed since the last try.
  void flushIfDue(const Store& store, double nowSeconds, double minInterval = 0.25);
  bool writeFailing() const { return failing_; }
  // Successful writes so far; a caller that must carry each write further (the browser copies the
  // folder into IndexedDB) watches it move.
  uint64_t writes() const { return writes_; }

 private:
  bool write(const Store& store);
  std::filesystem::path dir_, file_, backup_, temp_;
  Log& log_;
  uint64_t writtenVersion_ = 0;
  uint64_t writes_ = 0;
  bool everWritten_ = false;
  bool failing_ = false;
  double lastTry_ = -1e9;
};

// The per-user folder used when no --data-dir is given: the same folder as SDL's pref path on Linux.
std::filesystem::path defaultDataDir();

}  // namespace of
