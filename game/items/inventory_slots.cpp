#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The interface instances an inventory window shows its contents through: a panel with one
// cell per grid cell, the equipment slots, and the search that moves the selection between
// them for keyboard and gamepad navigation.
namespace vornak::game {
namespace {

constexpr const char* kLayer = "inventory_top";
constexpr double kGridCell = 1;
/// How much nearer a later candidate must be to win over an earlier one: the data structures'
/// precision, so equally distant elements go to the first one visited.
constexpr double kPrecision = 1e-08;

enum class NearestMode { Holding, Fitting, Any };

NearestMode ModeOf(const Value& mode) {
    if (mode == 1) return NearestMode::Holding;
    if (mode == 0) return NearestMode::Fitting;
    return NearestMode::Any;
}

} // namespace

// scr_inventory_slot_panel_create(x, y, inventory, window): the panel at the corner of cell
// (0, 0), then its cells row by row, left to right
RValue& scr_inventory_slot_panel_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                        RValue** args) {
    GameCode code("wzl_Script_scr_inventory_slot_panel_create", self, other, argc, args);
    code.Line(1);
    const Value x = code.Argument(0);
    const Value y = code.Argument(1);
    const Value inventory = code.Argument(2);
    const Value window = code.Argument(3);
    const int32_t panel =
        code.Call(builtin::instance_create_layer, x, y, kLayer, obj::obj_inventory_slot_panel).int32();
    code.Line(2);
    code.On(panel, var::inventory) = inventory;
    code.On(panel, var::width) = code.Script(scr_inventory_get_width, inventory);
    code.On(panel, var::height) = code.Script(scr_inventory_get_height, inventory);
    code.On(panel, var::slot_count) = code.On(panel, var::width) * code.On(panel, var::height);
    code.On(panel, var::inventory_window) = window;
    code.Line(3);
    for (int32_t i = 0; Value(i) < code.On(panel, var::slot_count); ++i) {
        code.Line(4);
        const int32_t width = code.On(panel, var::width).Get().int32();
        const Value gridX = i % width;
        const Value gridY = i / width;
        const Value cell = code.Global(var::inventory_cell_size);
        code.Line(5);
        code.On(panel, var::slots, i) = code.Call(builtin::instance_create_layer, x + gridX * cell,
                                                  y + gridY * cell, kLayer, obj::obj_inventory_slot);
        const int32_t slot = Value(code.On(panel, var::slots, i)).int32();
        code.Line(6);
        code.On(slot, var::parent) = panel;
        code.On(slot, var::window) = window;
        code.On(slot, var::grid_x) = gridX;
        code.On(slot, var::grid_y) = gridY;
        code.On(slot, var::inventory) = inventory;
        code.On(slot, var::type) = Value::Int64(kGridCell);
    }
    code.Line(7);
    return code.Return(result, panel);
}

// scr_inventory_equipment_slot_create(x, y, width, height, type, entry, window): one slot for
// the given entry of the player's equipment, taking items of one kind
RValue& scr_inventory_equipment_slot_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                            RValue** args) {
    GameCode code("wzl_Script_scr_inventory_equipment_slot_create", self, other, argc, args);
    code.Line(1);
    const Value x = code.Argument(0);
    const Value y = code.Argument(1);
    const Value width = code.Argument(2);
    const Value height = code.Argument(3);
    const Value window = code.Argument(6);
    const int32_t slot =
        code.Call(builtin::instance_create_layer, x, y, kLayer, obj::obj_equipment_slot).int32();
    code.Line(2);
    code.On(slot, var::center_x) = x + width * 0.5;
    code.On(slot, var::center_y) = y + height * 0.5;
    code.Line(3);
    code.On(slot, var::type) = code.Argument(4);
    code.On(slot, var::parent) = window;
    code.On(slot, var::window) = window;
    code.On(slot, var::width) = width;
    code.On(slot, var::height) = height;
    code.On(slot, var::player_equipment) = code.Argument(5);
    code.Line(4);
    return code.Return(result, slot);
}

// scr_inventory_slot_nearest(px, py, mode, [item_width], [item_height]): the selectable element
// whose centre is nearest to the point among those the mode lets through (mode 1: holding an
// item; 0: with room for the item's size; else any), active ones only unless always selectable;
// -1 for none. The script's priority queue lives only within the call, so the minimum is kept
// as the queue would find it, without making one.
RValue& scr_inventory_slot_nearest(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_inventory_slot_nearest", self, other, argc, args);
    code.Line(1);
    const Value px = code.Argument(0);
    const Value py = code.Argument(1);
    const NearestMode mode = ModeOf(code.Argument(2));
    const Value itemWidth = code.ArgumentCount() > 3 ? code.Argument(3) : Value(1);
    const Value itemHeight = code.ArgumentCount() > 4 ? code.Argument(4) : Value(1);
    code.Line(2);
    double nearest = 0;
    Value found = -1;
    bool any = false;
    code.With(obj::obj_inventory_selectable, [&] {
        code.Line(3);
        bool ok = !((mode == NearestMode::Holding && code.Self(var::item) == -1) || !code.Self(var::active));
        if (mode == NearestMode::Fitting &&
            (itemWidth > code.Self(var::max_width) || itemHeight > code.Self(var::max_height)))
            ok = false;
        if (!ok && !code.Self(var::always_selectable)) return;
        code.Line(4);
        const double distance =
            code.Call(builtin::point_distance, code.Self(var::center_x), code.Self(var::center_y), px, py)
                .real();
        if (!any || distance < nearest - kPrecision) {
            any = true;
            nearest = distance;
            found = code.Self(var::id);
        }
    });
    code.Line(5);
    return code.Return(result, found);
}

} // namespace vornak::game
