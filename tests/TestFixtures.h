// Files the tests compare against (tests/data/...), and a small splitter for their lines.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline std::filesystem::path fixturePath(const std::string& name) {
  const char* source = std::getenv("CANGLING_SOURCE");
  const std::filesystem::path root = source != nullptr && *source != '\0'
                                         ? std::filesystem::path(source) / "tests"
                                         : std::filesystem::path(__FILE__).parent_path();
  return root / "data" / name;
}

inline std::vector<std::string> splitFields(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : line) {
    if (c == separator) {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

// The lines of a fixture file that are neither empty nor comments ('#').
inline std::vector<std::string> fixtureLines(const std::string& name) {
  std::vector<std::string> lines;
  std::ifstream in(fixturePath(name));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line);
  }
  return lines;
}
