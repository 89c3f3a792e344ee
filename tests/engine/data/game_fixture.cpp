/*
 * Builds a small game description in memory, packs it and loads it back for the data tests.
 * SmallGame sets only the fields that the requested version stores, and its records refer to one
 * another by index: code ids 0 to 2, object slots, sprites and rooms. RoundTrip packs a
 * description and binds its code names through a FakeRegistry, while LoadBytes takes a file image
 * that a test may first have altered with Poke32. A change to an index or a list length here
 * therefore shows up in the tests that expect those numbers.
 */
#include "tests/engine/data/game_fixture.h"

#include "engine/data/chunk_tags.h"
#include "tests/tools/pack/placeholder_images.h"

namespace vornak::test {

// The storage gets its full size before any handle is given out, so the addresses stay put. A
// repeated name keeps its first slot, since emplace does not overwrite.
FakeRegistry::FakeRegistry(std::vector<std::string> names) : m_storage(names.size()) {
    for (size_t i = 0; i < names.size(); ++i)
        m_slots.emplace(names[i], static_cast<int>(i));
}

// Looks up by name alone; the code id plays no part. The handle points at an int, so it may be
// compared but never called or read as a function.
const CompiledFunction* FakeRegistry::Find(std::string_view name, size_t /*codeId*/) const {
    const auto it = m_slots.find(name);
    // The loader only stores and compares the handles; any distinct address serves.
    return it == m_slots.end() ? nullptr : reinterpret_cast<const CompiledFunction*>(&m_storage[it->second]);
}

namespace {

std::vector<std::optional<ObjectRecord>> SmallObjects(uint8_t version) {
    ObjectRecord parent;
    parent.name = "obj_parent";
    parent.spriteIndex = 3;
    parent.depth = 10;
    // Create, then an empty destroy list, then step with a normal and an end step.
    parent.events = {{{0, 0}}, {}, {}, {{0, 1}, {2, -1}}};

    ObjectRecord player;
    player.name = "obj_player";
    player.spriteIndex = 2;
    player.spriteMarker = true;
    player.visible = false;
    player.solid = true;
    player.persistent = true;
    player.depth = -100;
    player.parentIndex = 0;
    player.maskIndex = 4;
    // Older versions keep the default physics, because the packer throws on values that the
    // version's record cannot hold. Friction, awake and kinematic need version 9.
    if (version > 5) {
        ObjectPhysics& p = player.physics;
        p.enabled = true;
        p.sensor = true;
        p.shapeKind = 2;
        p.density = 0.5f;
        p.restitution = 0.25f;
        p.group = -3;
        p.linearDamping = 0.125f;
        p.angularDamping = 0.75f;
        p.vertices = {{0, 0}, {16, 0}, {16, 24.5f}};
        if (version >= 9) {
            p.friction = 0.6f;
            p.awake = false;
            p.kinematic = true;
        }
    }
    // Alarm 0 and 11, a collision with the wall (3), an Other event without code.
    player.events = {{}, {}, {{0, 2}, {11, 1}}, {}, {{3, 0}}, {}, {}, {{10, -1}}};

    ObjectRecord wall;
    wall.name = "obj_wall";
    wall.spriteIndex = -1;
    wall.parentIndex = object_layout::kMaxParentIndex + 1; // names no object: no parent
    // Slot 1 stays empty, so the player is object 2 and the wall object 3; the collision event and
    // the room's instances use these numbers.
    return {parent, std::nullopt, player, wall};
}

// Writes each cell as four bytes, low byte first: 0x80000003 becomes 03 00 00 80.
std::vector<uint8_t> TileCells(const std::vector<uint32_t>& cells) {
    std::vector<uint8_t> bytes;
    for (uint32_t cell : cells)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(cell >> (8 * i)));
    return bytes;
}

/// A room with every list filled and a layer of every kind.
RoomRecord FullRoom(pack::GameDescription& g, uint8_t version) {
    RoomRecord r;
    r.name = "room_start";
    r.caption = "The Start";
    r.width = 1024;
    r.height = 768;
    r.speed = 60;
    r.persistent = true;
    r.backgroundColour = 0x102030;
    r.showBackgroundColour = false;
    r.creationCodeId = 0;
    r.flags = RoomRecord::kViewsEnabled | RoomRecord::kKeepDisplayBuffer;
    r.formatLevel = 2;
    // Room physics follow the same version limit as object physics.
    if (version > 5) r.physics = {true, 0.5f, 9.8f, 0.1f};
    r.backgrounds = {{true, false, 2, 10, 20, true, false, 1, -1, false},
                     {false, true, -1, 0, 0, false, true, 0, 0, true}};
    r.views = {{true, 0, 0, 320, 180, 0, 0, 1280, 720, 64, 48, -1, 4, 2}, {}};
    // The instances layer below lists these same ids, 100001 to 100003, so the two must change
    // together.
    r.instances = {
        {32, 48, 2, 100001, 1, 1, 1, 1, 0, 0xFFFFFFFF, 0, -1},
        {64, 48, 3, 100002, -1, 2, 0.5f, 0, 3, 0x80FF0000, 45, 2},
        {0, 0, -1, 100003, -1, 1, 1, 1, 0, 0xFFFFFFFF, 0, -1}, // inert
    };
    r.tiles = {{0, 0, 2, 16, 32, 16, 16, 1000, 10000001, 1, 1, 0xFFFFFFFF},
               {16, 0, 2, 32, 32, 16, 16, -5, 10000002, 2, -1, 0x7F00FF00}};

    RoomLayer background{"Background", 1, RoomLayer::kBackground, 1000, 0, 0, 1, 0, true, {}};
    background.data = LayerBackground{true, false, 0, true, true, false, 0xFF336699, 2, 15, 1};
    RoomLayer instances{"Instances", 2, RoomLayer::kInstances, 0, 0, 0, 0, 0, true, {}};
    instances.data = LayerInstances{{100001, 100002, 100003}};
    RoomLayer assets{"Assets", 3, RoomLayer::kAssets, -100, 4, 8, 0, 0, false, {}};
    assets.data = LayerAssets{{{8, 8, 2, 0, 0, 16, 16, 0, 0, 1, 1, 0xFFFFFFFF}},
                              {{"spr_torch_1", 3, 100, 200, 1, 1, 0xFFFFFFFF, 1, 0, 0, 0},
                               {"spr_torch_2", 3, 140, 200, -1, 1, 0xC0FFFFFF, 15, 1, 2.5f, 90}}};
    RoomLayer tiles{"Tiles", 4, RoomLayer::kTiles, 500, 0, 0, 0, 0, true, {}};
    // Six cells fill the 3 by 2 map, which makes 24 bytes.
    tiles.data = LayerTilemap{1, 3, 2, g.Keep(TileCells({1, 2, 0x80000003, 0, 5, 0xFFFFFFFF}))};
    RoomLayer empty{"Markers", 5, 7, 200, 0, 0, 0, 0, true, {}}; // an unknown kind: no elements
    r.layers = {background, instances, assets, tiles, empty};
    return r;
}

/// Paths, timelines, objects and rooms for the small game.
void AddWorld(pack::GameDescription& g, uint8_t version) {
    // Each of these tables has an empty slot in the middle, so a reader that closes gaps would
    // shift the last record from index 2 to 1.
    g.paths.emplace() = {PathRecord{"path_loop", 1, true, 8, {{0, 0, 100}, {32, 0, 50}, {32, 32.5f, 100}}},
                         std::nullopt, PathRecord{"path_line", 2, false, 4, {}}};
    g.timelines.emplace() = {TimelineRecord{"tl_intro", {{0, 0}, {30, 2}, {60, -1}}}, std::nullopt,
                             TimelineRecord{"tl_empty", {}}};
    g.objects = SmallObjects(version);
    // A room at format level 1 with its lists left empty, next to the full one at level 2.
    RoomRecord old;
    old.name = "room_old";
    old.formatLevel = 1;
    g.rooms.emplace() = {FullRoom(g, version), std::nullopt, old};
}

} // namespace

pack::GameDescription SmallGame(uint8_t version) {
    pack::GameDescription g;
    GameHeader& h = g.header;
    h.tag = chunk::kGen8;
    h.debuggerDisabled = 1;
    h.bytecodeVersion = version;
    h.fileName = "small";
    h.configName = "Default";
    h.lastInstanceId = 100123;
    h.lastTileId = 10000042;
    h.gameId = 77;
    // Rising byte values make a shifted or reordered read visible.
    for (size_t i = 0; i < h.guid.size(); ++i)
        h.guid[i] = static_cast<uint8_t>(0xA0 + i);
    h.projectName = "Small";
    h.majorVersion = 2;
    h.windowWidth = 1280;
    h.windowHeight = 720;
    h.infoFlags = 0x8002;
    // Each of these fields is set only from the version that stores it, so the description matches
    // what a load gives back.
    if (version >= 10) h.displayName = "Small Game";
    if (version >= 12) h.functionClassification = 0x0200000000000004ull;
    if (version >= 13) h.steamAppId = 4242;
    // Rooms 2 and 0 exist; slot 1 of the room table is empty. Callers asking for version 7 or
    // below must clear this list before packing.
    h.roomOrder = {2, 0};
    if (version >= 14) h.gameSpeed = 60.0f;

    GameOptions& o = g.options.emplace();
    o.bits = GameOptions::kDefaultBits | 1u << 2;
    o.windowColour = 0x123456;
    // The fields set below repeat three of these texts as numbers, for example "0xFF00FF00" as
    // drawColour; keep text and number equal.
    o.entries = {
        {"@@SleepMargin", "4"}, {"MAX_LEVEL", "12"}, {"@@DrawColour", "0xFF00FF00"}, {"VersionMajor", "3"}};
    o.sleepMargin = 4;
    o.drawColour = 0xFF00FF00;
    o.versionMajor = 3;

    // Versions 15 and up use the newer layout for code, variables and functions.
    const bool newLayout = version > 14;
    auto& code = g.code.emplace();
    code.push_back({"wzl_Script_init", g.Keep(std::vector<uint8_t>{1, 0, 0, 0}), 0, 0, 0});
    // This entry has no bytecode, which covers the empty case between two filled ones.
    code.push_back({"wzl_Object_player_Step_0", {}, 0, 0, 0});
    code.push_back({"wzl_Script_end", g.Keep(std::vector<uint8_t>{2, 0, 0, 0, 3, 0, 0, 0}), 0, 0, 0});
    // Replaces the entry but reuses its bytecode; the last three values are non-zero only in the
    // newer layout.
    if (newLayout) code[2] = {"wzl_Script_end", code[2].bytecode, 2, 0x2001, 9};

    // Scripts name code entries 0 and 2, with an empty slot between them.
    g.scripts.emplace() = {ScriptRecord{"init", 0}, std::nullopt, ScriptRecord{"end", 2}};
    g.globalInitCode = std::vector<int32_t>{0};
    g.gameEndCode = std::vector<int32_t>{2, 0};

    VariableTable& v = g.variables.emplace();
    if (newLayout) {
        v.globalCount = 1;
        v.instanceCount = 2;
        v.localCount = 1;
        v.entries = {{"score_total", -5, 0, 0, 0}, {"hp", -1, 0, 0, 0}, {"x", -6, -6, 0, 0}};
    } else {
        v.entries = {{"score_total", 0, 0, 0, 0}, {"hp", 0, 0, 0, 0}};
    }
    FunctionTable& f = g.functions.emplace();
    f.entries = {{"instance_create", 0, 0}, {"show_debug_message", 0, 0}};
    // Covers one code entry with two local names and one with none.
    if (newLayout) f.codeLocals = {{"wzl_Script_init", {"arguments", "i"}}, {"wzl_Script_end", {}}};

    g.strings = {"first listed", "wzl_Script_init"};
    // Sprites 0 and 2 to 4 and the backgrounds are in ResourceGame's tables as well.
    AddPlaceholderImages(g, 5, 3);
    AddWorld(g, version);
    return g;
}

// Without a lookup the load gets a null pointer for it. The registry member stays null here;
// RoundTrip fills it.
Loaded LoadBytes(std::vector<uint8_t> bytes, const CompiledFunctionLookup* functions) {
    Loaded loaded;
    loaded.status = GameData_Load(std::move(bytes), functions, loaded.data);
    return loaded;
}

Loaded RoundTrip(const pack::GameDescription& game) {
    std::vector<std::string> names;
    if (game.code)
        for (const CodeEntry& e : *game.code)
            names.emplace_back(e.name);
    auto registry = std::make_unique<FakeRegistry>(names);
    Loaded loaded = LoadBytes(pack::PackGame(game), registry.get());
    // The registry travels with the result because the loaded data may hold handles into its
    // storage. Moving the unique_ptr leaves the registry at its address, so those handles stay
    // valid.
    loaded.registry = std::move(registry);
    return loaded;
}

// Uses at(), so a position too near the end throws instead of writing outside the vector; bytes
// before the end may already be changed by then.
void Poke32(std::vector<uint8_t>& bytes, size_t pos, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.at(pos + i) = static_cast<uint8_t>(value >> (8 * i));
}

// Reverses Poke32: 78 56 34 12 reads as 0x12345678. Positions past the end throw.
uint32_t Peek32(const std::vector<uint8_t>& bytes, size_t pos) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(bytes.at(pos + i)) << (8 * i);
    return v;
}

} // namespace vornak::test
