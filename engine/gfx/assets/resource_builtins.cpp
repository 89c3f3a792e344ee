/*
 * Gives scripts the built-ins that query and change assets, rooms, sprites and texture groups.
 * Each one wraps its arguments in BuiltinArgs, asks the matching table, and puts the answer in
 * result, with a fallback such as -1 or "<undefined>" when a queried resource is missing. Families
 * that differ in one field or one call are templates, instantiated in kResourceBuiltins, the table
 * that binds script names to functions. Builtins_RegisterResources hands that table over.
 */
#include "engine/gfx/assets/resource_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/script_table.h"
#include "engine/core/report/console.h"
#include "engine/gfx/assets/asset_lookup.h"
#include "engine/gfx/assets/runtime_resource_builtins.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_bbox.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/gfx/textures/texture_groups.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_table.h"

namespace vornak {
namespace {

// Texture pages stay resident on this platform: the device keeps every page it was given, so
// prefetching loads nothing and flushing frees nothing. The built-ins still check what they are
// given, as the messages and results show.

VORNAK_BUILTIN(asset_get_index) {
    const BuiltinArgs args(argc, argv);
    // An unknown name gives -1, the default index of AssetRef.
    result = RValue_MakeReal(Asset_FindByName(args.String(0)).index);
}
VORNAK_BUILTIN(asset_get_type) {
    const BuiltinArgs args(argc, argv);
    // Uses the same search as asset_get_index, so for a name shared by two kinds the index and the
    // type describe the same resource. A shader gives 10 and an unknown name -1.
    result = RValue_MakeReal(static_cast<int32_t>(Asset_FindByName(args.String(0)).kind));
}

// The test is a template argument, so each table's check becomes a built-in of its own:
// object_exists is Exists<Object_Exists>.
template <bool (*Test)(int32_t)> VORNAK_BUILTIN(Exists) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeBool(Test(args.Int32(0)));
}

VORNAK_BUILTIN(object_get_name) {
    const BuiltinArgs args(argc, argv);
    const CObject* object = Object_Get(args.Int32(0));
    Builtin_SetText(result, object != nullptr ? object->name : "<undefined>");
}
VORNAK_BUILTIN(object_get_parent) {
    const BuiltinArgs args(argc, argv);
    const CObject* object = Object_Get(args.Int32(0));
    result = RValue_MakeReal(object != nullptr ? object->parentIndex : -1);
}
VORNAK_BUILTIN(object_is_ancestor) {
    const BuiltinArgs args(argc, argv);
    const int32_t child = args.Int32(0), ancestor = args.Int32(1);
    const CObject* object = Object_Get(child);
    // The child has to exist before its ancestry is followed; a missing child answers false. The
    // ancestor's index is passed on unchecked.
    result = RValue_MakeBool(object != nullptr && Object_IsDescendantOf(object, ancestor));
}

VORNAK_BUILTIN(room_get_name) {
    const BuiltinArgs args(argc, argv);
    Builtin_SetText(result, Room_GetName(args.Int32(0)));
}
/// Changes the stored definition, which the room takes the next time it is entered.
template <auto Field> VORNAK_BUILTIN(RoomSetter) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0);
    CRoom* room = Room_Get(index);
    // A room that does not exist is skipped silently. The setters leave result as it was in either
    // case.
    if (room == nullptr) return;
    using Value = std::remove_reference_t<decltype(room->*Field)>;
    // Picks the argument conversion by the field's type at compile time. room->*Field is an
    // lvalue, so decltype gives a reference; unless that is removed, a bool field would never
    // match and would take the integer conversion.
    if constexpr (std::is_same_v<Value, bool>)
        room->*Field = args.Bool(1);
    else
        room->*Field = args.Int32(1);
}

VORNAK_BUILTIN(script_get_name) {
    const BuiltinArgs args(argc, argv);
    const char* name = Script_GetName(args.Int32(0));
    // The script table answers null for an unknown index, so the text is replaced before it
    // reaches Builtin_SetText.
    Builtin_SetText(result, name != nullptr ? name : "<undefined>");
}

// This and the functions after it each read one field, so that SpriteGetter can take them as
// template arguments: sprite_get_width is SpriteGetter<Width>. They take a reference because
// SpriteGetter has already ruled out null.
int32_t Width(const CSprite& s) {
    return s.width;
}
int32_t Height(const CSprite& s) {
    return s.height;
}
int32_t XOffset(const CSprite& s) {
    return s.originX;
}
int32_t YOffset(const CSprite& s) {
    return s.originY;
}
int32_t BboxLeft(const CSprite& s) {
    return s.bbox.left;
}
int32_t BboxTop(const CSprite& s) {
    return s.bbox.top;
}
int32_t BboxRight(const CSprite& s) {
    return s.bbox.right;
}
int32_t BboxBottom(const CSprite& s) {
    return s.bbox.bottom;
}
int32_t BboxMode(const CSprite& s) {
    return s.bboxMode;
}

/// -1 for a sprite that does not exist.
template <int32_t (*Get)(const CSprite&)> VORNAK_BUILTIN(SpriteGetter) {
    const BuiltinArgs args(argc, argv);
    const CSprite* sprite = Sprite_Data(args.Int32(0));
    result = RValue_MakeReal(sprite != nullptr ? Get(*sprite) : -1);
}
VORNAK_BUILTIN(sprite_set_bbox_mode) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0), mode = args.Int32(1);
    // The mode goes on exactly as the script gave it; no range is checked here, and an unknown
    // sprite index is left to the sprite table as well.
    Sprite_SetBboxMode(index, mode);
}
VORNAK_BUILTIN(sprite_set_bbox) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0), left = args.Int32(1), top = args.Int32(2), right = args.Int32(3),
                  bottom = args.Int32(4);
    // The braces fill the box by position, so the order left, top, right, bottom has to match both
    // the script's arguments and the box's fields.
    Sprite_SetBbox(index, {left, top, right, bottom});
}
/// The pages of every frame of the sprite are made textures now.
VORNAK_BUILTIN(sprite_prefetch) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0);
    // A sprite without entries passes quietly; the message is for an index with no sprite behind
    // it.
    if (const CSprite* sprite = Sprite_Data(index)) {
        for (const TexturePageEntry& entry : sprite->entries)
            (void)Texture_DeviceHandle(entry.texture);
    } else {
        DebugConsole().Output("sprite_prefetch: Sprite id %d not found\n", index);
    }
    // The answer is 0 even after the not-found message, unlike the texture group calls, which
    // answer -1.
    result = RValue_MakeReal(0);
}

// Drops the handle to give the void signature TextureGroupCall expects. Texture_Flush is passed
// there directly.
void Prefetch(int32_t texture) {
    (void)Texture_DeviceHandle(texture);
}

/// `Apply` to every page of the group and 0 for a texture group of the game data; otherwise the
/// named line on the debug console and -1.
template <const char* Name, void (*Apply)(int32_t)> VORNAK_BUILTIN(TextureGroupCall) {
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    const CTextureGroup* group = TextureGroup_FindByName(name);
    if (group == nullptr) {
        DebugConsole().Output("%s(): Texture group %s not found\n", Name, name);
    } else {
        // Pages are handled in the group's own order. A group without pages does nothing and still
        // counts as found, so the result is 0.
        for (const int32_t texture : group->textures)
            Apply(texture);
    }
    result = RValue_MakeReal(group != nullptr ? 0 : -1);
}
// The names are arrays with static storage because a string literal cannot be a template argument.
// They appear in the not-found message, so they must match the script names in the table below.
constexpr char kTexturePrefetch[] = "texture_prefetch";
constexpr char kTextureFlush[] = "texture_flush";

// Covers all textures instead of one group, takes no arguments and leaves result untouched.
VORNAK_BUILTIN(draw_texture_flush) {
    Texture_FlushAll();
}

// The last number of an entry is its argument count and has to cover the highest index the
// function reads: sprite_set_bbox reads arguments 0 to 4, hence 5. A new built-in becomes known to
// scripts through an entry here.
constexpr BuiltinEntry kResourceBuiltins[] = {
    {"asset_get_index", asset_get_index, 1},
    {"asset_get_type", asset_get_type, 1},
    {"object_exists", Exists<Object_Exists>, 1},
    {"object_get_name", object_get_name, 1},
    {"object_get_parent", object_get_parent, 1},
    {"object_is_ancestor", object_is_ancestor, 2},
    {"room_exists", Exists<Room_Exists>, 1},
    {"room_get_name", room_get_name, 1},
    {"room_set_width", RoomSetter<&CRoom::width>, 2},
    {"room_set_height", RoomSetter<&CRoom::height>, 2},
    {"room_set_persistent", RoomSetter<&CRoom::persistent>, 2},
    {"room_set_view_enabled", RoomSetter<&CRoom::enableViews>, 2},
    {"script_exists", Exists<Script_Exists>, 1},
    {"script_get_name", script_get_name, 1},
    {"sprite_get_width", SpriteGetter<Width>, 1},
    {"sprite_get_height", SpriteGetter<Height>, 1},
    {"sprite_get_xoffset", SpriteGetter<XOffset>, 1},
    {"sprite_get_yoffset", SpriteGetter<YOffset>, 1},
    {"sprite_get_bbox_left", SpriteGetter<BboxLeft>, 1},
    {"sprite_get_bbox_top", SpriteGetter<BboxTop>, 1},
    {"sprite_get_bbox_right", SpriteGetter<BboxRight>, 1},
    {"sprite_get_bbox_bottom", SpriteGetter<BboxBottom>, 1},
    {"sprite_get_bbox_mode", SpriteGetter<BboxMode>, 1},
    {"sprite_set_bbox_mode", sprite_set_bbox_mode, 2},
    {"sprite_set_bbox", sprite_set_bbox, 5},
    {"sprite_prefetch", sprite_prefetch, 1},
    {"texture_prefetch", TextureGroupCall<kTexturePrefetch, Prefetch>, 1},
    {"texture_flush", TextureGroupCall<kTextureFlush, Texture_Flush>, 1},
    {"draw_texture_flush", draw_texture_flush, 0},
};

} // namespace

// Also registers the runtime resource built-ins, after this table, so start-up needs just this one
// call for both sets.
void Builtins_RegisterResources() {
    Builtins_AddAll(kResourceBuiltins);
    Builtins_RegisterRuntimeResources();
}

} // namespace vornak
