#include "game/inventory/inventory_ui.h"
#include "game/inventory/inventory_window.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The first half of the window's step: pausing, showing and hiding, this frame's inputs, the
// inspect mode, the loadout, keeping the cursor on a selectable, the item data panel, the held
// item's glide, the quick-use assignment and the cursor's moves. Its delays count frames.
namespace vornak::game {
namespace {

constexpr double kHeld = 0.5;
constexpr double kDeadZone = 0.3;
constexpr int32_t kProbes = 8;
constexpr double kProbeSpacing = 18;
constexpr double kMoveRepeat = 12;
constexpr double kAssignDelay = 30;

class WindowStep {
  public:
    explicit WindowStep(GameCode& code)
        : m_code(code), m_pad(code.On(obj::obj_gamepad_handler, var::gp_players, 0).Get()) {}

    /// Whether the window is visible and the item actions are to follow.
    bool Run() {
        m_code.Line(1);
        if (m_code.Global(var::pause)) return false;
        FollowVisibility();
        if (!m_code.Self(var::visible)) {
            Hidden();
            return false;
        }
        ReadInputs();
        Inspecting();
        SwapLoadout();
        KeepCursorValid();
        FeedDataPanel();
        HeldItem();
        if (m_code.Self(var::quse_window_open)) {
            QuickUseWindow();
        } else {
            MoveCursor();
        }
        return true;
    }

  private:
    /// Whether the cursor names an existing selectable (-1 would name the window itself).
    bool CursorExists() {
        return inventory_window::HasCursor(m_code) &&
               m_code.Call(builtin::instance_exists, m_code.Self(var::current_UI_slot));
    }
    Value HeldWidth() { return m_code.Script(scr_item_get_width, m_code.Self(var::hold_item)); }
    Value HeldHeight() { return m_code.Script(scr_item_get_height, m_code.Self(var::hold_item)); }
    Value Nearest(const Value& px, const Value& py, const Value& w, const Value& h) {
        return m_code.Script(scr_inventory_slot_nearest, px, py, m_code.Self(var::navigation_mode), w, h);
    }

    // Grid cells take part in the navigation only while the window shows.
    void FollowVisibility() {
        m_code.Line(2);
        const Value visible = m_code.Self(var::visible);
        if (m_code.Self(var::previous_visible) == visible) return;
        m_code.Self(var::previous_visible) = visible;
        m_code.With(obj::obj_inventory_slot,
                    [&] { m_code.Self(var::active) = Value::Bool(static_cast<bool>(visible)); });
    }

    // A held item goes back into the inventory, or to the player's feet, never nowhere: without
    // a player to drop it at, the hand keeps it.
    void Hidden() {
        m_code.Line(3);
        m_code.Self(var::inspect_item) = -1;
        const Value held = m_code.Self(var::hold_item);
        if (held == -1) return;
        if (!m_code.Script(scr_inventory_item_add, m_code.Self(var::player_inventory), held)) {
            inventory_ui::PlaySound(m_code, snd::snd_488);
            if (!inventory_window::PlayerExists(m_code)) return;
            inventory_window::DropAtPlayer(m_code, held);
        }
        m_code.Self(var::hold_item) = -1;
    }

    void ReadInputs() {
        m_code.Line(4);
        m_code.Self(var::horizontal_input) =
            m_code.Script(scr_right_menu, m_pad) - m_code.Script(scr_left_menu, m_pad);
        m_code.Self(var::vertical_input) =
            m_code.Script(scr_down_menu, m_pad) - m_code.Script(scr_up_menu, m_pad);
        m_code.Self(var::select_input) = m_code.Script(scr_select_inventory);
        m_code.Self(var::drop_input) = m_code.Script(scr_drop_inventory);
        m_code.Self(var::quick_use_input) = m_code.Script(scr_equip_inventory);
        m_code.Self(var::inspect_input) = m_code.Script(scr_inspect_inventory);
        m_code.Self(var::swap_loadout_input) = m_code.Script(scr_swap_loadout);
        m_code.Self(var::quse_input) = m_code.Script(scr_quse_inventory);
    }

    // While an item is inspected, inspect or drop only close the panel.
    void Inspecting() {
        m_code.Line(5);
        if (m_code.Self(var::inspect_item) == -1) return;
        for (int32_t input : {var::horizontal_input, var::vertical_input, var::select_input,
                              var::quick_use_input, var::swap_loadout_input, var::quse_input})
            m_code.Self(input) = 0;
        if (m_code.Self(var::inspect_input) || m_code.Self(var::drop_input)) {
            m_code.Self(var::inspect_item) = -1;
            m_code.Self(var::inspect_input) = 0;
        }
        m_code.Self(var::drop_input) = 0;
    }

    // The two sets' slots lie on each other: only the current set's take part.
    void SwapLoadout() {
        m_code.Line(6);
        const bool swap{m_code.Self(var::swap_loadout_input)};
        if (swap) m_code.Script(scr_player_swap_loadout);
        const Value set = m_code.Global(var::player_equipment_set);
        for (int32_t s = 1; s <= 2; ++s) {
            const Value active = Value::Bool(set == Value(s));
            m_code.On(m_code.Self(var::melee_slot, s).Get().int32(), var::active) = active;
            m_code.On(m_code.Self(var::ranged_slot, s).Get().int32(), var::active) = active;
        }
        if (!swap || !CursorExists()) return;
        const int32_t cursor = inventory_window::Cursor(m_code);
        m_code.Self(var::current_UI_slot) =
            Nearest(m_code.On(cursor, var::center_x), m_code.On(cursor, var::center_y), 1, 1);
    }

    void KeepCursorValid() {
        m_code.Line(7);
        if (CursorExists() && m_code.On(inventory_window::Cursor(m_code), var::active)) return;
        m_code.Self(var::current_UI_slot) =
            Nearest(m_code.Self(var::hold_item_x), m_code.Self(var::hold_item_y), HeldWidth(), HeldHeight());
    }

    /// The item equipped in the current set's slot of the item's kind; -1 for other kinds.
    bool EquippedOfKind(const Value& item, Value& equipped) {
        const Value kind = m_code.Script(scr_item_get_type, item);
        const int32_t set = m_code.Global(var::player_equipment_set).Get().int32();
        if (kind == item_kind::kMelee) {
            equipped = m_code.On(m_code.Self(var::melee_slot, set).Get().int32(), var::item);
        } else if (kind == item_kind::kRanged) {
            equipped = m_code.On(m_code.Self(var::ranged_slot, set).Get().int32(), var::item);
        } else {
            return false;
        }
        return true;
    }

    void FeedDataPanel() {
        m_code.Line(8);
        const int32_t panel = m_code.Self(var::data_panel).Get().int32();
        const Value held = m_code.Self(var::hold_item);
        Value compare = -1;
        if (held != -1) {
            m_code.On(panel, var::current_item) = held;
            const Value under = m_code.Self(var::items_under);
            if (m_code.Call(builtin::array_length_1d, under) > 0) {
                compare = under.at(0);
            } else {
                EquippedOfKind(held, compare);
            }
            m_code.On(panel, var::compare_item) = compare;
            return;
        }
        if (!CursorExists() || !m_code.Call(builtin::instance_exists, panel)) return;
        const Value item = m_code.On(inventory_window::Cursor(m_code), var::item);
        m_code.On(panel, var::current_item) = item;
        if (item != -1 && EquippedOfKind(item, compare)) m_code.On(panel, var::compare_item) = compare;
    }

    // The target is the middle of the cells the held item would cover from the cursor, lifted.
    void HeldItem() {
        m_code.Line(9);
        const Value held = m_code.Self(var::hold_item);
        if (held != -1) {
            m_code.Self(var::navigation_mode) = Value::Int64(0);
            m_code.Script(scr_item_move_to_point, held, m_code.Self(var::hold_item_target_x),
                          m_code.Self(var::hold_item_target_y));
        } else {
            m_code.Self(var::navigation_mode) = Value::Int64(1);
        }
        if (!inventory_window::HasCursor(m_code)) return;
        const int32_t cursor = inventory_window::Cursor(m_code);
        const Value cell = m_code.Global(var::inventory_cell_size);
        m_code.Self(var::current_inventory) = m_code.On(cursor, var::inventory);
        m_code.Self(var::hold_item_target_x) = m_code.On(cursor, var::x) + HeldWidth() * cell * 0.5;
        m_code.Self(var::hold_item_target_y) =
            m_code.On(cursor, var::y) + HeldHeight() * cell * 0.5 - m_code.Self(var::hold_item_height);
    }

    /// The quick-use entry a direction chooses (left 9, up 10, right 11), -1 for none.
    double ChosenEntry() {
        if (m_code.Script(scr_left_menu, m_pad)) return 9;
        if (m_code.Script(scr_right_menu, m_pad)) return 11;
        if (m_code.Script(scr_up_menu, m_pad)) return 10;
        m_code.Self(var::quse_input_pressed) = Value::Bool(false);
        return -1;
    }

    void QuickUseWindow() {
        m_code.Line(10);
        if (!m_code.Self(var::quse_input)) m_code.Self(var::quse_window_open) = Value::Bool(false);
        const double entry = ChosenEntry();
        if (entry == -1 || m_code.Self(var::quse_input_pressed) || !inventory_window::HasCursor(m_code))
            return;
        if (!AssignQuickUse(entry)) return;
        m_code.Self(var::quse_input_pressed) = Value::Bool(true);
        m_code.Self(var::move_delay) = kAssignDelay;
    }

    /// Where the entry's previous item goes once the cursor's item left the grid: the freed
    /// cell when it lies inside the grid and is empty for the item's size, else wherever the
    /// inventory takes it. False when it fits nowhere.
    bool ReturnToGrid(const Value& inventory, const Value& column, const Value& row, const Value& item) {
        const Value w = m_code.Script(scr_item_get_width, item);
        const Value h = m_code.Script(scr_item_get_height, item);
        if (m_code.Script(scr_inventory_region_inside, inventory, column, row, w, h) &&
            m_code.Call(builtin::array_length_1d,
                        m_code.Script(scr_inventory_get_items_region, inventory, column, row, w, h)) == 0) {
            m_code.Script(scr_inventory_item_insert, inventory, column, row, item);
            return true;
        }
        return static_cast<bool>(m_code.Script(scr_inventory_item_add, inventory, item));
    }

    // The cursor's item into the entry; the entry's previous item into the grid in its stead
    // (destroyed when used up). When it fits nowhere the assignment is refused and the cursor's
    // item goes back to its cell.
    bool AssignQuickUse(double entry) {
        const int32_t cursor = inventory_window::Cursor(m_code);
        const Value equipment = m_code.Global(var::player_equipment);
        const Value fresh = m_code.On(cursor, var::item);
        const Value old = m_code.Call(builtin::ds_list_find_value, equipment, entry);
        const Value inventory = m_code.On(cursor, var::inventory);
        const Value column = m_code.Script(scr_item_get_property, fresh, 4, m_code.On(cursor, var::grid_x));
        const Value row = m_code.Script(scr_item_get_property, fresh, 5, m_code.On(cursor, var::grid_y));
        if (fresh != -1) m_code.Script(scr_inventory_item_remove, inventory, fresh);
        // Differs from the script: out of the entry first, since adding a stack searches the
        // equipment and must not find it there.
        m_code.Call(builtin::ds_list_set, equipment, entry, -1);
        if (old != -1) {
            if (!(m_code.Script(scr_item_get_amount, old) > 0)) {
                m_code.Script(scr_item_destroy, old);
            } else if (!ReturnToGrid(inventory, column, row, old)) {
                m_code.Call(builtin::ds_list_set, equipment, entry, old);
                if (fresh != -1) m_code.Script(scr_inventory_item_insert, inventory, column, row, fresh);
                return false;
            }
        }
        m_code.Call(builtin::ds_list_set, equipment, entry, fresh);
        return true;
    }

    // First move at the press, then one every 12 frames while held; a failed search retries
    // every frame.
    void MoveCursor() {
        m_code.Line(11);
        VariableRef horizontal = m_code.Self(var::horizontal_input);
        VariableRef vertical = m_code.Self(var::vertical_input);
        VariableRef delay = m_code.Self(var::move_delay);
        if (!(m_code.Call(builtin::abs, horizontal) > kHeld || m_code.Call(builtin::abs, vertical) > kHeld)) {
            delay = 0;
            return;
        }
        if (delay <= 0 && inventory_window::HasCursor(m_code)) {
            if (m_code.Call(builtin::abs, horizontal) < kDeadZone) horizontal = 0;
            if (m_code.Call(builtin::abs, vertical) < kDeadZone) vertical = 0;
            Probe(m_code.Call(builtin::point_direction, 0, 0, horizontal, vertical));
        }
        delay -= 1;
    }

    void Probe(const Value& direction) {
        const int32_t start = inventory_window::Cursor(m_code);
        Value px = m_code.On(start, var::center_x);
        Value py = m_code.On(start, var::center_y);
        const Value w = HeldWidth();
        const Value h = HeldHeight();
        const Value window = m_code.Self(var::id);
        for (int32_t tries = kProbes; tries > 0; --tries) {
            px = px + m_code.Call(builtin::lengthdir_x, kProbeSpacing, direction);
            py = py + m_code.Call(builtin::lengthdir_y, kProbeSpacing, direction);
            const Value candidate = Nearest(px, py, w, h);
            if (candidate == -1 || m_code.On(candidate.int32(), var::window) != window ||
                candidate == m_code.Self(var::current_UI_slot))
                continue;
            m_code.On(inventory_window::Cursor(m_code), var::state) = 0;
            m_code.Self(var::current_UI_slot) = candidate;
            m_code.Self(var::move_delay) = kMoveRepeat;
            m_code.On(candidate.int32(), var::state) = 1;
            inventory_ui::PlaySound(m_code, snd::snd_495);
            return;
        }
    }

    GameCode& m_code;
    const Value m_pad;
};

} // namespace

void obj_inventory_window_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_window_Step_0", self, other);
    if (WindowStep(code).Run()) inventory_window::RunItemActions(code);
}

} // namespace vornak::game
