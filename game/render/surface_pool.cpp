/*
 * Keeps a table of surfaces that belong to instances, one row per surface in `surface_data`, with
 * new registrations waiting in `surface_queue`. Each script runs its work inside
 * `obj_surface_handler`, which holds both. Creating and resizing only leave a request, so the
 * owner's variable receives an id no earlier than the next draw-begin pass, while freeing destroys
 * the surface at once. FindRow links an owner and a variable name to a row, and FreeRow clears
 * that row for reuse. `total_surfaces` counts the rows in use and is also where the pass writes
 * the next new row, so it has to change with every row freed.
 */
#include "game/render/surface_pool.h"

#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The surface pool's scripts: owners register, free and resize their surfaces by the name of
// the variable that receives the id; the surface handler's draw-begin pass does the work.
namespace vornak::game {
namespace surface_pool {

void MakeTable(GameCode& code) {
    // `max_surfaces` must be set before this call, since it gives the grid its height. With 50
    // rows the region below covers columns 0 to 1 of rows 0 to 49, so state and id both start at
    // -1.
    code.Self(var::surface_data) = code.Call(builtin::ds_grid_create, kColumns, code.Self(var::max_surfaces));
    code.Call(builtin::ds_grid_set_region, code.Self(var::surface_data), kUpdate, 0, kId,
              code.Self(var::max_surfaces) - 1, kFree);
}

Value Cell(const GameCode& code, int32_t column, const Value& row) {
    return code.Call(builtin::ds_grid_get, code.Self(var::surface_data), column, row);
}

void SetCell(const GameCode& code, int32_t column, const Value& row, const Value& value) {
    code.Call(builtin::ds_grid_set, code.Self(var::surface_data), column, row, value);
}

Value CreateForOwner(const GameCode& code, const Value& owner, const Value& name, const Value& width,
                     const Value& height) {
    // Both callers in the draw-begin pass check that the owner exists before coming here, because
    // its variable is written below.
    const Value surface = code.Call(builtin::surface_create, width, height);
    code.Call(builtin::surface_set_target, surface);
    // A new surface's contents are undefined until drawn to, so it is cleared before the owner can
    // see its id. The target has to be reset straight after, or later drawing would land on this
    // surface.
    code.Call(builtin::draw_clear_alpha, kWhite, 0);
    code.Call(builtin::surface_reset_target);
    code.Call(builtin::variable_instance_set, owner, name, surface);
    return surface;
}

} // namespace surface_pool

namespace {

/// The first row owned by `owner` under `name`, or max_surfaces + 1. The walk passes free rows:
/// a row freed in the middle keeps its place until the next pass sorts the table.
Value FindRow(const GameCode& code, const Value& owner, const Value& name) {
    using namespace surface_pool;
    const Value rows = code.Self(var::max_surfaces);
    for (Value row = 0; row < rows; row += 1) {
        // Both cells must match: one owner may hold several surfaces under different names, and
        // several owners may use the same name.
        if (Cell(code, kOwner, row) == owner && Cell(code, kName, row) == name) return row;
    }
    // Lies past every valid index, so callers detect a miss with `row >= max_surfaces`; with 50
    // rows a miss gives 51.
    return rows + 1;
}

void Say(const GameCode& code, const Value& row, const Value& name, const char* what) {
    code.Call(builtin::show_debug_message,
              "(" + code.Call(builtin::string, row) + ") Surface " + name + Value(what));
}

/// Marks row `row` free after its surface has gone.
void FreeRow(const GameCode& code, const Value& row) {
    using namespace surface_pool;
    // Owner -1 keeps a later FindRow for the former owner from matching this row. The surface must
    // already be freed, because its id is overwritten here.
    SetCell(code, kId, row, kFree);
    SetCell(code, kUpdate, row, kFree);
    SetCell(code, kOwner, row, -1);
    SetCell(code, kName, row, "");
}

} // namespace

// scr_surface_create(width, height, name): queues the registration; the next draw-begin pass
// creates the surface and writes its id into the caller's variable `name`.
RValue& scr_surface_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_surface_create", self, other, argc, args);
    code.Line(1);
    // Read before the With block, inside which Self refers to the handler and no longer to the
    // caller.
    const Value owner = code.Self(var::id);
    const Value width = code.Argument(0), height = code.Argument(1), name = code.Argument(2);
    code.Line(2);
    code.With(obj::obj_surface_handler, [&] {
        Value request;
        // Slots 2 to 5 match the table columns kOwner, kName, kWidth and kHeight, so the pass
        // copies each slot to the column of the same number. State and id, columns 0 and 1, are
        // filled in once the surface exists.
        request.set(2, owner);
        request.set(3, name);
        request.set(4, width);
        request.set(5, height);
        code.Call(builtin::ds_list_add, code.Self(var::surface_queue), request);
        code.Call(builtin::show_debug_message, "Surface " + name + " initialized");
    });
    return code.Return(result, 0);
}

// scr_surface_free(name)
RValue& scr_surface_free(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace surface_pool;
    GameCode code("wzl_Script_scr_surface_free", self, other, argc, args);
    code.Line(1);
    const Value owner = code.Self(var::id);
    const Value name = code.Argument(0);
    code.With(obj::obj_surface_handler, [&] {
        code.Line(2);
        const Value row = FindRow(code, owner, name);
        // Leaves only the lambda; an unknown name changes nothing and logs nothing.
        if (row >= code.Self(var::max_surfaces)) return;
        code.Line(3);
        code.Call(builtin::surface_free, Cell(code, kId, row));
        FreeRow(code, row);
        Say(code, row, name, " freed");
        // The pass stops at the first free row and adds new ones at `total_surfaces`, so the gap
        // must be sorted to the end first. With rows 0 to 4 in use and row 2 freed, sorting leaves
        // 0 to 3 in use, the count is 4, and the next surface takes row 4.
        code.Self(var::sort_grid) = 1;
        code.Self(var::total_surfaces) -= 1;
    });
    return result;
}

// scr_surface_resize(name, width, height): the next pass resizes the surface.
RValue& scr_surface_resize(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace surface_pool;
    GameCode code("wzl_Script_scr_surface_resize", self, other, argc, args);
    code.Line(1);
    const Value owner = code.Self(var::id);
    const Value name = code.Argument(0), width = code.Argument(1), height = code.Argument(2);
    code.With(obj::obj_surface_handler, [&] {
        code.Line(2);
        const Value row = FindRow(code, owner, name);
        if (row >= code.Self(var::max_surfaces)) {
            // A registration still in the queue has no row yet, so it is reported this way too.
            Say(code, row, name, " didn't exist!");
            return;
        }
        code.Line(3);
        // Needs no sort, since a marked row is not free and the walk still reaches it. A second
        // request before the pass simply replaces the recorded size.
        SetCell(code, kUpdate, row, kResizeRequested);
        SetCell(code, kWidth, row, width);
        SetCell(code, kHeight, row, height);
        Say(code, row, name, " resize requested");
    });
    return result;
}

// scr_surface_free_all(): every pooled surface of every owner
RValue& scr_surface_free_all(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    using namespace surface_pool;
    GameCode code("wzl_Script_scr_surface_free_all", self, other, argc, args);
    code.With(obj::obj_surface_handler, [&] {
        code.Line(1);
        const Value rows = code.Self(var::max_surfaces);
        for (Value row = 0; row < rows && Cell(code, kUpdate, row) != kFree; row += 1) {
            // Logged before FreeRow, which clears the name cell this message reads.
            Say(code, row, Cell(code, kName, row), " freed");
            code.Call(builtin::surface_free, Cell(code, kId, row));
            FreeRow(code, row);
        }
        code.Line(2);
        // The next registration served goes into row 0. The queue is left alone, so requests
        // already waiting are still served.
        code.Self(var::total_surfaces) = 0;
    });
    return result;
}

// scr_surface_debug_info(): the rows in use; the size is written height first
RValue& scr_surface_debug_info(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    using namespace surface_pool;
    GameCode code("wzl_Script_scr_surface_debug_info", self, other, argc, args);
    code.With(obj::obj_surface_handler, [&] {
        code.Line(1);
        code.Call(builtin::show_debug_message, "### Surface Debug ###");
        const Value rows = code.Self(var::max_surfaces);
        for (Value row = 0; row < rows && Cell(code, kUpdate, row) != kFree; row += 1) {
            code.Line(2);
            const Value owner = Cell(code, kOwner, row);
            const Value object =
                code.Call(builtin::object_get_name, code.On(owner.int32(), var::object_index));
            code.Call(builtin::show_debug_message,
                      "(" + code.Call(builtin::string, row) + ") " + object + " / " + Cell(code, kName, row) +
                          " | ID: " + code.Call(builtin::string, Cell(code, kId, row)) +
                          " | Size: " + code.Call(builtin::string, Cell(code, kHeight, row)) + " x " +
                          code.Call(builtin::string, Cell(code, kWidth, row)) +
                          " | Update: " + code.Call(builtin::string, Cell(code, kUpdate, row)));
        }
        code.Line(3);
        code.Call(builtin::show_debug_message, "### Surface Debug End ###");
    });
    return result;
}

} // namespace vornak::game
