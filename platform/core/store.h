#pragma once
// The persistent store: signed 32-bit integers under string keys, kept in memory.
// Components read and write it every frame, so both cost one hash lookup; writing the
// file is the job of StoreFile, which only runs when something really changed. A key the
// code spells as a constant can be hashed once (Store::Key), so a frame's write of an
// unchanged value is a bucket lookup and a compare.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace of {

// FNV-1a, so a constant key's hash can be worked out at compile time.
constexpr size_t storeKeyHash(std::string_view s) {
  uint64_t h = 14695981039346656037ull;
  for (char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return static_cast<size_t>(h);
}

class Store {
 public:
  // A key with its hash worked out beforehand.
  struct Key {
    std::string_view text;
    size_t hash;
    constexpr explicit Key(std::string_view t) : text(t), hash(storeKeyHash(t)) {}
    friend bool operator==(const Key& k, const std::string& s) { return k.text == s; }
    friend bool operator==(const std::string& s, const Key& k) { return k.text == s; }
  };

  int32_t get(const Key& key, int32_t fallback = 0) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  void set(const Key& key, int32_t value) { setAt(values_.find(key), key.text, value); }
  int32_t get(std::string_view key, int32_t fallback = 0) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  void set(std::string_view key, int32_t value) { setAt(values_.find(key), key, value); }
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
    size_t operator()(std::string_view s) const { return storeKeyHash(s); }
    size_t operator()(const Key& k) const { return k.hash; }
  };
  using Map = std::unordered_map<std::string, int32_t, Hash, std::equal_to<>>;

  void setAt(Map::iterator it, std::string_view key, int32_t value) {
    if (it == values_.end()) {
      values_.emplace(std::string(key), value);
      ++version_;
    } else if (it->second != value) {
      it->second = value;
      ++version_;
    }
  }

  Map values_;
  uint64_t version_ = 0;
};

}  // namespace of
