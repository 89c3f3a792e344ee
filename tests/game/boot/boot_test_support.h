#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/facade/game_code.h"
#include "game/facade/game_variables_access.h"
#include "game/registry/game_variables.h"
#include "tests/game/harness/game_harness.h"

// What the boot's tests share: files in the save folder the game reads its settings and profiles
// from.
namespace vornak::game::testing {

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
