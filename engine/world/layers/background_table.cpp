#include "engine/world/layers/background_table.h"

#include "engine/data/resource_chunks.h"

namespace vornak {
namespace {

std::vector<std::unique_ptr<CBackground>> g_backgrounds;

std::unique_ptr<CBackground> FromRecord(const BackgroundRecord& record, const GameResources& resources,
                                        std::span<const int32_t> pageTextures) {
    auto bg = std::make_unique<CBackground>();
    bg->name = std::string(record.name);
    const std::vector<TexturePageEntry>& entries = resources.pageEntries.entries;
    if (record.entry >= 0 && static_cast<size_t>(record.entry) < entries.size()) {
        bg->hasEntry = true;
        bg->entry = entries[static_cast<size_t>(record.entry)];
        const auto page = static_cast<size_t>(bg->entry.texture);
        bg->entry.texture = static_cast<int16_t>(page < pageTextures.size() ? pageTextures[page] : -1);
        bg->width = bg->entry.frameWidth;
        bg->height = bg->entry.frameHeight;
    }
    bg->tileWidth = record.tileWidth;
    bg->tileHeight = record.tileHeight;
    bg->borderX = record.borderX;
    bg->borderY = record.borderY;
    bg->columns = record.columns;
    bg->framesPerTile = record.framesPerTile;
    bg->tileCount = record.tileCount;
    bg->frameTimeMicroseconds = record.frameTimeMicroseconds;
    bg->tileIds = record.tileIds;
    return bg;
}

} // namespace

int32_t CBackground::ImageOf(uint32_t tile, int64_t frame) const {
    return ImageAtWrapped(tile, WrapFrame(frame));
}

int64_t CBackground::WrapFrame(int64_t frame) const {
    if (framesPerTile <= 0) return 0;
    frame %= framesPerTile;
    return frame < 0 ? frame + framesPerTile : frame;
}

int32_t CBackground::ImageAtWrapped(uint32_t tile, int64_t wrapped) const {
    if (framesPerTile <= 0) return static_cast<int32_t>(tile);
    const uint64_t at =
        static_cast<uint64_t>(tile) * static_cast<uint64_t>(framesPerTile) + static_cast<uint64_t>(wrapped);
    return at < tileIds.size() ? tileIds[at] : static_cast<int32_t>(tile);
}

const CBackground* Background_GetOrNull(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= g_backgrounds.size()) return nullptr;
    return g_backgrounds[static_cast<size_t>(index)].get();
}

bool Background_Exists(int32_t index) {
    return Background_GetOrNull(index) != nullptr;
}

int32_t Background_Count() {
    return static_cast<int32_t>(g_backgrounds.size());
}

int32_t Background_GetWidth(int32_t index) {
    const CBackground* bg = Background_GetOrNull(index);
    return bg != nullptr ? bg->width : 0;
}

int32_t Background_GetHeight(int32_t index) {
    const CBackground* bg = Background_GetOrNull(index);
    return bg != nullptr ? bg->height : 0;
}

int32_t Background_Add(std::unique_ptr<CBackground> background) {
    g_backgrounds.push_back(std::move(background));
    return static_cast<int32_t>(g_backgrounds.size() - 1);
}

void Background_FreeAll() {
    g_backgrounds.clear();
}

void Backgrounds_Load(const GameResources& resources, std::span<const int32_t> pageTextures) {
    Background_FreeAll();
    for (const std::optional<BackgroundRecord>& record : resources.backgrounds)
        Background_Add(record ? FromRecord(*record, resources, pageTextures) : nullptr);
}

} // namespace vornak
