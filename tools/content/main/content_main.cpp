// content: turns the game's manifest (content/) into placeholder assets and a pack
// description, copies the run-time fonts and the shipped levels' files beside the game and writes
// the constants header.
//   content [--label-indices] <content folder> <game_functions.def> <demo description> <stage folder>
//           <game folder> <header>
// --label-indices prints each sprite's index in a corner of its frames, for debugging.
// `pack <stage folder>/description.json <game folder>/data.win` then packs the game.
#include "tools/content/code_binding.h"
#include "tools/content/constants_header.h"
#include "tools/content/function_lists.h"
#include "tools/content/game_description.h"
#include "tools/content/level_content.h"
#include "tools/pack/file_output.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

std::string Read(const std::string& path) {
    std::string text, error;
    if (!vornak::pack::ReadTextFile(path, text, error)) throw vornak::content::ManifestError(error);
    return text;
}

void Write(const std::string& path, const std::string& text) {
    const std::string error =
        vornak::pack::WriteFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()));
    if (!error.empty()) throw vornak::content::ManifestError(error);
}

} // namespace

int main(int argc, char** argv) {
    using namespace vornak::content;
    const bool labelIndices = argc > 1 && std::string_view(argv[1]) == "--label-indices";
    if (labelIndices) {
        --argc;
        ++argv;
    }
    if (argc != 7) {
        std::fprintf(
            stderr,
            "usage: content [--label-indices] <content folder> <game_functions.def> <demo description> "
            "<stage folder> <game folder> <header>\n");
        return 2;
    }
    try {
        const Manifest manifest = Manifest_Read(argv[1]);
        const CodeLayout code = Code_Bind(manifest, FunctionList_FromRegistry(Read(argv[2])),
                                          FunctionList_FromDescription(Read(argv[3])));
        for (const char* folder : {argv[4], argv[5]})
            std::filesystem::create_directories(folder);
        GameDescription_Stage(manifest, code, argv[4], labelIndices);
        LevelContent_WriteFiles(manifest, argv[5]);
        for (const RuntimeFont& f : manifest.runtimeFonts) {
            const std::string path = std::string(argv[5]) + "/" + f.name;
            Write(path, Read(f.file));
            // Delivered files are readable by everyone, as an installed font is.
            std::filesystem::permissions(
                path, std::filesystem::perms::others_read | std::filesystem::perms::group_read,
                std::filesystem::perm_options::add);
        }
        // An unchanged header keeps its time stamp, so game code is not rebuilt for new art.
        const std::string header = ConstantsHeader_Text(manifest);
        std::string old, ignored;
        if (!vornak::pack::ReadTextFile(argv[6], old, ignored) || old != header) Write(argv[6], header);
    } catch (const ManifestError& e) {
        std::fprintf(stderr, "content: %s\n", e.what());
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        std::fprintf(stderr, "content: %s\n", e.what());
        return 1;
    }
    return 0;
}
