#include "engine/DataPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <unordered_map>

#include "engine/Big5.h"

namespace datapath {

namespace {

std::unordered_map<std::string, std::vector<std::string>>& cache() {
  static std::unordered_map<std::string, std::vector<std::string>> c;
  return c;
}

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

// Finds the entry of dir that names component (Big5 bytes) in the cached listing.
std::optional<std::string> findCachedEntry(const std::string& dir, const std::string& component) {
  const std::vector<std::string>& names = listing(dir);
  const std::string rawLower = lowerBig5(component);
  std::string utf8Lower;
  if (!isAscii(component)) {
    bool ok = false;
    std::string u = big5::toUtf8(component, &ok);
    if (ok) utf8Lower = lowerAscii(u);
  }
  for (const std::string& n : names) {
    if (n == component) return n;
  }
  for (const std::string& n : names) {
    if (!utf8Lower.empty() && lowerAscii(n) == utf8Lower) return n;
    if (lowerBig5(n) == rawLower) return n;
  }
  return std::nullopt;
}

// As above; a miss reads the folder again, in case the file arrived after it was listed.
std::optional<std::string> findEntry(const std::string& dir, const std::string& component) {
  if (auto hit = findCachedEntry(dir, component)) return hit;
  cache().erase(dir);
  return findCachedEntry(dir, component);
}

bool isDirectory(const std::string& path) {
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
  for (const std::string& p : parts) {
    if (p.empty() || p == "." || p == "..") return std::nullopt;
  }
  return parts;
}

std::optional<std::string> resolve(std::string_view gamePath) {
  auto parts = splitComponents(gamePath);
  if (!parts) return std::nullopt;
  std::string path = ".";
  for (size_t i = 0; i < parts->size(); ++i) {
    auto entry = findEntry(path, (*parts)[i]);
    if (!entry) return std::nullopt;
    path += "/" + *entry;
    if (i + 1 < parts->size() && !isDirectory(path)) return std::nullopt;
  }
  return path;
}

std::optional<std::string> resolveForWrite(std::string_view gamePath) {
  auto parts = splitComponents(gamePath);
  if (!parts) return std::nullopt;
  std::string dir = ".";
  for (size_t i = 0; i + 1 < parts->size(); ++i) {
    auto entry = findEntry(dir, (*parts)[i]);
    if (!entry) return std::nullopt;
    dir += "/" + *entry;
    if (!isDirectory(dir)) return std::nullopt;
  }
  const std::string& name = parts->back();
  std::string result;
  if (auto entry = findEntry(dir, name)) {
    result = dir + "/" + *entry;
  } else {
    bool ok = false;
    std::string utf8 = big5::toUtf8(name, &ok);
    result = dir + "/" + (ok ? utf8 : name);
  }
  cache().erase(dir);  // the caller is about to create or replace a file here
  return result;
}

std::optional<std::vector<uint8_t>> readFile(std::string_view gamePath, size_t maxBytes) {
  const std::optional<std::string> path = resolve(gamePath);
  if (!path) return std::nullopt;
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(std::min(static_cast<size_t>(st.st_size), maxBytes));
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  bytes.resize(done);  // a file that shrank while it was read
  return bytes;
}

void clearCache() { cache().clear(); }

}  // namespace datapath
