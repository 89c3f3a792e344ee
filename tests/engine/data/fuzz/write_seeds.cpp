// Writes the fuzz target's seed corpus: the test game in each code layout.
//   fuzz_game_data_seeds <directory>
#include "tests/engine/data/game_fixture.h"
#include "tools/pack/file_output.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    for (int version : {9, 13, 14, 17}) {
        const std::vector<uint8_t> bytes =
            vornak::pack::PackGame(vornak::test::SmallGame(static_cast<uint8_t>(version)));
        const std::string path = std::string(argv[1]) + "/small-" + std::to_string(version) + ".win";
        const std::string error = vornak::pack::WriteFileAtomically(path, bytes);
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
