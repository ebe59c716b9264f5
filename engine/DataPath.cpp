/*
 * Turns a game path into real files by walking it one component at a time from "." and comparing
 * each with the entries of the folder, since the name's case and encoding on disk may differ.
 * Folder listings are kept in one shared map without a lock, so calls from several threads must
 * not overlap. Readers try the resulting candidates in order until one is accepted;
 * resolveForWrite picks a single path and drops the listing of its folder, so the next lookup sees
 * the new file.
 */
#include "engine/DataPath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <unordered_map>

#include "engine/Big5.h"
#include "platform/RegularFile.h"

namespace datapath {

namespace {

// Keys are folder paths as candidatesOf builds them, such as "." or "./Data"; an erase under
// another spelling would leave the old listing in place.
std::unordered_map<std::string, std::vector<std::string>>& cache() {
  static std::unordered_map<std::string, std::vector<std::string>> c;
  return c;
}

// The reference stays good while other folders are added, but not once this entry is erased or the
// map cleared. A folder that cannot be opened is stored as an empty list.
const std::vector<std::string>& listing(const std::string& dir) {
  auto& c = cache();
  auto it = c.find(dir);
  if (it != c.end()) return it->second;
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  return c.emplace(dir, std::move(names)).first->second;
}

std::string lowerAscii(std::string s) {
  for (char& ch : s) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return s;
}

// Case folding only where no Big5 character is involved: a raw Big5 trail byte can be a letter.
std::string lowerBig5(const std::string& s) {
  std::string out = s;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (big5::isLeadByte(c)) {
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

bool isAscii(const std::string& s) {
  for (char ch : s) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

// The entries of dir that name component (Big5 bytes) in the cached listing: the entry of
// exactly that name first, then those that match without regard to case or encoding, in name
// order.
std::vector<std::string> cachedMatches(const std::string& dir, const std::string& component) {
  const std::vector<std::string>& names = listing(dir);
  const std::string rawLower = lowerBig5(component);
  std::string utf8Lower;
  // An ASCII name has the same bytes in both encodings, so the raw comparison is enough. utf8Lower
  // also stays empty when the conversion fails, which switches the UTF-8 comparison off below.
  if (!isAscii(component)) {
    bool ok = false;
    std::string u = big5::toUtf8(component, &ok);
    if (ok) utf8Lower = lowerAscii(u);
  }
  std::vector<std::string> matches;
  for (const std::string& n : names) {
    if (n == component) matches.push_back(n);
  }
  std::vector<std::string> others;
  for (const std::string& n : names) {
    if (n == component) continue;
    if ((!utf8Lower.empty() && lowerAscii(n) == utf8Lower) || lowerBig5(n) == rawLower) {
      others.push_back(n);
    }
  }
  // readdir gives no fixed order, so sorting by bytes makes the choice repeatable: for "A.zn", the
  // entry "A.ZN" comes before "a.zn".
  std::sort(others.begin(), others.end());
  matches.insert(matches.end(), others.begin(), others.end());
  return matches;
}

// As above; a miss reads the folder again, in case the file arrived after it was listed.
std::vector<std::string> matchingEntries(const std::string& dir, const std::string& component) {
  std::vector<std::string> hits = cachedMatches(dir, component);
  if (!hits.empty()) return hits;
  // Only a miss reads the folder again; an entry that is still listed is returned without checking
  // that it still exists.
  cache().erase(dir);
  return cachedMatches(dir, component);
}

bool isDirectory(const std::string& path) {
  // stat follows symbolic links, so a link to a folder counts as one; a failed stat counts as no
  // folder.
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::optional<std::vector<std::string>> splitComponents(std::string_view gamePath) {
  std::vector<std::string> parts;
  std::string cur;
  if (gamePath.empty()) return std::nullopt;
  if (gamePath[0] == '\\' || gamePath[0] == '/') return std::nullopt;
  for (size_t i = 0; i < gamePath.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(gamePath[i]);
    // Both bytes of a character are taken together, so the pair 0xA5 0x5C does not split the path
    // at its second byte. A lead byte that ends the path has no partner and is handled as a single
    // byte.
    if (big5::isLeadByte(c) && i + 1 < gamePath.size()) {
      cur.push_back(static_cast<char>(c));
      cur.push_back(gamePath[++i]);
      continue;
    }
    if (c == '\\' || c == '/') {
      parts.push_back(cur);
      cur.clear();
      continue;
    }
    if (c == ':' || c == '\0') return std::nullopt;  // drive letters and embedded NULs
    cur.push_back(static_cast<char>(c));
  }
  parts.push_back(cur);
  // Checking after the split also catches doubled and trailing separators: "Data\" gives "Data"
  // and "", and is refused.
  for (const std::string& p : parts) {
    if (p.empty() || p == "." || p == "..") return std::nullopt;
  }
  return parts;
}

namespace {

// What the first count components name, as resolveAll orders them.
std::vector<std::string> candidatesOf(const std::vector<std::string>& parts, size_t count) {
  std::vector<std::string> found;
  // Depth first, so that the candidates keep the order of preference at every step.
  std::function<void(const std::string&, size_t)> descend = [&](const std::string& dir,
                                                                 size_t i) {
    // The matches are a copy, so the deeper calls may add or erase cached listings during this
    // loop.
    for (const std::string& entry : matchingEntries(dir, parts[i])) {
      const std::string path = dir + "/" + entry;
      // The last step is accepted whether it is a file or a folder; callers that need one or the
      // other check for themselves.
      if (i + 1 == count) {
        found.push_back(path);
      } else if (isDirectory(path)) {
        descend(path, i + 1);
      }
    }
  };
  // With a count of 0 the test for the last step would never hold, and the walk could run past the
  // end of parts.
  if (count > 0) descend(".", 0);
  return found;
}

}  // namespace

std::vector<std::string> resolveAll(std::string_view gamePath) {
  auto parts = splitComponents(gamePath);
  if (!parts) return {};
  return candidatesOf(*parts, parts->size());
}

std::optional<std::string> resolve(std::string_view gamePath) {
  std::vector<std::string> all = resolveAll(gamePath);
  if (all.empty()) return std::nullopt;
  return all.front();
}

std::optional<std::string> resolveForWrite(std::string_view gamePath) {
  auto parts = splitComponents(gamePath);
  if (!parts) return std::nullopt;
  std::string dir = ".";
  std::string result;
  if (const std::vector<std::string> existing = candidatesOf(*parts, parts->size());
      !existing.empty()) {
    result = existing.front();
    // Candidates begin with "./", so a slash is always found, and the part before it is the key
    // the folder's listing is cached under.
    dir = result.substr(0, result.find_last_of('/'));
  } else {
    if (parts->size() > 1) {
      bool found = false;
      // Several folders may match in different case, and a plain file may match too, so the first
      // real folder is taken. None is created.
      for (const std::string& folder : candidatesOf(*parts, parts->size() - 1)) {
        if (isDirectory(folder)) {
          dir = folder;
          found = true;
          break;
        }
      }
      if (!found) return std::nullopt;
    }
    bool ok = false;
    const std::string utf8 = big5::toUtf8(parts->back(), &ok);
    // A name that does not convert from Big5 is written with its bytes unchanged.
    result = dir + "/" + (ok ? utf8 : parts->back());
  }
  cache().erase(dir);  // the caller is about to create or replace a file here
  return result;
}

namespace {

const char* kindName(FileKind kind) {
  switch (kind) {
    case FileKind::kSprite: return "sprite file";
    case FileKind::kFont: return "font";
    case FileKind::kSound: return "sound file";
    case FileKind::kQuiz: return "quiz file";
    case FileKind::kBoardMap: return "map file";
    case FileKind::kSaveGame: return "save file";
  }
  return "file";
}

// The whole of one regular file within the kind's size, or nothing with the reason.
std::optional<std::vector<uint8_t>> readWhole(const std::string& path, FileKind kind,
                                              std::string& why) {
  const platform::RegularFile f = platform::openRegularFile(path, &why);
  if (f.fd < 0) return std::nullopt;
  const uint64_t limit = maxFileBytes(kind);
  // The size is checked before the buffer is allocated, so an oversized file costs no memory.
  if (f.size > limit) {
    ::close(f.fd);
    why = std::to_string(f.size) + " bytes, more than a " + kindName(kind) + " holds (" +
          std::to_string(limit) + ")";
    return std::nullopt;
  }
  // One byte more than the size taken, to notice a file that grew meanwhile.
  std::vector<uint8_t> bytes(static_cast<size_t>(f.size) + 1);
  size_t done = 0;
  bool ok = true;
  // For an unchanged file of 1000 bytes the buffer has 1001: one read may bring 1000, and the next
  // returns 0 and ends the loop. Short reads simply continue where they stopped.
  while (done < bytes.size()) {
    const ssize_t n = ::read(f.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      why = std::string("cannot be read: ") + std::strerror(errno);
    }
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(f.fd);
  if (!ok) return std::nullopt;
  // A board map of exactly 308588 bytes passes, but if it grew while being read, the extra byte
  // makes done 308589 and it is refused.
  if (done > limit) {
    why = std::string("grew past what a ") + kindName(kind) + " holds";
    return std::nullopt;
  }
  bytes.resize(done);  // also a file that shrank while it was read
  return bytes;
}

}  // namespace

ReadResult readFirstUsable(std::string_view gamePath, FileKind kind, const FileTaker& take,
                           std::string* why) {
  const std::vector<std::string> candidates = resolveAll(gamePath);
  // A path that splitComponents refuses also gives an empty list, so it is reported as missing
  // too.
  if (candidates.empty()) {
    if (why != nullptr) *why = "no such file";
    return ReadResult::kMissing;
  }
  std::string reasons;
  for (const std::string& path : candidates) {
    std::string problem;
    std::optional<std::vector<uint8_t>> bytes = readWhole(path, kind, problem);
    if (bytes) {
      // A refusal by take is handled like a failed read: its reason is noted and the next
      // candidate gets a fresh buffer, so take may have altered this one.
      problem = take(*bytes);
      if (problem.empty()) return ReadResult::kRead;
    }
    reasons += (reasons.empty() ? "" : "; ") + path + ": " + problem;
  }
  if (why != nullptr) *why = reasons;
  return ReadResult::kUnusable;
}

std::optional<std::vector<uint8_t>> readFile(std::string_view gamePath, FileKind kind,
                                             std::string* why) {
  std::optional<std::vector<uint8_t>> out;
  // This taker accepts whatever it gets, so the first readable file wins. An empty file gives an
  // empty vector, which differs from nothing.
  readFirstUsable(
      gamePath, kind,
      [&](std::vector<uint8_t>& bytes) {
        out = std::move(bytes);
        return std::string();
      },
      why);
  return out;
}

void clearCache() { cache().clear(); }

}  // namespace datapath
