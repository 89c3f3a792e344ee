#include "engine/net/steam/steam_local_file.h"

#include "engine/io/files/load_save.h"

namespace vornak {
namespace {
/// Room of the resolved path, terminator included.
constexpr size_t kLocalPathCapacity = 1024;
} // namespace

std::optional<std::string> SteamLocalFile_Find(const std::string& name) {
    if (LoadSave_SaveFileExists(name)) return LoadSave_MakeSavePath(name, kLocalPathCapacity);
    if (LoadSave_BundleFileExists(name)) return LoadSave_MakeBundlePath(name, kLocalPathCapacity);
    return std::nullopt;
}

} // namespace vornak
