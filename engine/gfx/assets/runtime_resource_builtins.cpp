/*
 * Script-callable functions that create and edit objects, rooms and timelines while the game runs,
 * free sprite textures and call scripts by index. Arguments are unpacked through BuiltinArgs, and
 * the work goes on to the object, room, timeline, sprite or script code, with no state kept here.
 * Where a record is looked up in this code, a missing one gives -1 from the getters and is ignored
 * by the setters. The table at the end ties each script name to its function and argument count,
 * and registration hands the table over in one call.
 */
#include "engine/gfx/assets/runtime_resource_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/script_call.h"
#include "engine/core/report/console.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/objects/timeline.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_table.h"

#include <array>
#include <vector>

namespace vornak {
namespace {

VORNAK_BUILTIN(object_add) {
    result = RValue_MakeReal(Object_NewRuntime());
}
VORNAK_BUILTIN(object_delete) {
    const BuiltinArgs args(argc, argv);
    // The object lists are rebuilt only after a delete that reports success, so a refused delete
    // leaves them as they are.
    if (Object_Delete(args.Int32(0))) ObjectLists_Rebuild(false);
}
VORNAK_BUILTIN(object_set_parent) {
    const BuiltinArgs args(argc, argv);
    // The child comes first, then the parent. The outcome is dropped, so the script gets no sign
    // of whether the parent was taken.
    const auto [index, parent] = args.Read<int32_t, int32_t>();
    (void)Object_SetParent(index, parent);
}
/// Sets a field of the object that instances made afterwards take.
template <auto Field> VORNAK_BUILTIN(ObjectSetter) {
    const BuiltinArgs args(argc, argv);
    const auto [index, value] = args.Read<int32_t, int32_t>();
    // Field is a member pointer fixed by the table entry, so one body serves both the sprite and
    // the mask. The value is stored without a range check, and a missing object is skipped
    // silently.
    if (CObject* object = Object_Get(index)) object->*Field = value;
}
/// -1 for an object that does not exist.
template <auto Field> VORNAK_BUILTIN(ObjectGetter) {
    const BuiltinArgs args(argc, argv);
    const CObject* object = Object_Get(args.Int32(0));
    // A field that holds -1 reads the same as a missing object, so a script cannot tell the two
    // apart by this result.
    result = RValue_MakeReal(object != nullptr ? object->*Field : -1);
}

VORNAK_BUILTIN(room_add) {
    result = RValue_MakeReal(Room_Add());
}
VORNAK_BUILTIN(room_duplicate) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Room_Duplicate(args.Int32(0)));
}
VORNAK_BUILTIN(room_assign) {
    const BuiltinArgs args(argc, argv);
    // The room to overwrite comes first and the room to copy from second.
    const auto [index, source] = args.Read<int32_t, int32_t>();
    result = RValue_MakeBool(Room_Assign(index, source));
}
/// The new entry's instance id, -1 when the room or the object does not exist.
VORNAK_BUILTIN(room_instance_add) {
    const BuiltinArgs args(argc, argv);
    const auto [index, x, y, objectIndex] = args.Read<int32_t, int32_t, int32_t, int32_t>();
    CRoom* room = Room_Get(index);
    // Both checks must pass before the call below: it takes the room by reference, so a null room
    // may not reach it.
    const bool made = room != nullptr && Object_Exists(objectIndex);
    result = RValue_MakeReal(made ? Room_AddInstanceEntry(*room, x, y, objectIndex) : -1);
}

VORNAK_BUILTIN(timeline_add) {
    result = RValue_MakeReal(TimeLine_Add());
}
VORNAK_BUILTIN(timeline_delete) {
    const BuiltinArgs args(argc, argv);
    (void)TimeLine_Delete(args.Int32(0));
}
VORNAK_BUILTIN(timeline_exists) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeBool(TimeLine_Exists(args.Int32(0)));
}
VORNAK_BUILTIN(timeline_get_name) {
    const BuiltinArgs args(argc, argv);
    Builtin_SetText(result, TimeLine_GetName(args.Int32(0)));
}
VORNAK_BUILTIN(timeline_clear) {
    const BuiltinArgs args(argc, argv);
    if (CTimeLine* timeline = TimeLine_Get(args.Int32(0))) timeline->Clear();
}
VORNAK_BUILTIN(timeline_moment_add_script) {
    const BuiltinArgs args(argc, argv);
    const auto [index, step, script] = args.Read<int32_t, int32_t, int32_t>();
    // The script is recorded by index and not looked up here; an unknown timeline is ignored.
    if (CTimeLine* timeline = TimeLine_Get(index)) timeline->AddMoment(step, script);
}
VORNAK_BUILTIN(timeline_moment_clear) {
    const BuiltinArgs args(argc, argv);
    const auto [index, step] = args.Read<int32_t, int32_t>();
    if (CTimeLine* timeline = TimeLine_Get(index)) timeline->DeleteMoment(step);
}
/// The number of moments, -1 for a timeline that does not exist.
VORNAK_BUILTIN(timeline_size) {
    const BuiltinArgs args(argc, argv);
    const CTimeLine* timeline = TimeLine_Get(args.Int32(0));
    // An existing timeline without moments gives 0, which sets it apart from the -1 of a missing
    // one.
    result = RValue_MakeReal(timeline != nullptr ? timeline->GetMomentCount() : -1);
}
/// The step of the last moment, -1 when there is none.
VORNAK_BUILTIN(timeline_max_moment) {
    const BuiltinArgs args(argc, argv);
    const CTimeLine* timeline = TimeLine_Get(args.Int32(0));
    // A missing timeline counts as empty, so both cases end in -1 and GetMoment is never asked for
    // index -1. With moments at steps 5, 20 and 60 the count is 3 and GetMoment(2) gives 60.
    const int32_t count = timeline != nullptr ? timeline->GetMomentCount() : 0;
    result = RValue_MakeReal(count > 0 ? timeline->GetMoment(count - 1) : -1);
}

/// Frees the textures of the sprite's pages until something draws from them again; a missing
/// sprite is named on the debug console.
VORNAK_BUILTIN(sprite_flush) {
    const BuiltinArgs args(argc, argv);
    const int32_t index = args.Int32(0);
    const CSprite* sprite = Sprite_Data(index);
    if (sprite != nullptr) {
        for (const TexturePageEntry& entry : sprite->entries)
            Texture_Flush(entry.texture);
    } else {
        DebugConsole().Output("sprite_flush: Sprite id %d not found\n", index);
    }
    result = RValue_MakeReal(sprite != nullptr ? 0 : -1);
}

/// Calls script argument 0 with the arguments after it; the caller keeps the arguments.
VORNAK_BUILTIN(script_execute) {
    const BuiltinArgs args(argc, argv);
    const int32_t script = args.Int32(0);
    // The script index itself is not passed on. For script_execute(7, "a", 3) argc is 3, so count
    // is 2 and the script receives "a" and 3.
    const int32_t count = argc > 0 ? argc - 1 : 0;
    // Script calls rarely pass many arguments: those fit without allocating.
    std::array<RValue*, 16> inline_pointers{};
    // Declared outside the branch because pointers may refer to its storage until the script call
    // returns.
    std::vector<RValue*> more;
    RValue** pointers = inline_pointers.data();
    // Up to 16 arguments use the array on the stack; a 17th moves all of them to the vector.
    if (static_cast<size_t>(count) > inline_pointers.size()) {
        more.resize(static_cast<size_t>(count));
        pointers = more.data();
    }
    for (int32_t i = 0; i < count; ++i)
        pointers[i] = &argv[i + 1];
    // The script runs with the caller's self and other and writes its return value straight into
    // this function's result. The pointers lead into argv, so no argument is copied here.
    Script_CallByIndex(self, other, result, count, script, pointers);
}

// The number is the argument count the built-in is registered with; -1 marks script_execute as
// taking a varying number.
constexpr BuiltinEntry kRuntimeResourceBuiltins[] = {
    {"object_add", object_add, 0},
    {"object_delete", object_delete, 1},
    {"object_set_parent", object_set_parent, 2},
    {"object_set_sprite", ObjectSetter<&CObject::spriteIndex>, 2},
    {"object_set_mask", ObjectSetter<&CObject::maskIndex>, 2},
    {"object_get_sprite", ObjectGetter<&CObject::spriteIndex>, 1},
    {"object_get_mask", ObjectGetter<&CObject::maskIndex>, 1},
    {"room_add", room_add, 0},
    {"room_duplicate", room_duplicate, 1},
    {"room_assign", room_assign, 2},
    {"room_instance_add", room_instance_add, 4},
    {"timeline_add", timeline_add, 0},
    {"timeline_delete", timeline_delete, 1},
    {"timeline_exists", timeline_exists, 1},
    {"timeline_get_name", timeline_get_name, 1},
    {"timeline_clear", timeline_clear, 1},
    {"timeline_moment_add_script", timeline_moment_add_script, 3},
    {"timeline_moment_clear", timeline_moment_clear, 2},
    {"timeline_size", timeline_size, 1},
    {"timeline_max_moment", timeline_max_moment, 1},
    {"sprite_flush", sprite_flush, 1},
    {"script_execute", script_execute, -1},
};

} // namespace

void Builtins_RegisterRuntimeResources() {
    Builtins_AddAll(kRuntimeResourceBuiltins);
}

} // namespace vornak
