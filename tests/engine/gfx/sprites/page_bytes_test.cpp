#include "engine/data/game_data.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/sprites/sprite_loading.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/world/rooms/sprite_services.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tools/pack/game_description.h"
#include "tools/pack/json_description.h"
#include "tools/pack/texture_atlas.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

namespace vornak::test {
namespace {

/// A game whose one sprite is a side x side frame of noise, which its encoding cannot shrink
/// much: the stored page (and a precise sprite's stored mask) spans many memory pages.
std::vector<uint8_t> NoiseGame(uint32_t side, bool precise) {
    pack::GameDescription g = pack::ReadJsonDescription(
        R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": "Noise",
                       "major_version": 2}})");
    pack::TextureAtlas atlas(g.resources, {side * 2, 2, TextureEncoding::Png});
    std::vector<RgbaImage> noise{{side, side, std::vector<uint8_t>(size_t{side} * side * 4)}};
    std::mt19937 random(7);
    for (uint8_t& byte : noise[0].pixels)
        byte = static_cast<uint8_t>(random());
    SpriteRecord record = pack::MakeSprite(g, "spr_noise", noise, atlas, precise);
    atlas.Finish();
    g.resources.sprites = {record};
    return pack::PackGame(g);
}

/// The game `written` opened from a mapped file, which is already gone from the disk.
std::unique_ptr<GameData> MappedGame(const std::vector<uint8_t>& written) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vornak-page-bytes-" + std::to_string(::getpid()) + ".win");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
    GameBytes bytes;
    const std::string mapped = bytes.Map(path.string());
    std::filesystem::remove(path); // the mapping keeps the file's bytes
    std::unique_ptr<GameData> data;
    if (!mapped.empty() || !GameData_Open(std::move(bytes), data).ok() ||
        !GameData_ReadEarlyChunks(*data).ok() || !GameData_ProcessChunks(*data, nullptr).ok())
        return nullptr;
    return data;
}

/// How many of the memory pages holding `bytes` are mapped into this process now (not merely in
/// the system's file cache, which is what mincore would report).
size_t ResidentPages(std::span<const uint8_t> bytes) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<uintptr_t>(bytes.data()) / page;
    const auto last = (reinterpret_cast<uintptr_t>(bytes.data()) + bytes.size() - 1) / page;
    const int pagemap = ::open("/proc/self/pagemap", O_RDONLY);
    size_t resident = 0;
    for (uintptr_t p = first; p <= last; ++p) {
        uint64_t entry = 0;
        if (::pread(pagemap, &entry, sizeof entry, static_cast<off_t>(p * sizeof entry)) == sizeof entry)
            resident += (entry >> 63) & 1;
    }
    ::close(pagemap);
    return resident;
}

using PageBytesTest = GfxTest;

// A decoded page's stored image goes back to the system: the texture holds the pixels, and a
// flush decodes the same pixels again from the file.
TEST_F(PageBytesTest, AMappedPageHandsItsStoredImageBackOnceDecodedAndDecodesTheSameAfterAFlush) {
    const std::unique_ptr<GameData> data = MappedGame(NoiseGame(128, false));
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->resources.texturePages.size(), 1u);
    const TexturePage& page = data->resources.texturePages[0];
    ASSERT_GT(page.data.size(), 16u * 4096) << "noise is stored nearly whole";

    const std::vector<int32_t> textures = TexturePages_Upload(*data);
    uint32_t sum = 0;
    for (const uint8_t byte : page.data)
        sum += byte;
    const size_t pages = ResidentPages(page.data);
    EXPECT_GT(pages, 16u) << "reading the stored image maps it in (sum " << sum << ")";

    std::vector<uint8_t> decoded, again;
    ASSERT_TRUE(Texture_ReadPixels(textures.at(0), &decoded));
    EXPECT_LE(ResidentPages(page.data), 2u) << "only the pages it shares with its neighbours stay";

    Texture_Flush(textures[0]);
    ASSERT_TRUE(Texture_ReadPixels(textures[0], &again));
    EXPECT_EQ(page.decodes, 2u);
    EXPECT_EQ(again, decoded);
    Texture_Free(textures[0]);
}

// A precise pass over a stored mask hands its pages back when it ends; the mask reads the same
// bytes from the file afterwards.
TEST_F(PageBytesTest, AReleasedStoredMaskLeavesMemoryAndReadsTheSameAgain) {
    const std::unique_ptr<GameData> data = MappedGame(NoiseGame(512, true));
    ASSERT_NE(data, nullptr);
    const std::vector<int32_t> textures = TexturePages_Upload(*data);
    Sprites_LoadFromGameData(*data, textures);
    const CSprite* sprite = Sprite_Data(0);
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->masks.size(), 1u);
    const std::span<const uint8_t> bits = sprite->masks[0].bits;
    ASSERT_GT(bits.size(), 32u * 4096);

    const std::vector<uint8_t> read(bits.begin(), bits.end());
    EXPECT_GT(ResidentPages(bits), 32u) << "reading the mask maps it in";
    Sprites().SpriteMask_Release(0);
    EXPECT_LE(ResidentPages(bits), 2u) << "only the pages it shares with its neighbours stay";
    EXPECT_TRUE(std::equal(bits.begin(), bits.end(), read.begin(), read.end()));

    Sprite_FreeAll();
    for (const int32_t texture : textures)
        Texture_Free(texture);
}

} // namespace
} // namespace vornak::test
