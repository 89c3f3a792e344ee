#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/png_codec.h"
#include "tests/game/harness/game_harness.h"

namespace vornak::game::testing {

/// The values a --watch showed, in order, as texts.
inline std::vector<std::string> Watched(const std::string& output, const std::string& watch) {
    const std::string prefix = "watch " + watch + " = ";
    std::vector<std::string> values;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(prefix)) values.push_back(line.substr(prefix.size()));
    }
    return values;
}

/// The last value a watch showed; none when it showed nothing.
inline std::string WatchedLast(const std::string& output, const std::string& watch) {
    const std::vector<std::string> values = Watched(output, watch);
    return values.empty() ? std::string() : values.back();
}

/// Whether `values` holds `first` and, later, `then`.
inline bool WatchedInOrder(const std::vector<std::string>& values, const std::string& first,
                           const std::string& then) {
    const auto at = std::find(values.begin(), values.end(), first);
    return at != values.end() && std::find(at, values.end(), then) != values.end();
}

/// Whether a watch showed `value` at all.
inline bool WatchedHolds(const std::vector<std::string>& values, const std::string& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

/// A run of the vornak program itself on a fresh save area (the harness's), with the game set to
/// its own 640 x 360 resolution as a player may choose it: the same frames, keys and game, and a
/// ninth of the pixels of the default 1920 x 1080 for the software renderer CI draws with.
class VornakRunTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The settings the game writes on its first run, but for the resolution.
        WriteSaveFile("settings.vsav",
                      R"({"settings|music": 1.0, "settings|ambiance": 0.3, "settings|sfx": 1.0,
                                           "settings|brightness": 60.0, "settings|language": 17,
                                           "settings|fullscreen": 0.0, "settings|vsync": 1.0,
                                           "settings|resolution_w": 640.0, "settings|resolution_h": 360.0})");
    }

    /// The first profile has seen the intro already, so the player is free as soon as the level is.
    void WriteProfileAfterTheIntro() const { WriteSaveFile("profile0.vsav", R"({"intro|player":1.0})"); }

    std::filesystem::path SaveFile(const std::string& name) const {
        return SaveRoot() / "Vornak" / "savegame" / name;
    }

    void WriteSaveFile(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(SaveFile(name).parent_path());
        std::ofstream(SaveFile(name)) << text;
    }
    std::string ReadSaveFile(const std::string& name) const {
        std::ifstream file(SaveFile(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    /// The shadow page's reset picture, a developer's artifact, anywhere in the save area.
    bool ResetPictureSaved() const {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(SaveRoot()))
            if (entry.path().filename() == "shadow_page_reset.png") return true;
        return false;
    }

    /// The screenshot a run wrote; the decoder's refusal, if any, in `error`.
    static RgbaImage ReadScreenshot(const std::string& png, std::string* error) {
        std::ifstream file(png, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                         std::istreambuf_iterator<char>()};
        RgbaImage image;
        *error = Png_Decode(bytes, image);
        return image;
    }

    /// A screenshot of the 640 x 360 port, which stands centred in the window.
    struct PortScreenshot {
        /// The decoder's complaint; empty once the file is read. Made before the image is read.
        std::string error;
        RgbaImage image;

        explicit PortScreenshot(const std::string& png) : image(ReadScreenshot(png, &error)) {}
        /// The red, green and blue of the port's pixel (x, y).
        std::vector<uint8_t> Pixel(uint32_t x, uint32_t y) const {
            const uint32_t left = (image.width - 640) / 2;
            const uint32_t top = (image.height - 360) / 2;
            const size_t at = (static_cast<size_t>(top + y) * image.width + left + x) * 4;
            return std::vector<uint8_t>(image.pixels.begin() + at, image.pixels.begin() + at + 3);
        }
    };
};

} // namespace vornak::game::testing
