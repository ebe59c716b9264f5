// cangling-datakit: writes the demo Data folder (default build/demo).
#include <iostream>
#include <string>

#include "tools/datakit/DataKit.h"

int main(int argc, char** argv) {
  std::string root = argc > 1 ? argv[1] : "build/demo";
  if (!datakit::writeDemo(root)) {
    std::cerr << "cangling-datakit: cannot write " << root << "\n";
    return 1;
  }
  std::cout << "cangling-datakit: wrote " << root << "/Data\n";
  return 0;
}
