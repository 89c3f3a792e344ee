#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/facade/game_code.h"
#include "game/facade/game_variables_access.h"
#include "game/registry/game_variables.h"
#include "tests/game/harness/game_harness.h"
#include "tests/game/render/render_test.h"

// What the boot's tests share: array elements and built-ins used the way other game code would
// (SetVariable comes with the render tests' support), and files in the save folder the game reads
// its settings and profiles from.
namespace vornak::game::testing {

/// Element `index` (row * 32000 + column for a table) of an array variable of `target`.
inline Value Element(int32_t target, int32_t slot, int32_t index) {
    Value value;
    Game_VariableAccess().get(nullptr, nullptr, target, kGameVariableIdBase + slot, index, value.raw());
    return value;
}
inline void SetElement(int32_t target, int32_t slot, int32_t index, const Value& value) {
    Value copy = value;
    Game_VariableAccess().set(nullptr, nullptr, target, kGameVariableIdBase + slot, index, copy.raw());
}

/// Calls a built-in as game code outside any instance would (instance_create_layer, room_goto).
template <typename... Args> Value CallBuiltin(const NameIdRecord& builtin, const Args&... arguments) {
    const GameCode code("boot_test", nullptr, nullptr);
    return code.Call(builtin, arguments...);
}

/// The folder of the save group "savegame" below a test's save root.
inline std::filesystem::path SaveGameFolder(const std::filesystem::path& saveRoot) {
    return saveRoot / "Vornak" / "savegame";
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

} // namespace vornak::game::testing
