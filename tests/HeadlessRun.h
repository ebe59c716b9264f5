// Runs the headless game binary (build/bin/cangling-headless) as a separate process and
// collects what it printed, for tests that need the whole program and its exit code.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

struct HeadlessRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs a shell command and collects what it printed on stdout and its exit code.
inline HeadlessRun runCommand(const std::string& command) {
  HeadlessRun result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The run is stopped after timeoutSeconds (exit code 124): a hang fails the test, it does not
// stall the suite.
inline HeadlessRun runHeadless(const std::string& arguments, int timeoutSeconds = 240) {
  // The runner sits beside the tests' own binary unless the test run says where.
  const char* bin = std::getenv("CANGLING_BIN");
  const std::string folder =
      bin != nullptr && *bin != '\0'
          ? std::string(bin)
          : std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  return runCommand("timeout " + std::to_string(timeoutSeconds) + " " + folder +
                    "/cangling-headless " + arguments + " 2>&1");
}
