/*
 * Builds every output file in memory before touching the disk, then writes the files one by one.
 * MakeFiles collects the two texts and the encoded images of a parsed description, and
 * LevelWriter_Write turns a LevelError thrown on the way into the text it returns.
 */
#include "tools/level/level_writer.h"

#include <filesystem>
#include <vector>

#include "tools/level/level_files.h"
#include "tools/level/level_images.h"
#include "tools/pack/file_output.h"

namespace vornak::level {
namespace {

struct OutputFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<OutputFile> MakeFiles(const LevelDescription& level) {
    std::vector<OutputFile> files{{level.name + ".VLevel", Bytes(LevelFiles_MapText(level))},
                                  {level.name + ".VEdit", Bytes(LevelFiles_EditorText(level))}};
    for (const LevelImage& image : LevelImages_Render(level)) {
        OutputFile file{image.name + ".png", {}};
        const std::string error = Png_Encode(image.image, file.bytes);
        // Png_Encode reports failure as text, so it is rethrown as LevelError to reach the
        // caller's catch, which puts the description path in front.
        if (!error.empty()) throw LevelError(image.name + ": " + error);
        files.push_back(std::move(file));
    }
    return files;
}

} // namespace

std::string LevelWriter_Write(const std::string& descriptionPath, const std::string& outputFolder) {
    std::string text, error;
    if (!pack::ReadTextFile(descriptionPath, text, error)) return error;
    try {
        // This must finish before the folder is created, or a refused description would leave an
        // empty folder behind.
        const std::vector<OutputFile> files = MakeFiles(LevelDescription_Read(text));
        std::filesystem::create_directories(outputFolder);
        for (const OutputFile& file : files) {
            error = pack::WriteFileAtomically(outputFolder + "/" + file.name, file.bytes);
            // Files renamed into place before a failing one stay there.
            if (!error.empty()) return error;
        }
    } catch (const LevelError& e) {
        return descriptionPath + ": " + e.what();
    } catch (const std::filesystem::filesystem_error& e) {
        return e.what();
    }
    return {};
}

} // namespace vornak::level
