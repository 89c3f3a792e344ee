/*
 * Turns the level descriptions listed in the manifest into two kinds of output: piece images
 * encoded as PNG in the stage folder, and a map text and an editor text per level in the game
 * folder. Both entry points read each description afresh from its path and share no state. A
 * failed read, encode or write surfaces as a ManifestError, and files written before it stay.
 */
#include "tools/content/level_content.h"

#include "tools/level/level_files.h"
#include "tools/level/level_images.h"
#include "tools/pack/file_output.h"

namespace vornak::content {
namespace {

level::LevelDescription Read(const std::string& path) {
    std::string text, error;
    // A file that cannot be read is blamed on levels.json, whose list gave the path; one that
    // reads but does not parse is named itself.
    if (!pack::ReadTextFile(path, text, error)) throw ManifestError("levels.json: " + error);
    try {
        return level::LevelDescription_Read(text);
    } catch (const level::LevelError& e) {
        throw ManifestError(path + ": " + e.what());
    }
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string error = pack::WriteFileAtomically(path, bytes);
    if (!error.empty()) throw ManifestError(error);
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace

std::vector<LevelSprite> LevelContent_StageImages(const Manifest& manifest, const std::string& stageDir) {
    std::vector<LevelSprite> sprites;
    for (const std::string& path : manifest.levels) {
        for (const level::LevelImage& image : level::LevelImages_Render(Read(path))) {
            LevelSprite sprite{image.name, "levels/" + image.name + ".png", image.collisionMask};
            std::vector<uint8_t> png;
            const std::string error = Png_Encode(image.image, png);
            if (!error.empty()) throw ManifestError(image.name + ": " + error);
            Write(stageDir + "/" + sprite.file, png);
            sprites.push_back(std::move(sprite));
        }
    }
    return sprites;
}

void LevelContent_WriteFiles(const Manifest& manifest, const std::string& gameDir) {
    for (const std::string& path : manifest.levels) {
        const level::LevelDescription level = Read(path);
        Write(gameDir + "/" + level.name + ".VLevel", Bytes(level::LevelFiles_MapText(level)));
        Write(gameDir + "/" + level.name + ".VEdit", Bytes(level::LevelFiles_EditorText(level)));
    }
}

} // namespace vornak::content
