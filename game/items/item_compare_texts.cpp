#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// The lines of the item data panel: a stat's icon, the item's value, and a marker, colour and
// signed difference against the item it would replace, in the rich-text markup.
namespace vornak::game {
namespace {

constexpr int32_t kBetterIcon = 13;
constexpr int32_t kWorseIcon = 14;
constexpr int32_t kNoIcon = -1;

// The parts both comparison scripts share: whether the line is shown, its icon, and the
// verdict's marker and colour. v and w are already rounded.
class CompareLine {
  public:
    CompareLine(const GameCode& code, const Value& v, const Value& w, bool sameKind, const Value& fallback)
        : m_code(code), m_v(v), m_w(w), m_sameKind(sameKind), m_fallback(fallback) {}

    // Left out when the item lacks the stat, unless the compared item of the same kind has it.
    bool Shown() const { return m_v != m_fallback || (m_w != m_fallback && m_sameKind); }

    Value Icon(const Value& icon) const {
        if (icon == kNoIcon) return Value("");
        return "#reset!" + m_code.Script(scr_get_default_icon_code, icon);
    }

    Value Verdict(bool higherIsBetter) const {
        if (!m_sameKind) return Value("");
        if (m_v == m_w) return m_code.Global(var::color_hex_neutral);
        const bool better = (m_w < m_v) == higherIsBetter;
        return "  " + m_code.Script(scr_get_default_icon_code, better ? kBetterIcon : kWorseIcon) +
               m_code.Global(better ? var::color_hex_good : var::color_hex_bad);
    }

    // The signed difference; the suffix stands before or after the colour reset as the caller
    // puts it. A difference of 0 adds nothing.
    Value Difference(const Value& before, const Value& after) const {
        const Value difference = m_v - m_w;
        if (difference == 0) return Value("");
        const Value sign = 0 < difference ? Value(" +") : Value(" ");
        return sign + m_code.Call(builtin::string, difference) + before + after;
    }

    Value Number() const { return m_code.Call(builtin::string, m_v); }

  private:
    const GameCode& m_code;
    Value m_v;
    Value m_w;
    bool m_sameKind;
    Value m_fallback;
};

Value OptionalArgument(const GameCode& code, int32_t index, const Value& fallback) {
    return code.ArgumentCount() > index ? code.Argument(index) : fallback;
}

} // namespace

// scr_get_default_icon_code(number): "#icon" and the number, two characters at least
RValue& scr_get_default_icon_code(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_get_default_icon_code", self, other, argc, args);
    code.Line(1);
    Value digits = code.Call(builtin::string, code.Argument(0));
    code.Line(2);
    if (code.Call(builtin::string_length, digits) == 1) digits = "0" + digits;
    code.Line(3);
    return code.Return(result, "#icon" + digits);
}

// scr_items_compare_string(item, other, base, multiplier, [icon], [suffix], [default],
// [higher is better], [damage]): both values through the stat reader, rounded
RValue& scr_items_compare_string(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_items_compare_string", self, other, argc, args);
    code.Line(1);
    const Value item = code.Argument(0);
    const Value compared = code.Argument(1);
    const Value base = code.Argument(2);
    const Value multiplier = code.Argument(3);
    const Value icon = OptionalArgument(code, 4, kNoIcon);
    const Value suffix = OptionalArgument(code, 5, "");
    const Value fallback = OptionalArgument(code, 6, 0);
    const bool higherIsBetter = static_cast<bool>(OptionalArgument(code, 7, Value::Bool(true)));
    const Value damage = OptionalArgument(code, 8, Value::Bool(false));
    const Value v = code.Call(builtin::round,
                              code.Script(scr_item_get_stat, item, base, base, multiplier, fallback, damage));
    const Value w = code.Call(
        builtin::round, code.Script(scr_item_get_stat, compared, base, base, multiplier, fallback, damage));
    code.Line(2);
    const bool sameKind = code.Script(scr_item_get_type, item) == code.Script(scr_item_get_type, compared);
    const CompareLine line(code, v, w, sameKind, fallback);
    if (!line.Shown()) return code.Return(result, "");
    code.Line(3);
    Value text = line.Icon(icon) + " " + line.Number() + suffix;
    if (sameKind) {
        text += line.Verdict(higherIsBetter);
        if (compared != -1) text += line.Difference(Value("#reset!"), suffix);
    }
    return code.Return(result, text);
}

// scr_items_compare_string_values(value, other value, [icon], [prefix], [suffix], [default],
// [higher is better]): two given values; the kinds come from the calling panel's current_item
// and compare_item
RValue& scr_items_compare_string_values(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                        RValue** args) {
    GameCode code("wzl_Script_scr_items_compare_string_values", self, other, argc, args);
    code.Line(1);
    const Value v = code.Call(builtin::round, code.Argument(0));
    const Value w = code.Call(builtin::round, code.Argument(1));
    const Value icon = OptionalArgument(code, 2, kNoIcon);
    const Value prefix = OptionalArgument(code, 3, "");
    const Value suffix = OptionalArgument(code, 4, "");
    const Value fallback = OptionalArgument(code, 5, 0);
    const bool higherIsBetter = static_cast<bool>(OptionalArgument(code, 6, Value::Bool(true)));
    code.Line(2);
    const Value compared = code.Self(var::compare_item);
    const bool sameKind = code.Script(scr_item_get_type, compared) ==
                          code.Script(scr_item_get_type, code.Self(var::current_item));
    const CompareLine line(code, v, w, sameKind, fallback);
    if (!line.Shown()) return code.Return(result, "");
    code.Line(3);
    Value text = line.Icon(icon) + " " + prefix + line.Number() + suffix;
    if (sameKind) {
        text += line.Verdict(higherIsBetter);
        if (compared != -1) text += line.Difference(suffix, Value("#reset!"));
    }
    return code.Return(result, text);
}

} // namespace vornak::game
