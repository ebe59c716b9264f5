// Thrown after the "file cannot be opened" box: the frame loop catches it, shuts the game down
// once and ends the program without drawing another frame.
#pragma once

#include <stdexcept>
#include <string>

class FatalDataError : public std::runtime_error {
 public:
  explicit FatalDataError(const std::string& path) : std::runtime_error(path) {}
};
