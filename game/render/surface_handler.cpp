#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game/render/surface_pool.h"

// The surface handler's events: the draw-begin pass that creates, re-creates, resizes and
// forgets pooled surfaces; the room end that lets every surface go; the draw watchdog.
namespace vornak::game {
namespace {

/// Sorts the rows by state, descending: resize requests, then current rows, then free rows.
void SortTable(const GameCode& code) {
    using namespace surface_pool;
    code.Call(builtin::ds_grid_sort, code.Self(var::surface_data), kUpdate, Value::Bool(false));
}

/// A row whose surface is gone: a living owner gets a new one at the recorded size; a gone
/// owner's row is freed. True when the row was freed.
bool ReplaceLostSurface(const GameCode& code, const Value& row) {
    using namespace surface_pool;
    const Value owner = Cell(code, kOwner, row);
    if (code.Call(builtin::instance_exists, owner)) {
        SetCell(code, kId, row,
                CreateForOwner(code, owner, Cell(code, kName, row), Cell(code, kWidth, row),
                               Cell(code, kHeight, row)));
        return false;
    }
    SetCell(code, kUpdate, row, kFree);
    code.Self(var::total_surfaces) -= 1;
    return true;
}

/// Differs from the script: a pool holding more surfaces than rows grows by its first size, so
/// every surface stays known to the pool instead of being written outside the table.
void MakeRoomForRow(GameCode& code) {
    using namespace surface_pool;
    const Value rows = code.Self(var::max_surfaces);
    if (code.Self(var::total_surfaces) < rows) return;
    code.Self(var::max_surfaces) = rows + kTableRows;
    code.Call(builtin::ds_grid_resize, code.Self(var::surface_data), kColumns, code.Self(var::max_surfaces));
    code.Call(builtin::ds_grid_set_region, code.Self(var::surface_data), kUpdate, rows, kId,
              code.Self(var::max_surfaces) - 1, kFree);
}

/// Turns the queued registrations of living owners into surfaces and rows.
void ServeQueue(GameCode& code) {
    using namespace surface_pool;
    const Value queue = code.Self(var::surface_queue);
    while (code.Call(builtin::ds_list_size, queue) > 0) {
        const Value request = code.Call(builtin::ds_list_find_value, queue, 0);
        code.Call(builtin::ds_list_delete, queue, 0);
        const Value owner = request.at(2);
        if (!code.Call(builtin::instance_exists, owner)) continue;
        const Value surface = CreateForOwner(code, owner, request.at(3), request.at(4), request.at(5));
        MakeRoomForRow(code);
        const Value row = code.Self(var::total_surfaces);
        SetCell(code, kId, row, surface);
        SetCell(code, kUpdate, row, kCurrent);
        for (const int32_t column : {kOwner, kName, kWidth, kHeight}) {
            SetCell(code, column, row, request.at(column));
        }
        code.Self(var::total_surfaces) += 1;
    }
}

} // namespace

// event_inherited()
void obj_surface_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_surface_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_surface_handler_Create_0(CInstance* self, CInstance* other) {
    using namespace surface_pool;
    GameCode code("wzl_Object_obj_surface_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::max_surfaces) = kTableRows;
    MakeTable(code);
    code.Self(var::total_surfaces) = 0;
    code.Line(2);
    code.Self(var::surface_queue) = code.Call(builtin::ds_list_create);
    code.Self(var::sort_grid) = 0;
    code.Self(var::check_draw) = 0;
}

// Draw begin: the pass, every frame.
void obj_surface_handler_Draw_72(CInstance* self, CInstance* other) {
    using namespace surface_pool;
    GameCode code("wzl_Object_obj_surface_handler_Draw_72", self, other);
    code.Line(1);
    code.Self(var::check_draw) = 0;
    bool resort = false;
    code.Line(2);
    if (code.Self(var::sort_grid)) {
        code.Self(var::sort_grid) = 0;
        SortTable(code);
    }
    code.Line(3);
    const Value rows = code.Self(var::max_surfaces);
    for (Value row = 0; row < rows; row += 1) {
        const Value state = Cell(code, kUpdate, row);
        if (state == kFree) break;
        const bool exists = static_cast<bool>(code.Call(builtin::surface_exists, Cell(code, kId, row)));
        if (state == kCurrent) {
            if (!exists) resort = ReplaceLostSurface(code, row) || resort;
        } else if (state == kResizeRequested) {
            // Differs from the script: a surface lost since the request is made again at the
            // requested size rather than handed to the resize, which would stop the game.
            if (exists) {
                code.Call(builtin::surface_resize, Cell(code, kId, row), Cell(code, kWidth, row),
                          Cell(code, kHeight, row));
            } else if (ReplaceLostSurface(code, row)) {
                resort = true;
                continue;
            }
            SetCell(code, kUpdate, row, kCurrent);
        }
    }
    code.Line(4);
    if (resort) SortTable(code);
    code.Line(5);
    ServeQueue(code);
}

// Room end: every pooled surface goes; the first pass of the next room re-creates those of
// surviving owners and forgets the others.
void obj_surface_handler_Other_5(CInstance* self, CInstance* other) {
    using namespace surface_pool;
    GameCode code("wzl_Object_obj_surface_handler_Other_5", self, other);
    code.Line(1);
    constexpr double kGridType = 5; // ds_type_grid
    if (!code.Call(builtin::ds_exists, code.Self(var::surface_data), kGridType)) {
        MakeTable(code);
        code.Self(var::total_surfaces) = 0;
        code.Call(builtin::show_debug_message, "Surface: Grid didn't exist!");
    }
    code.Line(2);
    const Value rows = code.Self(var::max_surfaces);
    for (Value row = 0; row < rows && Cell(code, kUpdate, row) != kFree; row += 1) {
        code.Call(builtin::surface_free, Cell(code, kId, row));
    }
}

// Draw GUI begin: a frame whose GUI runs without the pass since the last GUI is reported.
void obj_surface_handler_Draw_74(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_surface_handler_Draw_74", self, other);
    code.Line(1);
    if (code.Self(var::check_draw) == 1) {
        code.Call(builtin::show_debug_message, "What the fuck is going on?");
    }
    code.Self(var::check_draw) = 1;
}

} // namespace vornak::game
