/*
 * Moves, equips, uses and swaps items according to the input flags already stored on the window
 * instance earlier in the same step. A run first works out which items the held one covers, then
 * fires the cursor's own event, and only then branches on whether the hand is empty. Both branches
 * change the same window variables, chiefly `hold_item`, `items_under` and `current_UI_slot`, so
 * the order of the calls matters. Scripts that can refuse an item report it in their result, and
 * the code clears or restores the source place accordingly.
 */
#include "game/inventory/inventory_ui.h"
#include "game/inventory/inventory_window.h"
#include "game/items/item_keys.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The second half of the window's step: what the inputs read in the first half do to items.
// An item is always in exactly one place (a grid, a slot, the hand, a loot pick-up) or used up:
// a move that cannot finish is undone rather than leaving an item nowhere or in two places.
namespace vornak::game::inventory_window {
namespace {

// Bounds each of the two loops in FitCursor, so a search that never reaches a fitting cell still
// ends.
constexpr int32_t kFitTries = 10;
constexpr double kUseFromInventory = 4;
constexpr double kLootStart = 10;

class ItemActions {
  public:
    explicit ItemActions(GameCode& code) : m_code(code) {}

    // The hand is read again after the cursor's event, so a change made there counts. Because the
    // two branches exclude each other, a select press that picks an item up cannot also put it
    // down in the same step.
    void Run() {
        ItemsUnder();
        ActivateCursor();
        if (HoldItem() == -1) {
            EmptyHand();
        } else if (HasCursor(m_code)) {
            ItemInHand();
        }
        Inspect();
    }

  private:
    Value HoldItem() { return m_code.Self(var::hold_item); }
    // Looks the cursor up anew on every call, so after `current_UI_slot` changes it reads the new
    // selectable. Check HasCursor first: -1 would address the window itself.
    VariableRef CursorVar(int32_t slot) { return m_code.On(Cursor(m_code), slot); }
    Value Width(const Value& item) { return m_code.Script(scr_item_get_width, item); }
    Value Height(const Value& item) { return m_code.Script(scr_item_get_height, item); }
    Value KindOf(const Value& item) { return m_code.Script(scr_item_get_type, item); }

    // On a grid the whole footprint counts: a 2 by 3 item with the cursor on cell (4, 1) asks for
    // the 2 by 3 region starting there. Without a held item or a cursor the previous array stays
    // as it is.
    void ItemsUnder() {
        m_code.Line(20);
        if (HoldItem() == -1 || !HasCursor(m_code)) return;
        const Value held = HoldItem();
        m_code.Self(var::items_under) = m_code.Call(builtin::array_create, 0);
        const Value type = CursorVar(var::type);
        const Value inventory = m_code.Self(var::current_inventory);
        if (type == inventory_ui::kTypeGridCell && inventory != -1) {
            m_code.Self(var::items_under) =
                m_code.Script(scr_inventory_get_items_region, inventory, CursorVar(var::grid_x),
                              CursorVar(var::grid_y), Width(held), Height(held));
        } else if (type != inventory_ui::kTypePlain && CursorVar(var::item) != -1) {
            // Writing index 0 of the fresh array makes its length 1, so ItemInHand treats an
            // occupied slot like a grid region covering one item.
            m_code.Self(var::items_under, 0) = CursorVar(var::item);
        }
    }

    void ActivateCursor() {
        m_code.Line(21);
        const Value cursor = m_code.Self(var::current_UI_slot);
        if (!HasCursor(m_code) || !m_code.Call(builtin::instance_exists, cursor) ||
            !m_code.Self(var::select_input))
            return;
        m_code.With(cursor.int32(), [&] { m_code.Call(builtin::event_user, 0); });
    }

    // At most one action runs per step, in the order select, equip or use, quick-use window, drop.
    // While the quick-use window is open the other three are ignored; once `quse_input` is off,
    // control falls to the last branch, which closes it.
    void EmptyHand() {
        m_code.Line(22);
        if (!HasCursor(m_code)) return;
        const Value item = CursorVar(var::item);
        if (item == -1) return;
        const bool quseOpen{m_code.Self(var::quse_window_open)};
        if (m_code.Self(var::select_input) && !quseOpen) {
            m_code.Self(var::hold_item) = m_code.Script(scr_slot_remove_item, Cursor(m_code));
            inventory_ui::PlaySound(m_code, snd::snd_490);
        } else if (m_code.Self(var::quick_use_input) && !quseOpen) {
            EquipOrUse(item);
        } else if (m_code.Self(var::quse_input)) {
            if (KindOf(item) == item_kind::kConsumable) m_code.Self(var::quse_window_open) = 1;
        } else if (m_code.Self(var::drop_input) && !quseOpen) {
            if (!PlayerExists(m_code)) return;
            DropAtPlayer(m_code, item);
            m_code.Script(scr_slot_remove_item, Cursor(m_code));
            inventory_ui::PlaySound(m_code, snd::snd_491);
        } else {
            m_code.Self(var::quse_window_open) = 0;
        }
    }

    // Item kinds and selectable types are compared directly, so their numbers must stay matched. A
    // melee weapon on a melee slot is unequipped; the same weapon on a grid cell has a different
    // type and goes to Equip.
    void EquipOrUse(const Value& item) {
        m_code.Line(23);
        const Value kind = KindOf(item);
        const Value type = CursorVar(var::type);
        // Only an equipment slot gives its item back; a grid cell's item is never added twice.
        if (kind == type && (type == inventory_ui::kTypeMelee || type == inventory_ui::kTypeRanged ||
                             type == inventory_ui::kTypeRelic)) {
            Unequip(item);
        } else if (kind == item_kind::kMelee || kind == item_kind::kRanged) {
            Equip(item, kind);
        } else if (kind == item_kind::kConsumable) {
            if (!PlayerExists(m_code)) return;
            // The consumable stays where it is: this only hands the request to the player
            // instance, with the item and its source set before the ready flag.
            m_code.On(obj::obj_player, var::use_item) = kUseFromInventory;
            m_code.On(obj::obj_player, var::inventory_quse_item) = item;
            m_code.On(obj::obj_player, var::new_action_ready) = 1;
        }
    }

    // The slot is emptied only after the inventory has accepted the item, so a refusal leaves it
    // equipped.
    void Unequip(const Value& item) {
        if (m_code.Script(scr_inventory_item_add, m_code.Self(var::player_inventory), item)) {
            m_code.Script(scr_slot_remove_item, Cursor(m_code));
            inventory_ui::PlaySound(m_code, snd::snd_490);
        } else {
            inventory_ui::PlaySound(m_code, snd::snd_488);
        }
    }

    // Into the current set's slot of the weapon's kind; an equipped weapon goes to the
    // inventory, or to the player's feet, or (with no player) stays where it was.
    void Equip(const Value& item, const Value& kind) {
        const int32_t set = m_code.Global(var::player_equipment_set).Get().int32();
        const bool melee = kind == item_kind::kMelee;
        const int32_t target = m_code.Self(melee ? var::melee_slot : var::ranged_slot, set).Get().int32();
        const int32_t sound = melee ? snd::snd_487 : snd::snd_486;
        if (m_code.On(target, var::item) == -1) {
            m_code.On(target, var::item) = item;
            // Must come before the cursor moves to the target below, since CursorVar would then
            // read the equipment slot's inventory instead of the source's.
            m_code.Script(scr_inventory_item_remove, CursorVar(var::inventory), item);
            inventory_ui::PlaySound(m_code, sound);
            m_code.Self(var::current_UI_slot) = target;
            return;
        }
        // Both weapons are taken out before the old one is added, so the cells the new one
        // occupied are already free when the old one needs room.
        const Value old = m_code.Script(scr_slot_remove_item, target);
        const Value fresh = m_code.Script(scr_slot_remove_item, Cursor(m_code));
        m_code.On(target, var::item) = fresh;
        if (!m_code.Script(scr_inventory_item_add, m_code.Self(var::player_inventory), old)) {
            if (!PlayerExists(m_code)) {
                m_code.On(target, var::item) = old;
                m_code.Script(scr_slot_insert_item, Cursor(m_code), fresh);
                return;
            }
            DropAtPlayer(m_code, old);
        }
        inventory_ui::PlaySound(m_code, sound);
    }

    void ItemInHand() {
        m_code.Line(24);
        const Value held = HoldItem();
        const Value kind = KindOf(held);
        const Value under = m_code.Self(var::items_under);
        const int32_t count = m_code.Call(builtin::array_length_1d, under).int32();
        const Value type = CursorVar(var::type);
        // A place must match the item's kind or be a grid cell, and at most one item may be
        // covered. A ranged weapon over a melee slot fails the first test; any item over two
        // others in the grid fails the second.
        const bool placeable = !((type != kind && type != inventory_ui::kTypeGridCell) || count > 1);
        const bool select{m_code.Self(var::select_input)};
        if (select && !placeable) inventory_ui::PlaySound(m_code, snd::snd_488);
        const int32_t sound = SoundFor(type);
        if (count == 0) {
            // Insertion can still be refused, so the hand is cleared only on success.
            if (placeable && select && m_code.Script(scr_slot_insert_item, Cursor(m_code), held)) {
                m_code.Self(var::hold_item) = -1;
                inventory_ui::PlaySound(m_code, sound);
            }
            return;
        }
        if (count != 1) return;
        if (placeable && select) Swap(under.at(0), sound);
        // Does not depend on `placeable`: a rune held over an equipped weapon cannot be put down
        // there, yet it can still be set into that weapon.
        if (!m_code.Self(var::quick_use_input)) return;
        if (kind == item_kind::kRune) {
            if (m_code.Script(scr_item_get_empty_runeslots, under.at(0)) > 0 &&
                m_code.Script(scr_item_add_rune, under.at(0), HoldItem()))
                RunesChanged(snd::snd_492);
        } else if (kind == item_kind::kRuneRemover) {
            // With no used rune slot nothing happens, so no remover unit is spent.
            if (m_code.Script(scr_item_get_used_runeslots, under.at(0)) > 0) {
                m_code.Script(scr_item_clear_runes, under.at(0));
                RunesChanged(snd::snd_493);
            }
        }
    }

    static int32_t SoundFor(const Value& type) {
        if (type == inventory_ui::kTypeMelee) return snd::snd_487;
        if (type == inventory_ui::kTypeRanged) return snd::snd_486;
        if (type == inventory_ui::kTypeRelic) return snd::snd_485;
        return snd::snd_491;
    }

    // The held item takes the covered one's place and the covered one comes into the hand; a
    // place that refuses the held item gets its own item back.
    void Swap(const Value& under, int32_t sound) {
        m_code.Line(25);
        const int32_t cursor = Cursor(m_code);
        const Value inventory = CursorVar(var::inventory);
        // Column and row are read before the removal because a refused swap needs them. The
        // covered item may start left of or above the cursor: one at (3, 2) covered from cell (4,
        // 2) must return to (3, 2).
        const Value column = m_code.Script(scr_item_get_property, under, item_key::kColumn, -1);
        const Value row = m_code.Script(scr_item_get_property, under, item_key::kRow, -1);
        if (inventory == -1) {
            m_code.On(cursor, var::item) = -1;
        } else {
            m_code.Script(scr_inventory_item_remove, inventory, under);
        }
        // On refusal `hold_item` has not been touched yet, so restoring the covered item is enough
        // to undo the swap.
        if (!m_code.Script(scr_slot_insert_item, cursor, HoldItem())) {
            if (inventory == -1) {
                m_code.On(cursor, var::item) = under;
            } else {
                m_code.Script(scr_inventory_item_insert, inventory, column, row, under);
            }
            return;
        }
        m_code.Self(var::hold_item) = under;
        inventory_ui::PlaySound(m_code, sound);
        FitCursor(under);
    }

    // Left, then up, until the new held item fits with its top-left corner on the cursor.
    void FitCursor(const Value& held) {
        const Value w = Width(held);
        const Value h = Height(held);
        const Value cell = m_code.Global(var::inventory_cell_size);
        // With width 3 and the cursor on a cell whose `max_width` is 1, two steps left suffice if
        // each gains one column. The height loop then starts from the column reached here.
        for (int32_t tries = kFitTries; tries > 0 && w > CursorVar(var::max_width) && HasCursor(m_code);
             --tries)
            StepCursor(CursorVar(var::center_x) - cell, CursorVar(var::center_y), w, h);
        for (int32_t tries = kFitTries; tries > 0 && h > CursorVar(var::max_height) && HasCursor(m_code);
             --tries)
            StepCursor(CursorVar(var::center_x), CursorVar(var::center_y) - cell, w, h);
    }

    void StepCursor(const Value& px, const Value& py, const Value& w, const Value& h) {
        m_code.Self(var::current_UI_slot) =
            m_code.Script(scr_inventory_slot_nearest, px, py, m_code.Self(var::navigation_mode), w, h);
    }

    // One unit of the held rune or remover is used up; the last one leaves the hand empty.
    void RunesChanged(int32_t sound) {
        m_code.Line(26);
        m_code.Script(scr_player_stats_update);
        CursorVar(var::state) = 1;
        // The next step feeds the data panel before ItemsUnder runs again, so it must not find the
        // old covered item here.
        m_code.Self(var::items_under) = m_code.Call(builtin::array_create, 0);
        inventory_ui::PlaySound(m_code, sound);
        const Value held = HoldItem();
        // An amount of 3 becomes 2 and the item stays in the hand; 1 becomes 0, so the item is
        // destroyed and the hand cleared together, leaving no reference to a destroyed map.
        m_code.Call(builtin::ds_map_set, held, item_key::kAmount,
                    m_code.Call(builtin::ds_map_find_value, held, item_key::kAmount) - 1);
        if (m_code.Call(builtin::ds_map_find_value, held, item_key::kAmount) <= 0) {
            m_code.Script(scr_item_destroy, held);
            m_code.Self(var::hold_item) = -1;
        }
    }

    // Runs last and so sees the hand as this step's actions left it. A held item takes precedence
    // over the one under the cursor.
    void Inspect() {
        m_code.Line(27);
        if (!m_code.Self(var::inspect_input)) return;
        if (HoldItem() != -1) {
            m_code.Self(var::inspect_item) = HoldItem();
        } else if (HasCursor(m_code) && CursorVar(var::item) != -1) {
            m_code.Self(var::inspect_item) = CursorVar(var::item);
        }
    }

    GameCode& m_code;
};

} // namespace

bool PlayerExists(GameCode& code) {
    return static_cast<bool>(code.Call(builtin::instance_exists, obj::obj_player));
}

void DropAtPlayer(GameCode& code, const Value& item) {
    const int32_t loot = code.Call(builtin::instance_create_layer, code.On(obj::obj_player, var::x),
                                   code.On(obj::obj_player, var::y), "Instances", obj::obj_editor_loot)
                             .int32();
    // Set before the user event runs, so the event already finds the item on the pick-up.
    code.On(loot, var::item) = item;
    code.With(loot, [&] { code.Call(builtin::event_user, kLootStart); });
}

void RunItemActions(GameCode& code) {
    ItemActions(code).Run();
}

} // namespace vornak::game::inventory_window
