#include "engine/vm/debug/debug_instance.h"

#include <array>
#include <cstdint>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/values/rvalue.h"
#include "engine/core/values/value_convert.h"
#include "engine/vm/debug/debug_values.h"
#include "engine/vm/debug/debug_wire.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {
namespace {

constexpr int32_t kInstanceVariableBase = 100000;

enum class Field : uint8_t { F32, U32, S32 };

/// A built-in variable of the record: its name, how it is written and its array index (alarms).
struct RecordField {
    const char* name;
    Field kind;
    int32_t index = kNoArrayIndex;
};

constexpr RecordField kMotionFields[] = {
    {"x", Field::F32},
    {"y", Field::F32},
    {"direction", Field::F32},
    {"friction", Field::F32},
    {"gravity", Field::F32},
    {"gravity_direction", Field::F32},
    {"hspeed", Field::F32},
    {"vspeed", Field::F32},
    {"speed", Field::F32},
    {"xprevious", Field::F32},
    {"yprevious", Field::F32},
    {"sprite_index", Field::U32},
    {"image_alpha", Field::F32},
    {"image_angle", Field::F32},
    {"image_blend", Field::U32},
    {"image_index", Field::F32},
    {"image_number", Field::U32},
    {"image_speed", Field::F32},
    {"image_xscale", Field::F32},
    {"image_yscale", Field::F32},
};

constexpr RecordField kPlacementFields[] = {
    {"path_index", Field::U32},       {"path_position", Field::F32}, {"path_positionprevious", Field::F32},
    {"path_endaction", Field::U32},   {"path_scale", Field::F32},    {"path_speed", Field::F32},
    {"path_orientation", Field::F32}, {"xstart", Field::F32},        {"ystart", Field::F32},
    {"persistent", Field::U32},       {"depth", Field::F32},         {"visible", Field::U32},
    {"mask_index", Field::S32},       {"solid", Field::U32},         {"bbox_top", Field::S32},
    {"bbox_bottom", Field::S32},      {"bbox_left", Field::S32},     {"bbox_right", Field::S32},
    {"sprite_width", Field::F32},     {"sprite_height", Field::F32}, {"sprite_xoffset", Field::F32},
    {"sprite_yoffset", Field::F32},
};

constexpr RecordField kPhysicsFields[] = {
    {"phy_active", Field::U32},
    {"phy_fixed_rotation", Field::U32},
    {"phy_angular_velocity", Field::F32},
    {"phy_linear_velocity_x", Field::F32},
    {"phy_linear_velocity_y", Field::F32},
    {"phy_speed_x", Field::F32},
    {"phy_speed_y", Field::F32},
    {"phy_position_x", Field::F32},
    {"phy_position_y", Field::F32},
    {"phy_rotation", Field::F32},
    {"phy_bullet", Field::U32},
    {"phy_com_x", Field::F32},
    {"phy_com_y", Field::F32},
    {"phy_dynamic", Field::U32},
    {"phy_kinematic", Field::U32},
    {"phy_inertia", Field::F32},
    {"phy_mass", Field::F32},
    {"phy_sleeping", Field::U32},
};

constexpr RecordField kTimelineFields[] = {
    {"timeline_index", Field::U32},    {"timeline_running", Field::U32}, {"timeline_speed", Field::F32},
    {"timeline_position", Field::F32}, {"timeline_loop", Field::U32},
};

constexpr RecordField kLayerField[] = {{"layer", Field::F32}};

/// The field's value as its built-in variable gives it; 0 when the variable is not registered.
double ReadField(CInstance* instance, const RecordField& field) {
    const int32_t index = Variable_BuiltIn_Find(field.name);
    if (index < 0 || g_builtinVariables[index].getter == nullptr) return 0;
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    g_builtinVariables[index].getter(instance, field.index, &value);
    const double number = RValue_GetReal(&value);
    RValue_Free(&value);
    return number;
}

void WriteField(DebugWriter& writer, Field kind, double number) {
    switch (kind) {
    case Field::F32:
        writer.F32(number);
        break;
    case Field::U32:
        writer.U32(static_cast<uint32_t>(static_cast<int64_t>(number)));
        break;
    case Field::S32:
        writer.S32(static_cast<int32_t>(number));
        break;
    }
}

template <size_t N>
void WriteFields(DebugWriter& writer, CInstance* instance, const RecordField (&fields)[N]) {
    for (const RecordField& field : fields)
        WriteField(writer, field.kind, ReadField(instance, field));
}

/// The instance's own variables that are set, under 100000 + their slot.
void WriteInstanceVariables(DebugWriter& writer, CInstance* instance) {
    const int32_t countAt = writer.Placeholder();
    uint32_t count = 0;
    Debug_ForEachVariable(instance, [&](int32_t slot, const RValue* value) {
        if (RValue_Kind(value) == KIND_UNSET) return;
        writer.S32(kInstanceVariableBase + slot);
        Debug_WriteValue(writer, value);
        ++count;
    });
    writer.Patch(countAt, count);
}

} // namespace

void Debug_WriteInstance(DebugWriter& writer, CInstance* instance) {
    writer.U32(static_cast<uint32_t>(instance->id));
    writer.U32(static_cast<uint32_t>(instance->GetObjectIndex()));
    WriteFields(writer, instance, kMotionFields);
    for (int32_t alarm = 0; alarm < kInstanceAlarmCount; ++alarm)
        WriteField(writer, Field::U32, ReadField(instance, {"alarm", Field::U32, alarm}));
    WriteFields(writer, instance, kPlacementFields);
    if (instance->physicsBody != nullptr) {
        WriteFields(writer, instance, kPhysicsFields);
    } else {
        for (const RecordField& field : kPhysicsFields)
            WriteField(writer, field.kind, 0);
    }
    WriteFields(writer, instance, kTimelineFields);
    if (ShellVariables().HeaderVersion2()) WriteFields(writer, instance, kLayerField);
    WriteInstanceVariables(writer, instance);
}

bool Debug_ReplyInstances(DebugWriter& reply, DebugReader& request) {
    const uint32_t count = request.U32();
    if (!request.Ok() || count > kDebugItemLimit) return false;
    reply.U32(count);
    for (uint32_t i = 0; i < count; ++i) {
        const auto id = static_cast<int32_t>(request.U32());
        if (!request.Ok()) return false;
        reply.U32(static_cast<uint32_t>(id));
        CInstance* instance = Instance_FindById(id);
        if (instance == nullptr) {
            reply.U32(0);
            continue;
        }
        reply.U32(1);
        Debug_WriteInstance(reply, instance);
    }
    return true;
}

} // namespace vornak
