// pack: builds a game-data file from a JSON description (docs/pack-description.md).
//   pack <description.json> <output file>
#include "engine/data/game_data.h"
#include "tools/pack/file_output.h"
#include "tools/pack/json_description.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    using namespace vornak;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <description.json> <output file>\n", argv[0]);
        return 2;
    }
    std::string json, error;
    if (!pack::ReadTextFile(argv[1], json, error)) {
        std::fprintf(stderr, "pack: %s\n", error.c_str());
        return 1;
    }
    try {
        const pack::GameDescription description = pack::ReadJsonDescription(json);
        std::vector<uint8_t> bytes = pack::PackGame(description);
        // A file the engine would refuse is never written.
        std::unique_ptr<GameData> check;
        const LoadStatus status = GameData_Load(bytes, nullptr, check);
        if (!status.ok()) {
            std::fprintf(stderr, "pack: the description makes a file the engine refuses: %s\n", status.error.c_str());
            return 1;
        }
        error = pack::WriteFileAtomically(argv[2], bytes);
    } catch (const pack::PackError& e) {
        error = e.what();
    }
    if (!error.empty()) {
        std::fprintf(stderr, "pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
