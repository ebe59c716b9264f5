// cangling-datakit: writes the demo Data folder, and draws pictures of the data.
//   cangling-datakit [--out DIR] [DIR]        the demo data into DIR (default build/demo)
//   cangling-datakit text DIR OUT.png TEXT... lines of text drawn with DIR's fonts
//   cangling-datakit preview FILE FRAME OUT.png one frame of a sprite file
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tools/datakit/DataKit.h"
#include "tools/datakit/Preview.h"

namespace {

int usage() {
  std::cerr << "usage: cangling-datakit [--out DIR]\n"
               "       cangling-datakit text DIR OUT.png TEXT...\n"
               "       cangling-datakit preview FILE FRAME OUT.png\n";
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "text") {
    if (args.size() < 4) return usage();
    std::string err = datakit::previewText(args[1], {args.begin() + 3, args.end()}, args[2]);
    if (!err.empty()) {
      std::cerr << "cangling-datakit: " << err << "\n";
      return 1;
    }
    return 0;
  }
  if (!args.empty() && args[0] == "preview") {
    if (args.size() != 4) return usage();
    std::string err = datakit::previewSprite(args[1], std::atoi(args[2].c_str()), args[3]);
    if (!err.empty()) {
      std::cerr << "cangling-datakit: " << err << "\n";
      return 1;
    }
    return 0;
  }
  std::string root = "build/demo";
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) {
      root = args[++i];
    } else if (!args[i].empty() && args[i][0] != '-') {
      root = args[i];
    } else {
      return usage();
    }
  }
  if (!datakit::writeDemo(root)) {
    std::cerr << "cangling-datakit: cannot write " << root << "\n";
    return 1;
  }
  std::cout << "cangling-datakit: wrote " << root << "/Data\n";
  return 0;
}
