#pragma once
// Reading JSON data files without surprises: a file is read only when it is a regular file
// of bounded size (a FIFO or a device would block or never end), and a parse failure of any
// kind (bad syntax, a number too large for a double, ...) comes back as a message naming the
// line, column and JSON pointer where it happened, never as an exception.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace of {

inline constexpr size_t kMaxDataFileBytes = 16u << 20;  // scenes, prefabs, controllers, inputs
inline constexpr size_t kMaxStoreFileBytes = 1u << 20;  // the saved progress

// Reads a regular file of at most maxBytes. Returns "" on success, else why not
// ("is not a regular file (a FIFO)", "is larger than 1 MiB", "cannot be opened: ...").
std::string readDataFile(const std::filesystem::path& path, size_t maxBytes, std::string& text);

// What kind of thing a path is when it exists but is not a regular file ("a FIFO",
// "a character device", ...), following symlinks; "" for a regular file or nothing at all.
std::string oddFileKind(const std::filesystem::path& path);

// Parses text. Returns "" on success, else "line L, column C (at /json/pointer): what".
std::string parseJsonText(const std::string& text, nlohmann::json& out, bool allowComments = true);

// An integer value that fits in signed 32 bits; nothing for any other value (floats,
// numbers beyond 32 bits in either direction, non-numbers).
std::optional<int32_t> jsonInt32(const nlohmann::json& j);

// "1 MiB", "16 MiB".
std::string describeBytes(size_t bytes);

// A key as one step of a JSON pointer ('~' and '/' escaped).
std::string pointerStep(const std::string& key);

}  // namespace of
