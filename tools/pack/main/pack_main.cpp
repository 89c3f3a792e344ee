// pack: builds a game-data file from a JSON description (docs/pack-description.md), and the
// audio-group files beside it when the description has sounds in audio groups.
//   pack <description.json> <output file>
#include "engine/data/audio_chunks.h"
#include "engine/data/game_data.h"
#include "engine/vm/bytecode/debug_companion.h"
#include "tools/pack/file_output.h"
#include "tools/pack/json_description.h"

#include <cstdio>
#include <string>

namespace {

std::string Folder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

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
        const pack::GameDescription description = pack::ReadJsonDescription(json, Folder(argv[1]));
        std::vector<uint8_t> bytes = pack::PackGame(description);
        // A file the engine would refuse is never written.
        std::unique_ptr<GameData> check;
        LoadStatus status = GameData_Load(bytes, nullptr, check);
        std::vector<std::pair<std::string, std::vector<uint8_t>>> groups;
        for (const auto& [group, data] : description.audioGroupFiles) {
            if (!status.ok()) break;
            AudioGroupFile file;
            status = AudioGroup_Read(pack::PackAudioGroup(description, group), group, check->resources.sounds,
                                     file);
            groups.emplace_back(Folder(argv[2]) + "/" + AudioGroup_FileName(group), std::move(file.bytes));
        }
        if (!status.ok()) {
            std::fprintf(stderr, "pack: the description makes a file the engine refuses: %s\n",
                         status.error.c_str());
            return 1;
        }
        for (const auto& [path, groupBytes] : groups)
            if (error.empty()) error = pack::WriteFileAtomically(path, groupBytes);
        if (error.empty()) error = pack::WriteFileAtomically(argv[2], bytes);
        // Assembled code gets its debug companion: runtime errors then name the line.
        if (error.empty() && !description.debugCode.empty())
            error = pack::WriteFileAtomically(DebugCompanion_PathFor(argv[2]),
                                              DebugCompanion_Write(description.debugCode));
    } catch (const pack::PackError& e) {
        error = e.what();
    }
    if (!error.empty()) {
        std::fprintf(stderr, "pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
