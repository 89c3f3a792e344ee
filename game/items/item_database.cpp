/*
 * Fills the globals that the item scripts read, and sets the starting fields of an inventory item
 * object. Order matters in the handler's Create event: base_items must be a list before the
 * catalogue appends records to it, and the records must be there before the fists can be looked up
 * by id.
 */
#include "game/facade/game_code.h"
#include "game/items/item_catalogue.h"
#include "game/items/item_record_index.h"
#include "game/items/loot_tables.h"
#include "game/registry/game_functions.h"

// The inventory handler builds the game's static item data once, when the splash makes it:
// the inventory settings, the empty equipment, the 88 item records, the loot tables, the
// player's inventory and the fists. The localisation and the player's animations exist by then.
namespace vornak::game {
namespace {

constexpr double kCellSize = 24;
constexpr double kEquipmentSlots = 12;
constexpr double kStackLimit = 10;
constexpr double kInventoryWidth = 11;
constexpr double kInventoryHeight = 4;
constexpr double kFistsId = 51;

// The calls fix the order of base_items, since the builder appends. The second melee call starts
// at the bound given to the first, so the first ranged run lands between the two melee runs.
// scr_item_find_name answers with the first match, so this order decides between equal names.
void BuildCatalogue(const GameCode& code) {
    RecordBuilder builder(code);
    Catalogue_BuildMelee(builder, 0, kMeleeFirstRun);
    Catalogue_BuildRanged(builder, 0, kRangedFirstRun);
    Catalogue_BuildMelee(builder, kMeleeFirstRun, kMeleeCount);
    Catalogue_BuildRanged(builder, kRangedFirstRun, kRangedCount);
    Catalogue_BuildRelicsAndRunes(builder);
    Catalogue_BuildConsumables(builder);
}

} // namespace

void obj_inventory_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_inventory_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_handler_Create_0", self, other);
    code.Line(1);
    code.Global(var::inventory_cell_size) = kCellSize;
    code.Line(2);
    // CompareLine::Verdict joins these into the panel text: good or bad after its icon, neutral
    // alone when both rounded values are equal.
    code.Global(var::color_hex_good) = "#44DD59";
    code.Global(var::color_hex_bad) = "#FF8888";
    code.Global(var::color_hex_neutral) = "#ffffff";
    code.Global(var::color_hex_invalid) = "#AAAAAA";
    code.Line(3);
    const Value equipment = code.Call(builtin::ds_list_create);
    code.Global(var::player_equipment) = equipment;
    code.Line(4);
    code.Global(var::inventory_consumable_stack_limit) = kStackLimit;
    code.Line(5);
    code.Script(scr_buffs_create);
    code.Line(6);
    // The list starts empty and ds_list_set grows it, so writes at 0 to 11 leave twelve entries,
    // each -1 for no item.
    for (Value slot(0); slot < kEquipmentSlots; slot += 1)
        code.Call(builtin::ds_list_set, equipment, slot, -1);
    code.Line(7);
    code.Global(var::player_equipment_set) = 1;
    code.Line(8);
    code.Global(var::base_items) = code.Call(builtin::ds_list_create);
    // The index behind scr_item_find_id lives outside this event, so it is reset together with the
    // list it describes.
    ItemRecords_IdIndex().Forget();
    code.Line(9);
    BuildCatalogue(code);
    code.Line(10);
    LootTables_Build(code);
    code.Line(11);
    code.Global(var::player_inventory) = code.Script(scr_inventory_create, kInventoryWidth, kInventoryHeight);
    code.Line(12);
    // Needs the finished catalogue. With no amount passed, the item gets amount 1 and sits in no
    // cell.
    code.Global(var::player_fists) = code.Script(scr_item_create, code.Script(scr_item_find_id, kFistsId));
}

void obj_inventory_item_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_item_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_inventory_item_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_item_Create_0", self, other);
    code.Line(1);
    // Data structure handles and list positions start at 0, so -1 cannot be mistaken for a real
    // one.
    code.Self(var::inventory) = -1;
    code.Line(2);
    code.Self(var::item_index) = -1;
}

} // namespace vornak::game
