/*
 * Command line of the level author's tool. The first argument picks a command; its argument count
 * and the place of -o are checked before the work goes to LevelTool or ArtSheet, whose result
 * becomes the exit code. A wrong call prints the problem and the usage text to the error stream
 * and exits with 2.
 */
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/author/art_sheet.hpp"
#include "level/level_tool.hpp"

namespace {

const char* kUsage =
    "Usage:\n"
    "  brickfall-author build PICTURE -o FILE   make a level file from a text picture or a PNG\n"
    "  brickfall-author show FILE               list the records of a level file\n"
    "  brickfall-author render FILE -o PNG      draw a level file as its preview\n"
    "  brickfall-author sheet FILE... -o PNG    draw several level files on one contact sheet\n"
    "  brickfall-author art -o FOLDER           draw the game's art: every atlas on a contact\n"
    "                                           sheet (art-sheet.png) and a play field at a\n"
    "                                           phone window's size (art-still.png)\n"
    "  brickfall-author icon SIZE -o PNG        draw the game's icon, SIZE pixels square\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Returns the exit code as well, so a branch can report and leave in one statement. An empty
  // problem prints the usage text alone.
  auto usage = [](const std::string& problem) {
    if (!problem.empty()) std::cerr << "brickfall-author: " << problem << "\n\n";
    std::cerr << kUsage;
    return 2;
  };
  if (args.empty()) return usage("");
  if (args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (args[0] == "show") {
    if (args.size() != 2) return usage("show takes one level file");
    return brickfall::LevelTool::Show(args[1], std::cout, std::cerr);
  }
  if (args[0] == "build" || args[0] == "render") {
    if (args.size() != 4 || args[2] != "-o")
      return usage(args[0] + " takes a file, -o and an output");
    return args[0] == "build" ? brickfall::LevelTool::Build(args[1], args[3], std::cerr)
                              : brickfall::LevelTool::Render(args[1], args[3], std::cerr);
  }
  if (args[0] == "sheet") {
    // Four arguments are the least: the command, one file, -o and the output. The count is tested
    // first, which keeps the index size() - 2 in range.
    if (args.size() < 4 || args[args.size() - 2] != "-o")
      return usage("sheet takes files, -o and an output");
    // Everything between the command and -o: "sheet a b -o c" gives a and b.
    std::vector<std::string> levels(args.begin() + 1, args.end() - 2);
    return brickfall::LevelTool::Sheet(levels, args.back(), std::cerr);
  }
  if (args[0] == "art") {
    if (args.size() != 3 || args[1] != "-o") return usage("art takes -o and a folder");
    return brickfall::ArtSheet::Write(args[2], std::cerr);
  }
  if (args[0] == "icon") {
    if (args.size() != 4 || args[2] != "-o") return usage("icon takes a size, -o and a PNG");
    int size = 0;
    try {
      // Throws both for text that is no number and for one too large for an int; either ends in
      // the usage message. The allowed range is checked by WriteIcon.
      size = std::stoi(args[1]);
    } catch (const std::exception&) {
      return usage("icon takes its size in pixels, such as 192");
    }
    return brickfall::ArtSheet::WriteIcon(size, args[3], std::cerr);
  }
  return usage("unknown command: " + args[0]);
}
