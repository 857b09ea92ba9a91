#pragma once
// The persistent store: signed 32-bit integers under string keys, kept in memory.
// Components read and write it every frame, so both cost one hash lookup; writing the
// file is the job of StoreFile, which only runs when something really changed.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace of {

class Store {
 public:
  int32_t get(std::string_view key, int32_t fallback = 0) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  void set(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      values_.emplace(std::string(key), value);
      ++version_;
    } else if (it->second != value) {
      it->second = value;
      ++version_;
    }
  }
  void erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
      values_.erase(it);
      ++version_;
    }
  }
  void clear() {
    values_.clear();
    ++version_;
  }
  // Bumped by every change; the file writer compares it with what it last wrote.
  uint64_t version() const { return version_; }
  std::map<std::string, int32_t> sorted() const { return {values_.begin(), values_.end()}; }
  size_t size() const { return values_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int32_t, Hash, std::equal_to<>> values_;
  uint64_t version_ = 0;
};

}  // namespace of
