/*
 * Packs a manifest into game data, reads it back and compares the two entry by entry. The
 * PackedManifest constructor takes the whole path: read, bind, stage into a temporary folder,
 * pack, load. ExpectDataMatchesManifest also accepts data that came from elsewhere, such as the
 * file the build packed. Its helpers compare the counts first and then index the records, because
 * a wrong count would make the indexing meaningless.
 */
#include "tests/tools/content/packed_manifest.h"

#include "engine/data/audio_chunks.h"
#include "tests/engine/data/packed_frames.h"
#include "tools/content/game_description.h"
#include "tools/level/level_images.h"
#include "tools/pack/file_output.h"
#include "tools/pack/json_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <unistd.h>
#include <utility>

namespace vornak::content {

namespace {

// The process id separates test processes and the counter separates calls within one, so two
// packed manifests can exist at once. The third call in process 812 gives vornak-content-812-2.
std::filesystem::path FreshFolder() {
    static std::atomic<int> next{0};
    const auto path = std::filesystem::temp_directory_path() /
                      ("vornak-content-" + std::to_string(getpid()) + "-" + std::to_string(next++));
    // An earlier process may have had the same id; files it left behind must not mix with the new
    // stage.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

// Walks the slots and the manifest's objects together, which needs the objects in ascending order
// of index. With objects at 0 and 2 in three slots, slot 1 must be empty and `next` waits at the
// second object until slot 2. An object out of order would hold `next` back, and the slots after
// it would be expected empty.
void ExpectObjects(const GameData& data, const Manifest& m) {
    ASSERT_EQ(data.objects.size(), static_cast<size_t>(m.objectSlots));
    size_t next = 0;
    for (int32_t index = 0; index < m.objectSlots; ++index) {
        const auto& record = data.objects[static_cast<size_t>(index)];
        if (next >= m.objects.size() || m.objects[next].index != index) {
            EXPECT_FALSE(record.has_value()) << "object slot " << index << " is empty";
            continue;
        }
        const Object& o = m.objects[next++];
        ASSERT_TRUE(record.has_value()) << o.name;
        EXPECT_EQ(record->name, o.name);
        // The parent is stored as a slot number, with -1 for none. The lookup is dereferenced
        // unchecked, relying on the manifest reader to refuse a parent that names no object.
        EXPECT_EQ(record->parentIndex, o.parent.empty() ? -1 : m.FindObject(o.parent)->index) << o.name;
        EXPECT_EQ(record->spriteIndex, o.sprite) << o.name;
        EXPECT_EQ(record->visible, o.visible) << o.name;
        EXPECT_EQ(record->solid, o.solid) << o.name;
        EXPECT_EQ(record->persistent, o.persistent) << o.name;
        EXPECT_EQ(record->depth, o.depth) << o.name;
        // The record groups events by type and refers to code by id, while the manifest has one
        // flat list. Both are turned into function names to be comparable.
        std::vector<std::string> bound, listed;
        for (const auto& ofType : record->events)
            for (const auto& e : ofType)
                bound.emplace_back(data.code.at(static_cast<size_t>(e.codeId)).name);
        for (const ObjectEvent& e : o.events)
            listed.push_back(EventFunctionName(o, e));
        // Sorting removes the difference in order but keeps duplicates, so an event bound twice
        // still shows.
        std::sort(bound.begin(), bound.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(bound, listed) << o.name;
    }
}

/// The piece images of the manifest's levels, packed after its sprites in this order, and
/// whether each is a drawn-solid mask.
std::vector<std::pair<std::string, bool>> LevelSprites(const Manifest& m) {
    std::vector<std::pair<std::string, bool>> names;
    for (const std::string& path : m.levels) {
        std::string text, error;
        EXPECT_TRUE(pack::ReadTextFile(path, text, error)) << error;
        // The order matters: levels as the manifest lists them, images as the renderer returns
        // them. ExpectSprites pairs these names with records by position.
        for (const level::LevelImage& image : level::LevelImages_Render(level::LevelDescription_Read(text)))
            names.emplace_back(image.name, image.collisionMask);
    }
    return names;
}

// Manifest sprites, empty ones included, fill the first slots, and level images follow.
void ExpectSprites(const GameData& data, const Manifest& m) {
    const std::vector<std::pair<std::string, bool>> levelSprites = LevelSprites(m);
    ASSERT_EQ(data.resources.sprites.size(), m.sprites.size() + levelSprites.size());
    for (size_t i = 0; i < levelSprites.size(); ++i) {
        const auto& [name, solid] = levelSprites[i];
        // With 10 manifest sprites, the third level image is expected in slot 12.
        const auto& record = data.resources.sprites[m.sprites.size() + i];
        ASSERT_TRUE(record.has_value()) << name;
        EXPECT_EQ(record->name, name);
        EXPECT_EQ(record->originX, 0) << name;
        // the loader tests the drawn solids pixel by pixel
        EXPECT_EQ(record->collisionKind, solid ? 1 : 0) << name;
        EXPECT_EQ(record->OneMaskPerFrame(), solid) << name;
    }
    for (const Sprite& s : m.sprites) {
        const auto& record = data.resources.sprites[static_cast<size_t>(s.index)];
        // Checks both directions: an empty entry must have no record, and any other must have one.
        ASSERT_EQ(record.has_value(), !s.empty) << s.name;
        if (s.empty) continue;
        EXPECT_EQ(record->name, s.name);
        EXPECT_EQ(record->FrameCount(), s.frames) << s.name;
        EXPECT_EQ(record->width, s.width) << s.name;
        EXPECT_EQ(record->height, s.height) << s.name;
        EXPECT_EQ(record->originX, s.originX) << s.name;
        EXPECT_EQ(record->originY, s.originY) << s.name;
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((std::array{record->bboxLeft, record->bboxTop, record->bboxRight, record->bboxBottom}),
                  (std::array{s.maskLeft, s.maskTop, s.maskRight, s.maskBottom}))
            << s.name << " collides with its manifest box";
    }
}

void ExpectSounds(const GameData& data, const Manifest& m) {
    ASSERT_EQ(data.resources.sounds.size(), m.sounds.size());
    for (const Sound& s : m.sounds) {
        const auto& record = data.resources.sounds[static_cast<size_t>(s.index)];
        ASSERT_EQ(record.has_value(), s.kind != SoundKind::Empty) << s.name;
        // After the assertion above, a missing record can only belong to an Empty entry.
        if (!record) continue;
        EXPECT_EQ(record->name, s.name);
        EXPECT_EQ(record->group, 0) << s.name;
        // Effects play from memory as PCM; music stays Ogg Vorbis, decoded while it plays.
        const bool effect = s.kind == SoundKind::Effect;
        EXPECT_EQ(record->storage, effect ? sound_storage::kPcmInMemory : sound_storage::kCompressed)
            << s.name;
        // The audio data has its own numbering, so it is found through the record's dataIndex and
        // not the sound's index.
        const auto bytes = data.resources.audioData.at(static_cast<size_t>(record->dataIndex));
        // The next check reads four bytes, so shorter data must stop here.
        ASSERT_GE(bytes.size(), 4u) << s.name;
        // RIFF opens a WAV file and OggS opens an Ogg page, so this shows that the bytes agree
        // with the storage flag.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), effect ? "RIFF" : "OggS") << s.name;
    }
}

void ExpectRooms(const GameData& data, const Manifest& m) {
    ASSERT_EQ(data.rooms.size(), m.rooms.size());
    // Play order is the order of the manifest's list, while records are stored by index. Rooms
    // listed with indices 0, 2, 1 must give exactly that order.
    std::vector<int32_t> order;
    for (const Room& r : m.rooms)
        order.push_back(r.index);
    EXPECT_EQ(data.header.roomOrder, order);
    for (const Room& r : m.rooms) {
        const auto& record = data.rooms[static_cast<size_t>(r.index)];
        ASSERT_TRUE(record.has_value()) << r.name;
        EXPECT_EQ(record->name, r.name);
        EXPECT_EQ(record->width, r.width) << r.name;
        EXPECT_EQ(record->height, r.height) << r.name;
        EXPECT_EQ(record->speed, m.game.roomSpeed) << r.name;
        EXPECT_TRUE(record->flags & RoomRecord::kViewsEnabled) << r.name;
        ASSERT_FALSE(record->views.empty()) << r.name;
        const RoomView& view = record->views[0];
        EXPECT_TRUE(view.visible) << r.name;
        // View and port sizes come from the game's settings, so every room must carry the same
        // ones.
        EXPECT_EQ(
            std::vector<int32_t>({view.viewWidth, view.viewHeight, view.portWidth, view.portHeight}),
            std::vector<int32_t>({m.game.viewWidth, m.game.viewHeight, m.game.portWidth, m.game.portHeight}));

        // The game's shared instance layers come first, then the room's own backgrounds; the
        // stored layers must have this same order.
        std::vector<std::string> layers(m.game.instanceLayers);
        for (const BackgroundLayer& b : r.backgroundLayers)
            layers.push_back(b.name);
        std::vector<std::string> stored;
        for (const RoomLayer& l : record->layers)
            stored.emplace_back(l.name);
        EXPECT_EQ(stored, layers) << r.name;

        ASSERT_EQ(record->instances.size(), r.instances.size()) << r.name;
        for (size_t i = 0; i < r.instances.size(); ++i) {
            const vornak::RoomInstance& stored = record->instances[i];
            // As with parents, the reader is relied on to have refused an unknown object.
            EXPECT_EQ(stored.objectIndex, m.FindObject(r.instances[i].object)->index) << r.name;
            EXPECT_EQ(stored.x, r.instances[i].x) << r.name;
            EXPECT_EQ(stored.y, r.instances[i].y) << r.name;
            const auto layer =
                std::find_if(record->layers.begin(), record->layers.end(),
                             [&](const RoomLayer& l) { return l.name == r.instances[i].layer; });
            ASSERT_NE(layer, record->layers.end());
            // The layer must hold this instance's id and no other, so the check expects each
            // instance of a room to have a layer to itself. std::get throws if the named layer is
            // not an instance layer.
            EXPECT_EQ(std::get<LayerInstances>(layer->data).instanceIds,
                      std::vector<int32_t>{stored.instanceId})
                << r.name;
        }
    }
}

// Fonts are matched by their index, texture groups by their position in the list.
void ExpectFontsAndGroups(const GameData& data, const Manifest& m) {
    ASSERT_EQ(data.resources.fonts.size(), m.fonts.size());
    for (const Font& f : m.fonts) {
        const auto& record = data.resources.fonts[static_cast<size_t>(f.index)];
        ASSERT_TRUE(record.has_value()) << f.name;
        EXPECT_EQ(record->name, f.name);
        EXPECT_FALSE(record->glyphs.empty()) << f.name;
    }
    ASSERT_EQ(data.resources.textureGroups.size(), m.textureGroups.size());
    for (size_t i = 0; i < m.textureGroups.size(); ++i) {
        const vornak::TextureGroup& group = data.resources.textureGroups[i];
        EXPECT_EQ(group.name, m.textureGroups[i].name);
        // Copied to the stored element type so that the vectors can be compared; the order of the
        // sprites counts too.
        std::vector<uint32_t> sprites(m.textureGroups[i].sprites.begin(), m.textureGroups[i].sprites.end());
        EXPECT_EQ(group.sprites, sprites) << group.name;
        // Holds for a group that lists no sprites as well.
        EXPECT_FALSE(group.textures.empty()) << group.name;
    }
}

} // namespace

// A refusal is recorded without ending the test, and the pointer is returned as the loader left
// it, so callers should check it for null before use.
std::unique_ptr<GameData> LoadGameData(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(bytes, nullptr, data);
    EXPECT_TRUE(status.ok()) << status.error;
    return data;
}

RgbaImage PackedFrame(const GameData& data, int32_t sprite, int32_t frame) {
    return PackedFrames(data).Frame(sprite, frame);
}

// Members are initialised in the order the struct declares them, not the order written here.
// `manifest` must stay declared before `code`, which is bound from it.
PackedManifest::PackedManifest(const std::string& folder, const std::vector<std::string>& registered)
    : stage(FreshFolder()), manifest(Manifest_Read(folder)), code(Code_Bind(manifest, registered, {})) {
    // Must run before the description is read back, since it writes description.json into the
    // stage.
    GameDescription_Stage(manifest, code, stage.string(), false);
    std::string json, error;
    EXPECT_TRUE(pack::ReadTextFile((stage / "description.json").string(), json, error)) << error;
    data = LoadGameData(pack::PackGame(pack::ReadJsonDescription(json, stage.string())));
}

// The staged files last as long as the object, so a test can inspect them through `stage` until
// then.
PackedManifest::~PackedManifest() {
    std::filesystem::remove_all(stage);
}

// A fatal assertion returns only from the helper it is in, so the helpers after it still run and
// one run can report faults of several kinds.
void ExpectDataMatchesManifest(const GameData& data, const Manifest& manifest) {
    EXPECT_EQ(data.header.projectName, manifest.game.projectName);
    ExpectObjects(data, manifest);
    ExpectSprites(data, manifest);
    ExpectSounds(data, manifest);
    ExpectRooms(data, manifest);
    ExpectFontsAndGroups(data, manifest);
}

} // namespace vornak::content
