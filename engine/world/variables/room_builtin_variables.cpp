#include "engine/core/report/error_report.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/variables/builtin_variable_values.h"
#include "engine/world/variables/global_builtin_variables.h"
#include "engine/world/variables/variable_services.h"

// The current room's fields, its legacy backgrounds and its views. Without a room the getters
// read 0 (an empty caption) and the setters change nothing.
namespace vornak {
namespace {

RoomSettings* Room() {
    return RoomVariables().Room_CurrentSettings();
}

template <auto Field> bool RoomGet(VarSelf, VarIndex, VarValue value) {
    const RoomSettings* room = Room();
    return VarOut(value, room != nullptr ? static_cast<double>(room->*Field) : 0.0);
}

template <auto Field> bool RoomSetInt(VarSelf, VarIndex, VarValue value) {
    if (RoomSettings* room = Room()) room->*Field = VarIn_Int(value);
    return true;
}

template <auto Field> bool RoomSetFlag(VarSelf, VarIndex, VarValue value) {
    if (RoomSettings* room = Room()) room->*Field = VarIn_FlagA(value);
    return true;
}

/// The slot of a legacy index (0-7, else 0) of the current room's backgrounds or views.
template <typename Slot> Slot* RoomSlot(VarIndex index);
template <> RoomBackgroundSlot* RoomSlot(VarIndex index) {
    RoomSettings* room = Room();
    return room != nullptr ? &room->backgrounds[Var_Index8(index)] : nullptr;
}
template <> RoomViewSlot* RoomSlot(VarIndex index) {
    RoomSettings* room = Room();
    return room != nullptr ? &room->views[Var_Index8(index)] : nullptr;
}

template <typename Slot, typename T> Slot SlotOf(T Slot::*);

template <auto Field> bool SlotGet(VarSelf, VarIndex index, VarValue value) {
    using Slot = decltype(SlotOf(Field));
    const Slot* slot = RoomSlot<Slot>(index);
    return VarOut(value, slot != nullptr ? static_cast<double>(slot->*Field) : 0.0);
}

/// Stores into a slot field by its type: single precision, rounded integer or form A flag;
/// `markViews` marks the views changed afterwards.
template <auto Field, bool markViews = false> bool SlotSet(VarSelf, VarIndex index, VarValue value) {
    using Slot = decltype(SlotOf(Field));
    Slot* slot = RoomSlot<Slot>(index);
    if (slot == nullptr) return true;
    auto& field = slot->*Field;
    using FieldType = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_same_v<FieldType, float>) {
        field = VarIn_Float(value);
    } else if constexpr (std::is_same_v<FieldType, bool>) {
        field = VarIn_FlagA(value);
    } else {
        field = VarIn_Int(value);
    }
    if (markViews) RoomViews_MarkChanged();
    return true;
}

template <bool Height> bool BackgroundSize(VarSelf, VarIndex index, VarValue value) {
    const RoomBackgroundSlot* slot = RoomSlot<RoomBackgroundSlot>(index);
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (slot == nullptr || !GraphicsVariables().Background_Size(slot->index, &width, &height)) {
        return VarOut(value, 0);
    }
    return VarOut(value, Height ? height : width);
}

bool GetInstanceId(VarSelf, VarIndex index, VarValue value) {
    const InstanceList* list = Rooms().Room_InstanceList();
    const CInstance* instance = list != nullptr && index >= 0 && index < list->count ? list->head : nullptr;
    for (VarIndex i = 0; instance != nullptr && i < index; ++i)
        instance = instance->listNext;
    return VarOut(value, instance != nullptr ? instance->id : -4);
}

bool GetRoomSpeed(VarSelf, VarIndex, VarValue value) {
    if (ShellVariables().HeaderVersion2()) return VarOut(value, ShellVariables().FrameTimer_GetFPS());
    const RoomSettings* room = Room();
    return VarOut(value, room != nullptr ? room->speed : 0);
}

bool SetRoomSpeed(VarSelf, VarIndex, VarValue value) {
    const double number = VarIn_Number(value);
    if (Var_RoundToInt(number) < 1) {
        Error_ShowFatal("Trying to set the room speed to a value <= 0.", false);
        return false;
    }
    if (ShellVariables().HeaderVersion2()) {
        ShellVariables().FrameTimer_SetFPS(number);
    } else if (RoomSettings* room = Room()) {
        room->speed = TruncateToInt32(number);
    }
    return true;
}

using R = RoomSettings;
using B = RoomBackgroundSlot;
using V = RoomViewSlot;

const BuiltinVariableEntry kRoomState[] = {
    {"instance_count",
     [](VarSelf, VarIndex, VarValue v) {
         const InstanceList* list = Rooms().Room_InstanceList();
         return VarOut(v, list != nullptr ? list->count : 0);
     },
     nullptr},
    {"instance_id", GetInstanceId, nullptr},
    {"room_width", RoomGet<&R::width>, RoomSetInt<&R::width>},
    {"room_height", RoomGet<&R::height>, RoomSetInt<&R::height>},
    {"room_caption",
     [](VarSelf, VarIndex, VarValue v) {
         const RoomSettings* room = Room();
         return VarOut_Text(v, room != nullptr ? room->caption : std::string());
     },
     [](VarSelf, VarIndex, VarValue v) {
         if (RoomSettings* room = Room()) {
             const char* text = VarIn_Text(v);
             room->caption = text != nullptr ? text : "";
         }
         return true;
     }},
    {"room_speed", GetRoomSpeed, SetRoomSpeed},
    {"room_persistent", RoomGet<&R::persistent>, RoomSetFlag<&R::persistent>},
    {"background_color", RoomGet<&R::colour>, RoomSetInt<&R::colour>},
    {"background_showcolor", RoomGet<&R::showColour>, RoomSetFlag<&R::showColour>},
    {"background_colour", RoomGet<&R::colour>, RoomSetInt<&R::colour>},
    {"background_showcolour", RoomGet<&R::showColour>, RoomSetFlag<&R::showColour>},
    {"background_visible", SlotGet<&B::visible>, SlotSet<&B::visible>},
    {"background_foreground", SlotGet<&B::foreground>, SlotSet<&B::foreground>},
    {"background_index", SlotGet<&B::index>, SlotSet<&B::index>},
    {"background_x", SlotGet<&B::x>, SlotSet<&B::x>},
    {"background_y", SlotGet<&B::y>, SlotSet<&B::y>},
    {"background_width", BackgroundSize<false>, nullptr},
    {"background_height", BackgroundSize<true>, nullptr},
    {"background_htiled", SlotGet<&B::htiled>, SlotSet<&B::htiled>},
    {"background_vtiled", SlotGet<&B::vtiled>, SlotSet<&B::vtiled>},
    {"background_xscale", SlotGet<&B::xscale>, SlotSet<&B::xscale>},
    {"background_yscale", SlotGet<&B::yscale>, SlotSet<&B::yscale>},
    {"background_hspeed", SlotGet<&B::hspeed>, SlotSet<&B::hspeed>},
    {"background_vspeed", SlotGet<&B::vspeed>, SlotSet<&B::vspeed>},
    {"background_blend", SlotGet<&B::blend>, SlotSet<&B::blend>},
    {"background_alpha", SlotGet<&B::alpha>, SlotSet<&B::alpha>},
    {"view_enabled", RoomGet<&R::enableViews>, RoomSetFlag<&R::enableViews>},
    {"view_current", [](VarSelf, VarIndex, VarValue v) { return VarOut(v, Legacy_State().viewCurrent); },
     nullptr},
    {"view_visible", SlotGet<&V::visible>, SlotSet<&V::visible>},
    {"view_xview", SlotGet<&V::xview>, SlotSet<&V::xview, true>},
    {"view_yview", SlotGet<&V::yview>, SlotSet<&V::yview, true>},
    {"view_wview", SlotGet<&V::wview>, SlotSet<&V::wview, true>},
    {"view_hview", SlotGet<&V::hview>, SlotSet<&V::hview, true>},
    {"view_xport", SlotGet<&V::xport>, SlotSet<&V::xport, true>},
    {"view_yport", SlotGet<&V::yport>, SlotSet<&V::yport, true>},
    {"view_wport", SlotGet<&V::wport>, SlotSet<&V::wport, true>},
    {"view_hport", SlotGet<&V::hport>, SlotSet<&V::hport, true>},
    {"view_angle", SlotGet<&V::angle>, SlotSet<&V::angle, true>},
    {"view_hborder", SlotGet<&V::hborder>, SlotSet<&V::hborder>},
    {"view_vborder", SlotGet<&V::vborder>, SlotSet<&V::vborder>},
    {"view_hspeed", SlotGet<&V::hspeed>, SlotSet<&V::hspeed>},
    {"view_vspeed", SlotGet<&V::vspeed>, SlotSet<&V::vspeed>},
    {"view_object", SlotGet<&V::object>, SlotSet<&V::object>},
    {"view_surface_id", SlotGet<&V::surfaceId>, SlotSet<&V::surfaceId>},
    {"view_camera", SlotGet<&V::camera>, SlotSet<&V::camera>},
};

} // namespace

void GlobalVariables_RegisterRoomState() {
    BuiltinVariables_Register(kRoomState);
}

} // namespace vornak
