#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Keeps only the enemies near the view awake. Enemies register themselves; an update puts to
// sleep those outside the widened view, remembering where they stood, and wakes them when the
// view comes back over that place. Rows of gone enemies are cleared and the grid compacted.
namespace vornak::game {
namespace {

constexpr double kListLimit = 300;
constexpr double kActivationWidth = 600;
constexpr double kActivationHeight = 400;
constexpr double kColumns = 4;
constexpr int32_t kIdColumn = 0;
constexpr int32_t kStateColumn = 1;
constexpr int32_t kXColumn = 2;
constexpr int32_t kYColumn = 3;
constexpr double kActive = 1;
constexpr double kAsleep = -1;

/// One grid row of the registry, read and written through the handler's grid.
class RegistryRow {
  public:
    RegistryRow(GameCode& code, const Value& grid, int32_t row) : m_code(code), m_grid(grid), m_row(row) {}
    Value Get(int32_t column) const { return m_code.Call(builtin::ds_grid_get, m_grid, column, m_row); }
    void Set(int32_t column, const Value& value) const {
        m_code.Call(builtin::ds_grid_set, m_grid, column, m_row, value);
    }
    void Empty() const {
        Set(kStateColumn, 0);
        Set(kIdColumn, 0);
    }

  private:
    GameCode& m_code;
    const Value& m_grid;
    int32_t m_row;
};

/// The registry window test, with the handler's own sprite box standing where it was moved to.
bool InWindow(GameCode& code) {
    const Value width = code.Self(var::activation_width), height = code.Self(var::activation_height);
    return static_cast<bool>(code.Script(scr_inview, width, height, width, height));
}

void RemoveFromActive(GameCode& code, const Value& instance) {
    const Value active = code.Self(var::enemy_list_active);
    code.Call(builtin::ds_list_delete, active, code.Call(builtin::ds_list_find_index, active, instance));
}

} // namespace

// event_inherited()
void obj_enemy_deactivation_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_deactivation_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_deactivation_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_deactivation_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::list_limit) = kListLimit;
    code.Self(var::enemy_list) = code.Call(builtin::ds_grid_create, kColumns, code.Self(var::list_limit));
    code.Line(2);
    code.Self(var::enemy_list_dead) = code.Call(builtin::ds_list_create);
    code.Self(var::enemy_list_active) = code.Call(builtin::ds_list_create);
    code.Line(3);
    code.Self(var::enemy_list_size) = 0;
    code.Self(var::activation_width) = kActivationWidth;
    code.Self(var::activation_height) = kActivationHeight;
}

// The update: clears reported and vanished enemies, puts to sleep those outside the window, wakes
// those whose remembered place is inside it, and compacts the grid when rows were cleared.
void obj_enemy_deactivation_handler_Other_10(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_deactivation_handler_Other_10", self, other);
    code.Line(1);
    int32_t removed = 0;
    const Value grid = code.Self(var::enemy_list);
    const Value dead = code.Self(var::enemy_list_dead);
    const int32_t limit = code.Self(var::list_limit).Get().int32();
    for (int32_t i = 0; i < limit; ++i) {
        const RegistryRow row(code, grid, i);
        code.Line(2);
        if (code.Call(builtin::ds_list_find_index, dead, row.Get(kIdColumn)) != -1) {
            row.Empty();
            ++removed;
            code.Self(var::enemy_list_size) -= 1;
            continue;
        }
        code.Line(3);
        const Value state = row.Get(kStateColumn);
        if (state == 0) break;
        if (state == kActive) {
            code.Line(4);
            const Value instance = row.Get(kIdColumn);
            if (code.Call(builtin::instance_number, instance) < 1) {
                code.Line(5);
                code.Script(scr_debug_message,
                            "[Warning] Instance " + code.Call(builtin::string, instance) + " didn't exist.");
                RemoveFromActive(code, instance);
                row.Empty();
                ++removed;
                code.Self(var::enemy_list_size) -= 1;
                continue;
            }
            code.Line(6);
            const int32_t enemy = instance.int32();
            code.Self(var::x) = code.On(enemy, var::x);
            code.Self(var::y) = code.On(enemy, var::y);
            if (!InWindow(code)) {
                code.Line(7);
                RemoveFromActive(code, instance);
                row.Set(kStateColumn, kAsleep);
                row.Set(kXColumn, code.Self(var::x));
                row.Set(kYColumn, code.Self(var::y));
                code.Call(builtin::instance_deactivate_object, instance);
            }
        } else if (state == kAsleep) {
            code.Line(8);
            code.Self(var::x) = row.Get(kXColumn);
            code.Self(var::y) = row.Get(kYColumn);
            if (InWindow(code)) {
                code.Line(9);
                const Value instance = row.Get(kIdColumn);
                code.Call(builtin::ds_list_add, code.Self(var::enemy_list_active), instance);
                code.Call(builtin::instance_activate_object, instance);
                row.Set(kStateColumn, kActive);
            }
        } else {
            code.Line(10);
            code.Script(scr_debug_message, "Enemy deactivation error: " + code.Call(builtin::string, i) +
                                               " / " + code.Call(builtin::string, state));
        }
    }
    code.Line(11);
    if (removed > 0) {
        code.Call(builtin::ds_list_clear, dead);
        code.Call(builtin::ds_grid_sort, grid, kIdColumn, Value::Bool(false));
    }
}

// Wakes every enemy on the active list; the grid stays as it is.
void obj_enemy_deactivation_handler_Other_11(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_deactivation_handler_Other_11", self, other);
    code.Line(1);
    const Value active = code.Self(var::enemy_list_active);
    for (int32_t p = 0; Value(p) < code.Call(builtin::ds_list_size, active); ++p) {
        code.Line(2);
        code.Call(builtin::instance_activate_object, code.Call(builtin::ds_list_find_value, active, p));
    }
}

// Room End: the registry is emptied one step later, in the next room.
void obj_enemy_deactivation_handler_Other_5(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_deactivation_handler_Other_5", self, other);
    code.Line(1);
    code.Self(var::alarm, 0) = 1;
}

void obj_enemy_deactivation_handler_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_deactivation_handler_Alarm_0", self, other);
    code.Line(1);
    code.Call(builtin::ds_list_clear, code.Self(var::enemy_list_active));
    code.Call(builtin::ds_list_clear, code.Self(var::enemy_list_dead));
    code.Line(2);
    code.Call(builtin::ds_grid_destroy, code.Self(var::enemy_list));
    code.Self(var::enemy_list) = code.Call(builtin::ds_grid_create, kColumns, code.Self(var::list_limit));
    code.Line(3);
    code.Self(var::enemy_list_size) = 0;
}

} // namespace vornak::game
