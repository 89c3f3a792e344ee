/*
 * Builds sprites from the game data's records or from single files and puts them into the sprite
 * table. At start the pages are uploaded first, because the resulting texture ids, one per page in
 * page order, are what turns a record's page numbers into engine textures. Files are chosen by
 * extension between a vector, a skeleton and an image loader, each of which answers null on
 * failure, so that the table is touched only with a finished sprite. Changing a sprite that
 * instances already show ends with a refresh of their bounding boxes.
 */
#include "engine/gfx/sprites/sprite_loading.h"

#include "engine/core/report/console.h"
#include "engine/data/game_data.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/images/image_loader.h"
#include "engine/gfx/sprites/sprite_pages.h"
#include "engine/gfx/sprites/sprite_services_impl.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/io/files/load_save.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/rooms/room_services.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>

namespace vornak {

namespace {

/// The record's texture-page entries (its frames, or a vector sprite's textures), each naming the
/// engine texture its page was uploaded as; -1 for an entry or page that is not there.
std::vector<TexturePageEntry> PageEntries(const SpriteRecord& record, const GameResources& resources,
                                          std::span<const int32_t> pageTextures) {
    // Each frame index yields one entry, even a bad one, so an entry's position stays equal to its
    // frame number.
    std::vector<TexturePageEntry> entries;
    const std::vector<TexturePageEntry>& all = resources.pageEntries.entries;
    for (const int32_t index : record.frames) {
        TexturePageEntry entry{};
        entry.texture = -1;
        if (index >= 0 && static_cast<size_t>(index) < all.size()) entry = all[static_cast<size_t>(index)];
        // Until here the entry's texture is a page number, and it is replaced by that page's
        // texture id: page 2 with ids {5, 6, 9} becomes 9. A page of -1 becomes the largest
        // size_t, fails the range test and stays -1.
        const auto page = static_cast<size_t>(entry.texture);
        entry.texture = static_cast<int16_t>(page < pageTextures.size() ? pageTextures[page] : -1);
        entries.push_back(entry);
    }
    return entries;
}

// Turns one stored record into a sprite of its kind. It always answers a sprite, even when the
// vector or skeleton data cannot be read, so the record still fills its place in the table.
std::unique_ptr<CSprite> FromRecord(const SpriteRecord& record, const GameResources& resources,
                                    std::span<const int32_t> pageTextures) {
    auto sprite = std::make_unique<CSprite>();
    sprite->name = std::string(record.name);
    sprite->kind = static_cast<int32_t>(record.kind);
    sprite->width = record.width;
    sprite->height = record.height;
    sprite->originX = record.originX;
    sprite->originY = record.originY;
    sprite->bboxMode = record.bboxMode;
    sprite->bbox = {record.bboxLeft, record.bboxTop, record.bboxRight, record.bboxBottom};
    sprite->transparent = record.transparent;
    sprite->smooth = record.smooth;
    sprite->preload = record.preload;
    // The two flags exclude each other; with another collision kind both stay false.
    sprite->precise = record.collisionKind == kCollisionKindPrecise;
    sprite->rotatedRectangle = record.collisionKind == kCollisionKindRotatedRectangle;
    sprite->playbackSpeed = record.playbackSpeed;
    sprite->playbackSpeedType = record.playbackSpeedKind;
    sprite->frameCount = record.FrameCount();
    if (record.kind == SpriteKind::Bitmap) sprite->entries = PageEntries(record, resources, pageTextures);
    for (const std::span<const uint8_t> stored : record.masks) {
        // A mask has to hold one byte per pixel, 128 for a 16x8 sprite. One of another length is
        // dropped, so there can be fewer masks than frames.
        if (stored.size() != static_cast<size_t>(record.width) * static_cast<size_t>(record.height)) continue;
        sprite->masks.emplace_back(record.width, record.height, stored);
    }
    if (record.kind == SpriteKind::Vector) {
        // The page entries are attached only after a successful load, as they are stored in the
        // vector data itself. This branch returns early, so the box saving and ComputeBounds below
        // do not run for vector sprites.
        const std::string error =
            sprite->LoadVectorData(record.kindData, record.originX, record.originY, true);
        if (!error.empty()) {
            DebugConsole().Output("Sprite %s: %s\n", sprite->name.c_str(), error.c_str());
        } else {
            sprite->vector->pageEntries = PageEntries(record, resources, pageTextures);
        }
        return sprite;
    }
    if (record.kind == SpriteKind::Skeleton) {
        // A skeleton that cannot be read leaves the sprite without one: its instances get none.
        std::string error = "no skeleton support";
        // Without hooks the text set above is what gets printed; otherwise Load can replace it
        // with its own reason.
        if (SkeletonSpriteHooks* hooks = SkeletonSprite_Hooks())
            sprite->skeleton = hooks->Load(record, error);
        if (sprite->skeleton == nullptr)
            DebugConsole().Output("Sprite %s: %s\n", sprite->name.c_str(), error.c_str());
    }
    // ComputeBounds may overwrite the mode and the box, so both are saved before the call and put
    // back after it.
    const int32_t bboxMode = sprite->bboxMode;
    const BoundingBox box = sprite->bbox;
    sprite->ComputeBounds();
    // The stored box is the one the game was built with: only the radius is computed here.
    sprite->bboxMode = bboxMode;
    sprite->bbox = box;
    return sprite;
}

// Null stands for three failures alike: the file is not found, the image cannot be decoded, or the
// strip is refused. Image_Decode answers an error text, so an empty one means success.
std::unique_ptr<CSprite> LoadImageSprite(std::string_view name, int32_t frames, bool precise,
                                         bool transparent, bool smooth, bool preload, int32_t originX,
                                         int32_t originY) {
    const std::optional<std::vector<uint8_t>> bytes = Sprite_ReadFile(name);
    if (!bytes) return nullptr;
    RgbaImage image;
    if (!Image_Decode(*bytes, image).empty()) return nullptr;
    auto sprite = std::make_unique<CSprite>();
    if (!sprite->SetFromStrip(image, frames, precise, transparent, smooth, preload, originX, originY))
        return nullptr;
    return sprite;
}

/// Whether the name ends in `extension` (lower case), compared without case.
bool HasExtension(std::string_view name, std::string_view extension) {
    // Without this test the subtraction below would wrap round for a short name and substr would
    // throw.
    if (name.size() < extension.size()) return false;
    const std::string_view tail = name.substr(name.size() - extension.size());
    // Only the name's side is lowered, so "HERO.JSON" matches ".json" but an extension passed in
    // capitals would match nothing. The cast is needed because tolower is undefined for negative
    // char values.
    return std::equal(tail.begin(), tail.end(), extension.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

/// A skeleton named by one of its two files: the skeleton sprite's own loader reads both.
std::unique_ptr<CSprite> LoadSkeletonSprite(std::string_view name) {
    SkeletonSpriteHooks* hooks = SkeletonSprite_Hooks();
    if (hooks == nullptr) return nullptr;
    auto sprite = std::make_unique<CSprite>();
    sprite->skeleton = hooks->LoadFile(name);
    if (sprite->skeleton == nullptr) return nullptr;
    sprite->kind = static_cast<int32_t>(SpriteKind::Skeleton);
    // The frame count is a fixed constant here, not something read from the skeleton.
    sprite->frameCount = kSkeletonFrameCount;
    return sprite;
}

std::unique_ptr<CSprite> LoadVectorSprite(std::string_view name, int32_t originX, int32_t originY) {
    const std::optional<std::vector<uint8_t>> bytes = Sprite_ReadFile(name);
    if (!bytes) return nullptr;
    auto sprite = std::make_unique<CSprite>();
    const std::string error = sprite->LoadVectorData(*bytes, originX, originY, false);
    if (!error.empty()) {
        DebugConsole().Output("%s: %s\n", std::string(name).c_str(), error.c_str());
        return nullptr;
    }
    return sprite;
}

} // namespace

// A file in the save area hides one of the same name in the bundle. Nullopt means that neither
// place has it.
std::optional<std::vector<uint8_t>> Sprite_ReadFile(std::string_view name) {
    if (LoadSave_SaveFileExists(name)) return LoadSave_ReadSaveFile(name);
    if (LoadSave_BundleFileExists(name)) return LoadSave_ReadBundleFile(name);
    return std::nullopt;
}

// A page with an error still adds its -1, because ids are looked up by page number and a skipped
// page would shift those after it. The deferred callback holds references to the page and the data
// block, not copies.
std::vector<int32_t> TexturePages_Upload(const GameData& data) {
    std::vector<int32_t> ids;
    for (const TexturePage& page : data.resources.texturePages) {
        // The game data outlives its textures (Sprites_LoadFromGameData's pages live as long).
        // Once decoded, the stored image is read again only after a flush: its mapped pages go
        // back to the system until then.
        ids.push_back(page.error.empty()
                          ? Texture_CreateDeferred(static_cast<int32_t>(page.width),
                                                   static_cast<int32_t>(page.height),
                                                   [&page, &bytes = data.block] {
                                                       RgbaImage image;
                                                       (void)TexturePage_Decode(page, image);
                                                       bytes.Forget(page.dataOffset, page.data.size());
                                                       return std::move(image.pixels);
                                                   })
                          : -1);
    }
    return ids;
}

// The old table is emptied first, so that indices start again from the first record. The page list
// is set with the same ids that the records' entries are resolved with.
void Sprites_LoadFromGameData(const GameData& data, std::span<const int32_t> pageTextures) {
    Sprite_FreeAll();
    SpritePages_Set(data.resources.texturePages, pageTextures);
    for (const std::optional<SpriteRecord>& record : data.resources.sprites) {
        if (record) {
            Sprite_Add(FromRecord(*record, data.resources, pageTextures));
        } else {
            // A missing record still takes a slot, which keeps later sprites at their record's
            // index: with A, none, B, sprite 2 is B.
            Sprite_AddEmptySlot();
        }
    }
    Sprites_InstallServices(&data.block);
}

// The arguments that count depend on the extension: a skeleton uses only the name, a vector sprite
// the name and origin, an image all of them.
int32_t Sprite_AddFromFile(std::string_view name, int32_t frames, bool precise, bool transparent, bool smooth,
                           bool preload, int32_t originX, int32_t originY) {
    std::unique_ptr<CSprite> sprite;
    if (HasExtension(name, ".wzs"))
        sprite = LoadVectorSprite(name, originX, originY);
    else if (HasExtension(name, ".json") || HasExtension(name, ".atlas"))
        sprite = LoadSkeletonSprite(name);
    else
        sprite = LoadImageSprite(name, frames, precise, transparent, smooth, preload, originX, originY);
    return sprite ? Sprite_Add(std::move(sprite)) : -1;
}

// Only the image loader is used here, whatever the extension. The index is checked before any file
// is read, and instances are refreshed only once the new sprite is in place.
bool Sprite_ReplaceFromFile(int32_t index, std::string_view name, int32_t frames, bool precise,
                            bool transparent, bool smooth, bool preload, int32_t originX, int32_t originY) {
    if (index < 0 || index >= Sprite_Count()) return false;
    // Differs from the script: the new sprite is loaded first, so a failed replace keeps the old
    // one (there a failed load lost it).
    std::unique_ptr<CSprite> sprite =
        LoadImageSprite(name, frames, precise, transparent, smooth, preload, originX, originY);
    if (!sprite || !Sprite_Put(index, std::move(sprite))) return false;
    Sprite_RefreshInstances(index);
    return true;
}

// Brings the boxes of instances showing this sprite in line with its new contents. Call it after
// the table holds the new data, as each box is computed at once.
void Sprite_RefreshInstances(int32_t index) {
    const InstanceList* list = Rooms().Room_InstanceList();
    if (list == nullptr) return;
    for (CInstance* instance = list->head; instance != nullptr; instance = instance->listNext) {
        if (instance->GetSpriteIndex() != index) continue;
        // The stored box still describes the old sprite, so it is marked stale before the
        // computation.
        instance->instanceFlags |= kInstanceBoxOutOfDate;
        Rooms().CInstance_ComputeBoundingBox(instance);
    }
}

} // namespace vornak
