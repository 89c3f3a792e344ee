// vornak-level: writes a level's files from its description.
//   vornak-level <description> <output folder>
#include "tools/level/level_writer.h"

#include <cstdio>
#include <cstring>

namespace {

// Goes to stdout when asked for and to stderr when the argument count is wrong, so it has to read
// well in both cases.
constexpr const char* kHelp =
    "usage: vornak-level <description> <output folder>\n"
    "\n"
    "Writes <level>.VLevel, <level>.VEdit and the level's piece images (<sprite name>.png)\n"
    "from a level description, a JSON object (docs/level-files.md):\n"
    "  \"name\"       a level the loader knows (its size in 2048-pixel pieces comes from it)\n"
    "  \"ground\"     [red, green, blue]: the colour of the ground pictures\n"
    "  \"walls\"      [[x, y, width, height], ...]: red drawn solids, room pixels\n"
    "  \"fences\"     [[x, y, width, height], ...]: blue (low) drawn solids\n"
    "  \"materials\"  [{\"code\": 1 to 11, \"areas\": [[x, y, width, height], ...]}], on the\n"
    "               4-pixel grid; areas of different materials may not overlap\n"
    "  \"props\"      [{\"asset\": \"obj_<name>\", \"piece\": [column, row], \"x\", \"y\",\n"
    "               \"mirrored\"}], x and y inside the piece on the 8-pixel grid, one per cell\n"
    "  \"records\"    [{\"object\", \"sprite\", \"x\", \"y\", \"mirrored\", \"extra\": [numbers or\n"
    "               texts], \"links\": [record numbers], \"attached\": record number}]\n"
    "               (positions whole numbers of 0 or more)\n"
    "No name or text may hold an apostrophe. The output is the same, byte for byte, for the\n"
    "same description.\n";

} // namespace

// Exits with 0 on success or after printing the help, 1 when the level could not be written and 2
// for a wrong number of arguments.
int main(int argc, char** argv) {
    // Help is recognised only as the sole argument, since argc also counts the program name. With
    // a second argument after it, "--help" is taken as the path of a description.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    // An empty text means success; otherwise the text is the complete reason and needs only the
    // tool's name in front.
    const std::string error = vornak::level::LevelWriter_Write(argv[1], argv[2]);
    if (!error.empty()) {
        std::fprintf(stderr, "vornak-level: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
