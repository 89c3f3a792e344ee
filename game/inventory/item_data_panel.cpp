#include <array>

#include "game/inventory/inventory_ui.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The description box of the inventory screen: the name of the item the window shows, and a
// body of one line per fact (a consumable's effect, a rune's bonuses, a weapon's speed and
// damage, the percentage stats, stamina), each set against the compared item. The heads-up
// display performs its draw in the GUI pass, so it scales game pixels to the view port.
namespace vornak::game {
namespace {

constexpr const char* kSection = "BATCH3";

struct Label {
    int32_t slot;
    const char* key;
};

constexpr std::array<Label, 10> kLabels{{
    {var::text_runes_general, "rune_inventory_description"},
    {var::text_rune_bonus_attack_speed, "attack_speed"},
    {var::text_rune_bonus_life_drain, "lifedrain"},
    {var::text_rune_bonus_sanity_drain, "sanitydrain"},
    {var::text_rune_bonus_physical, "physical"},
    {var::text_rune_bonus_fire, "fire"},
    {var::text_rune_bonus_cold, "cold"},
    {var::text_rune_bonus_poison, "poison"},
    {var::text_rune_bonus_electricity, "electricity"},
    {var::text_rune_bonus_bleed, "bleed"},
}};

struct RuneBonus {
    double code;
    double icon;
    int32_t label;
};

constexpr std::array<RuneBonus, 9> kRuneBonuses{{
    {19, 22, var::text_rune_bonus_attack_speed},
    {34, 23, var::text_rune_bonus_physical},
    {39, 28, var::text_rune_bonus_bleed},
    {35, 24, var::text_rune_bonus_fire},
    {38, 27, var::text_rune_bonus_cold},
    {37, 26, var::text_rune_bonus_electricity},
    {36, 25, var::text_rune_bonus_poison},
    {67, 29, var::text_rune_bonus_life_drain},
    {68, 30, var::text_rune_bonus_sanity_drain},
}};

/// A stat and the code its runes scale it by, with its icon; in the panel's damage-type order
/// (physical, bleed, fire, cold, electricity, poison).
struct StatRow {
    double code;
    double runeCode;
    double icon;
};

constexpr std::array<StatRow, 6> kWeaponDamage{{
    {28, 34, 23},
    {33, 39, 28},
    {29, 35, 24},
    {32, 38, 27},
    {31, 37, 26},
    {30, 36, 25},
}};

constexpr std::array<StatRow, 6> kPercentStats{{
    {40, 46, 15},
    {45, 51, 20},
    {41, 47, 16},
    {44, 50, 19},
    {43, 49, 18},
    {42, 48, 17},
}};

constexpr double kBulletsPerShot = 54;
constexpr double kTotalDamageIcon = 21;

/// The body text, line by line: every line starts with a line break.
class PanelBody {
  public:
    explicit PanelBody(GameCode& code) : m_code(code) {}

    Value Build(const Value& item, const Value& compare, const Value& kind) {
        if (kind == item_kind::kConsumable) AppendDescription(item);
        if (kind == item_kind::kRune) AppendRuneBonuses(item);
        if (kind == item_kind::kMelee || kind == item_kind::kRanged) AppendWeapon(item, compare);
        for (const StatRow& row : kPercentStats)
            AppendStat(" ", m_code.Script(scr_items_compare_string, item, compare, row.code, row.runeCode,
                                          row.icon, "%"));
        AppendStat(" #reset!Stamina: ",
                   m_code.Script(scr_items_compare_string, item, compare, 23, 24, -1, "%"));
        return m_text;
    }

  private:
    void Append(const char* lead, const Value& line) { m_text = m_text + "\n" + Value(lead) + line; }
    /// A stat's line shows only when the stat has a text (a value, or one to compare with).
    void AppendStat(const char* lead, const Value& stat) {
        if (m_code.Call(builtin::string_length, stat) != 0) Append(lead, stat);
    }

    // Only what follows a description's last "-" tells the effect.
    void AppendDescription(const Value& item) {
        const Value description = m_code.Script(scr_item_get_text, item);
        const Value pieces = m_code.Script(scr_string_split, description, "-", 0, "\xE2\x80\x94");
        const int32_t count = m_code.Call(builtin::array_length_1d, pieces).int32();
        Append(" ", count > 1 ? m_code.Script(scr_string_trim, pieces.at(count - 1)) : description);
    }

    void AppendRuneBonuses(const Value& item) {
        Append("", m_code.Self(var::text_runes_general));
        for (const RuneBonus& bonus : kRuneBonuses) {
            const Value value = m_code.Script(scr_item_get_subproperty, item, 0, bonus.code, 0) * 100;
            const Value line = m_code.Script(scr_items_compare_string_values, value, 0, bonus.icon, "+", "%");
            if (m_code.Call(builtin::string_length, line) != 0)
                Append(" ", line + " " + m_code.Self(bonus.label));
        }
    }

    void AppendWeapon(const Value& item, const Value& compare) {
        AppendStat(" ", m_code.Script(scr_items_compare_string, item, compare, 18, 19, 22, "%"));
        AppendStat(" ", m_code.Script(scr_items_compare_string_values, TotalDamage(item),
                                      TotalDamage(compare), kTotalDamageIcon));
        for (const StatRow& row : kWeaponDamage)
            AppendStat("     ", m_code.Script(scr_items_compare_string, item, compare, row.code, row.runeCode,
                                              row.icon, "", 0, 1, 1));
        AppendDrain(item, compare, 67, 29);
        AppendDrain(item, compare, 68, 30);
    }

    // A ranged weapon's damage counts every bullet of a shot.
    Value TotalDamage(const Value& item) {
        return m_code.Script(scr_item_get_total_damage, item) *
               m_code.Script(scr_item_get_subproperty, item, 0, kBulletsPerShot, 1);
    }

    void AppendDrain(const Value& item, const Value& compare, double code, double icon) {
        const Value mine = m_code.Script(scr_item_get_stat_no_multiplier, item, code, code, 0) * 100;
        const Value theirs = m_code.Script(scr_item_get_stat_no_multiplier, compare, code, code, 0) * 100;
        AppendStat(" ", m_code.Script(scr_items_compare_string_values, mine, theirs, icon, "", "%"));
    }

    GameCode& m_code;
    Value m_text = Value("");
};

} // namespace

void obj_inventory_item_data_panel_PreCreate_0(CInstance* self, CInstance* other) {
    using namespace inventory_ui;
    InheritPreCreate("wzl_Object_obj_inventory_item_data_panel_PreCreate_0", self, other);
}

// The labels are looked up once: a panel keeps the language it was made in.
void obj_inventory_item_data_panel_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_item_data_panel_Create_0", self, other);
    code.Line(1);
    code.Self(var::width) = 132;
    code.Self(var::height) = 500;
    code.Self(var::info_y_offset) = 40;
    code.Line(2);
    code.Self(var::current_item) = -1;
    code.Self(var::compare_item) = -1;
    code.Self(var::parent) = -1;
    code.Line(3);
    for (const Label& label : kLabels)
        code.Self(label.slot) = code.Script(scr_localization_get_text, kSection, label.key);
}

void obj_inventory_item_data_panel_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_inventory_item_data_panel_Draw_0", self, other);
    code.Line(1);
    const Value item = code.Self(var::current_item);
    if (item == -1) return;
    code.Line(2);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_set_halign, 0);
    code.Call(builtin::draw_set_valign, 0);
    code.Call(builtin::draw_set_font, code.Global(var::font_inventory_new));
    code.Line(3);
    const Value a = 1920 / code.Global(var::game_width);
    const Value b = 1080 / code.Global(var::game_height);
    const Value c = code.Call(builtin::view_get_wport, 0) / 1920;
    const Value d = code.Call(builtin::view_get_hport, 0) / 1080;
    const Value px = code.Self(var::x) * a * c;
    const Value py = code.Self(var::y) * b * d;
    const Value width = code.Self(var::width) * a * c;
    const Value height = code.Self(var::height) * b * d;
    const Value icons = code.Global(var::icon_sprite);
    code.Line(4);
    code.Self(var::name) = code.Script(scr_item_get_name, item);
    const Value kind = code.Script(scr_item_get_type, item);
    code.Line(5);
    const Value name = code.Self(var::name);
    const Value measured =
        code.Script(scr_draw_text_colors_get_data, px, py, name, -1, width, height, icons, c, d);
    const Value titleX = (code.Self(var::x) + code.Self(var::width) * 0.5) * a * c - measured.at(1) * 0.5;
    code.Script(scr_draw_text_colors, titleX, py, name, -1, width, height, icons, c, d);
    code.Line(6);
    code.Self(var::text) = PanelBody(code).Build(item, code.Self(var::compare_item), kind);
    code.Line(7);
    code.Script(scr_draw_text_colors, px, py + code.Self(var::info_y_offset), code.Self(var::text), -1, width,
                height, icons, c, d);
}

} // namespace vornak::game
