// Game paths ("Data\02-001\A-001.Zn", Big5 bytes, Windows case) resolved to files under the
// working directory: case-insensitively, with Big5 names stored either as Big5 bytes or as
// UTF-8. Paths that would leave the working directory are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datapath {

// Splits on '\' and '/' outside Big5 characters (a Big5 trail byte may be 0x5C). Returns
// nothing for a path that is absolute, names a drive, or has an empty, "." or ".." component.
std::optional<std::vector<std::string>> splitComponents(std::string_view gamePath);

// The file-system path of an existing file or folder, or nothing.
std::optional<std::string> resolve(std::string_view gamePath);

// The file-system path to write a file at: its folder must exist; an existing file of that name
// (in any case or encoding) is reused, otherwise the name is given in UTF-8.
std::optional<std::string> resolveForWrite(std::string_view gamePath);

// The bytes of an existing regular file named by a game path: the whole file, or its first
// maxBytes. Nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> readFile(std::string_view gamePath,
                                             size_t maxBytes = SIZE_MAX);

// Forgets the cached folder listings (after files were created or removed behind our back).
void clearCache();

}  // namespace datapath
