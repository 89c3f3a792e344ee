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

/// Game-data files packed into a per-process temporary folder: a game with the demo's scripts,
/// objects and a room of its walkers and counter, and one without any code.
class PackedFixture {
  public:
    PackedFixture() {
        m_directory = std::filesystem::temp_directory_path() / ("vornak_app_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_directory);
    }
    ~PackedFixture() { std::filesystem::remove_all(m_directory); }

    std::string Path(const std::string& name) const { return (m_directory / name).string(); }

    /// Packs a game named `name`; with `demoGame` it holds the demo's code, scripts and objects
    /// and a room (speed 1000) of three walkers without sprites, starting at x = 8, 108 and 208,
    /// and the counter. `extra`: further top-level members of the description, each with a
    /// leading comma; the files it names are read from the fixture's folder. The room order
    /// names room 0, which the game without the demo's must bring in `extra`.
    std::string Write(const std::string& name, bool demoGame, const std::string& extra = {}) const {
        std::string json =
            R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": ")" + name +
            R"(", "window_width": 64, "window_height": 48, "room_order": [0]})";
        if (demoGame)
            json +=
                DemoCode() + R"(, "rooms": [{"name": "room_demo", "width": 320, "height": 240, "speed": 1000,
                "instances": [{"x": 8, "y": 60, "object": 0, "id": 100001},
                              {"x": 108, "y": 120, "object": 0, "id": 100002},
                              {"x": 208, "y": 180, "object": 0, "id": 100003, "scale_x": -1},
                              {"x": 0, "y": 0, "object": 1, "id": 100004}]}])";
        return Pack(name, json + extra + "}");
    }

    /// Packs the description `json` into the game `name`; its path, or empty when it cannot be
    /// written.
    std::string Pack(const std::string& name, const std::string& json) const {
        const std::string path = Path(name + ".win");
        const std::vector<uint8_t> bytes =
            pack::PackGame(pack::ReadJsonDescription(json, m_directory.string()));
        if (!pack::WriteFileAtomically(path, bytes).empty()) return {};
        return path;
    }

    /// The demo's code entries 0 to 5, its two scripts and its objects: 0 obj_demo_walker (no
    /// sprite), 1 obj_demo_counter (room start, step, draw GUI), then `moreObjects` (each with a
    /// leading comma); the whole with a leading comma.
    static std::string DemoCode(const std::string& moreObjects = {}) {
        return R"(, "code": [{"name": "wzl_Script_scr_demo_walk"}, {"name": "wzl_Script_scr_demo_count"},
                {"name": "wzl_Object_obj_demo_walker_Step_0"}, {"name": "wzl_Object_obj_demo_counter_Other_4"},
                {"name": "wzl_Object_obj_demo_counter_Step_0"}, {"name": "wzl_Object_obj_demo_counter_Draw_64"}],
            "scripts": [{"name": "scr_demo_walk", "code": 0}, {"name": "scr_demo_count", "code": 1}],
            "objects": [{"name": "obj_demo_walker", "events": [[], [], [], [{"subtype": 0, "code": 2}]]},
                        {"name": "obj_demo_counter", "events": [[], [], [], [{"subtype": 0, "code": 4}], [], [], [],
                            [{"subtype": 4, "code": 3}], [{"subtype": 64, "code": 5}]]})" +
               moreObjects + "]";
    }

    /// Writes `rgba` (width x height pixels) as the PNG file `name` of the folder; false on failure.
    bool WritePng(const std::string& name, const std::vector<uint8_t>& rgba, uint32_t width,
                  uint32_t height) const {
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
    std::filesystem::path m_directory;
};

} // namespace vornak
