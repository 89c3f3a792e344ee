#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/data/png_codec.h"

#include "tools/pack/file_output.h"
#include "tools/pack/game_description.h"
#include "tools/pack/json_description.h"

namespace vornak {

/// Game-data files packed into a per-process temporary folder: a game with the demo's two
/// scripts, and one without any code.
class PackedFixture {
  public:
    PackedFixture() {
        directory_ = std::filesystem::temp_directory_path() / ("vornak_app_" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory_);
    }
    ~PackedFixture() { std::filesystem::remove_all(directory_); }

    std::string Path(const std::string& name) const { return (directory_ / name).string(); }

    /// Packs a game named `name`; with `demoScripts` it holds the demo's code and scripts.
    /// `extra`: further top-level members of the description, each with a leading comma; the
    /// files it names are read from the fixture's folder.
    std::string Write(const std::string& name, bool demoScripts, const std::string& extra = {}) const {
        std::string json =
            R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": ")" + name +
            R"(", "window_width": 64, "window_height": 48, "room_order": [0]})";
        if (demoScripts)
            json +=
                R"(, "code": [{"name": "wzl_Script_scr_demo_walk"}, {"name": "wzl_Script_scr_demo_count"}],
                        "scripts": [{"name": "scr_demo_walk", "code": 0}, {"name": "scr_demo_count", "code": 1}])";
        json += extra + "}";
        const std::string path = Path(name + ".win");
        const std::vector<uint8_t> bytes = pack::PackGame(pack::ReadJsonDescription(json, directory_.string()));
        if (!pack::WriteFileAtomically(path, bytes).empty()) return {};
        return path;
    }

    /// Writes `rgba` (width x height pixels) as the PNG file `name` of the folder; false on failure.
    bool WritePng(const std::string& name, const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height) const {
        std::vector<uint8_t> png;
        if (!Png_EncodePixels(rgba, width, height, png).empty()) return false;
        std::ofstream out(Path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return static_cast<bool>(out);
    }

    /// A 6 x 5 frame, transparent but for a red 3 x 2 rectangle at (2, 1), as the PNG file `name`.
    bool WriteBoxPng(const std::string& name) const {
        std::vector<uint8_t> pixels(6 * 5 * 4, 0);
        for (int y = 1; y < 3; ++y)
            for (int x = 2; x < 5; ++x) {
                pixels[(y * 6 + x) * 4] = 255;
                pixels[(y * 6 + x) * 4 + 3] = 255;
            }
        return WritePng(name, pixels, 6, 5);
    }

  private:
    std::filesystem::path directory_;
};

} // namespace vornak
