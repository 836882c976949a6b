#pragma once
// Whole-file reads and crash-safe writes for the kept-piece files.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace spindle::FileIO {

// Writes `bytes` to `fullPath`, creating the folders on the way. The bytes go
// to a temporary file beside it that is flushed to disk and then renamed over
// the target, so a crash leaves either the old file or the new one, never half
// of one. False (target untouched) on any failure.
bool WriteAtomically(const std::string& fullPath, std::string_view bytes);
// Flushes a folder's entries to disk, so a rename into it is durable.
void SyncFolder(const std::filesystem::path& folder);
// The whole file, or nullopt when it is missing, unreadable, not a regular
// file or larger than `maxBytes`.
std::optional<std::string> ReadAll(const std::string& fullPath, size_t maxBytes);

}  // namespace spindle::FileIO
