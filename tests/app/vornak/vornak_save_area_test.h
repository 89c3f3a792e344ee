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

/// The values a --watch showed that are numbers (none while there was no instance), in order.
inline std::vector<double> WatchedNumbers(const std::string& output, const std::string& watch) {
    std::vector<double> numbers;
    for (const std::string& value : Watched(output, watch))
        if (value != "noone") numbers.push_back(std::stod(value));
    return numbers;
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

/// The game on a fresh save area (the harness's) set to its own 640 x 360 resolution as a player
/// may choose it: the same frames, keys and game as at the default 1920 x 1080, and a ninth of the
/// pixels for the software renderer CI draws with.
class VornakSaveAreaTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteSettings(SaveRoot());
    }

    /// The settings the game writes on its first run, but for the resolution (640 x 360 unless
    /// given), in the save area below `saveRoot`.
    static void WriteSettings(const std::filesystem::path& saveRoot, int width = 640, int height = 360) {
        WriteFile(SaveFileIn(saveRoot, "settings.vsav"),
                  R"({"settings|music": 1.0, "settings|ambiance": 0.3, "settings|sfx": 1.0,
                      "settings|brightness": 60.0, "settings|language": 17,
                      "settings|fullscreen": 0.0, "settings|vsync": 1.0, "settings|resolution_w": )" +
                      std::to_string(width) + R"(.0, "settings|resolution_h": )" + std::to_string(height) +
                      ".0}");
    }

    /// The first profile has seen the intro already, so the player is free as soon as the level is.
    void WriteProfileAfterTheIntro() const { WriteSaveFile("profile0.vsav", R"({"intro|player":1.0})"); }
    /// Such a profile standing in `level` at (x, y); `more`: further members of its record, each
    /// with a leading comma.
    void WriteProfileIn(const std::string& level, double x, double y, const std::string& more = {}) const {
        WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":")" + level +
                                           R"(","level|spawn_x":)" + std::to_string(x) +
                                           R"(,"level|spawn_y":)" + std::to_string(y) + more + "}");
    }

    std::filesystem::path SaveFile(const std::string& name) const { return SaveFileIn(SaveRoot(), name); }
    static std::filesystem::path SaveFileIn(const std::filesystem::path& saveRoot, const std::string& name) {
        return saveRoot / "Vornak" / "savegame" / name;
    }

    void WriteSaveFile(const std::string& name, const std::string& text) const {
        WriteFile(SaveFile(name), text);
    }
    std::string ReadSaveFile(const std::string& name) const { return ReadFile(SaveFile(name)); }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    /// The shadow page's reset picture, anywhere in the save area.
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
