// cangling-datakit: writes the demo Data folder, and draws pictures of the data.
//   cangling-datakit [--out DIR] [DIR]          the demo data into DIR (default build/demo)
//   cangling-datakit text DIR OUT.png TEXT...   lines of text drawn with DIR's fonts
//   cangling-datakit preview FILE FRAME OUT.png one frame of a sprite file
//   cangling-datakit board DIR TERM OUT.png     the board picture of a term, half size
//   cangling-datakit xwd IN.xwd OUT.png [X,Y]... an X screenshot as PNG, and its colours at points
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tools/datakit/DataKit.h"
#include "tools/datakit/MapPictures.h"
#include "tools/datakit/Preview.h"
#include "tools/datakit/Screenshot.h"

namespace {

int usage() {
  std::cerr << "usage: cangling-datakit [--out DIR]\n"
               "       cangling-datakit text DIR OUT.png TEXT...\n"
               "       cangling-datakit preview FILE FRAME OUT.png\n"
               "       cangling-datakit board DIR TERM OUT.png\n"
               "       cangling-datakit xwd IN.xwd OUT.png [X,Y]...\n";
  return 64;
}

int report(const std::string& error) {
  if (error.empty()) return 0;
  std::cerr << "cangling-datakit: " << error << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::string command = args.empty() ? "" : args[0];
  if (command == "text") {
    if (args.size() < 4) return usage();
    return report(datakit::previewText(args[1], {args.begin() + 3, args.end()}, args[2]));
  }
  if (command == "preview") {
    if (args.size() != 4) return usage();
    return report(datakit::previewSprite(args[1], std::atoi(args[2].c_str()), args[3]));
  }
  if (command == "board") {
    if (args.size() != 4) return usage();
    return report(datakit::previewBoard(args[1], std::atoi(args[2].c_str()), args[3]));
  }
  if (command == "xwd") {
    if (args.size() < 3) return usage();
    return report(datakit::convertXwd(args[1], args[2], {args.begin() + 3, args.end()}));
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
