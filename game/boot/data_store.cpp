#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "game/boot/data_text.h"
#include "game/boot/log_excerpt.h"
#include "game/boot/stored_value.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The data store: five maps on the data handler (0 transient, 1 level, 2 game state, 3 editor,
// 4 settings), each keyed "section|key" and saved as the JSON text of the whole map. What it
// reads of the player's files (game state, settings) is checked against its reader's default
// (stored_value.h).
namespace vornak::game {
namespace {

constexpr int32_t kSlotCount = 5;

/// The optional slot argument at `index`: 0 when the caller leaves it out.
Value SlotArgument(const GameCode& code, int32_t index) {
    return code.ArgumentCount() > index ? code.Argument(index) : Value(0);
}

/// The map of the slot named by argument `index`.
Value SlotMap(const GameCode& code, int32_t index) {
    return code.On(obj::obj_data_handler, var::datalist, SlotArgument(code, index).int32());
}

Value StoreKey(const GameCode& code) {
    return code.Argument(0) + "|" + code.Argument(1);
}

/// Why a decoded member cannot be stored as it is, or null when it can: it must be a text or a
/// finite number. A nested object or array lives in a structure of its own that dies with the
/// decoded map, and an infinite number (one beyond the double range, such as an integer of
/// thousands of digits) cannot be written back as JSON.
const char* WhyNotStorable(const GameCode& code, const Value& decoded, const Value& key) {
    if (code.Call(builtin::ds_map_is_map, decoded, key) || code.Call(builtin::ds_map_is_list, decoded, key))
        return "holds an object or a list";
    const Value value = code.Call(builtin::ds_map_find_value, decoded, key);
    switch (value.kind()) {
    case KIND_STRING:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_BOOL:
        return nullptr;
    case KIND_NUMBER:
        if (std::isnan(value.real())) return "holds NaN, no number";
        return std::isfinite(value.real()) ? nullptr : "holds a number beyond the double range";
    default:
        return "holds no text or number";
    }
}

/// The slot becomes the decoded map's members, each copied by value; a member that cannot be
/// stored is dropped with a line naming its key, so its reader takes its default.
void CopyMembers(const GameCode& code, const Value& decoded, const Value& slot) {
    code.Call(builtin::ds_map_clear, slot);
    const int32_t count = code.Call(builtin::ds_map_size, decoded).int32();
    Value key = code.Call(builtin::ds_map_find_first, decoded);
    for (int32_t i = 0; i < count; ++i, key = code.Call(builtin::ds_map_find_next, decoded, key)) {
        if (const char* why = WhyNotStorable(code, decoded, key)) {
            code.Call(builtin::show_debug_message,
                      "Data store: \"" + LogExcerpt(code, key) + "\" " + Value(why) + " and is dropped");
        } else {
            code.Call(builtin::ds_map_set, slot, key, code.Call(builtin::ds_map_find_value, decoded, key));
        }
    }
}

/// How deep the deepest value of `text` lies: the number of arrays and objects around it, a
/// key counted as the value beside it.
int32_t DeepestValue(std::string_view text) {
    int32_t depth = 0;
    int32_t deepest = 0;
    bool inText = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (!std::strchr(" \t\r\n,:", c)) {
            deepest = std::max(deepest, depth);
            if (c == '[' || c == '{') ++depth;
            inText = c == '"';
        }
    }
    return deepest;
}

/// json_decode (json-c's reader at its default depth) reads values 31 arrays and objects deep,
/// and no deeper.
constexpr int32_t kDeepestDecoded = 31;

constexpr const char* kNoJsonObject = "is no JSON object";
constexpr const char* kNestedTooDeep = "is nested too deep";

/// The map decoded from a text that is one JSON object, or kDataTextNotDecoded. json_decode keeps any
/// other text (an array, a bare word) as the one member "default" of a new map; a saved slot
/// never has that key, so such a map is refused.
DataText DecodeObject(const GameCode& code, const Value& text) {
    const Value decoded = code.Call(builtin::json_decode, text);
    if (decoded != kDataTextNotDecoded && (code.Call(builtin::ds_map_size, decoded) != 1 ||
                                           !code.Call(builtin::ds_map_exists, decoded, "default") ||
                                           code.Call(builtin::string_count, "\"default\"", text) > 0))
        return {decoded};
    if (decoded != kDataTextNotDecoded) code.Call(builtin::ds_map_destroy, decoded);
    return {Value(kDataTextNotDecoded), DataText_WhyNoSlot(code, text)};
}

} // namespace

const char* DataText_WhyNoSlot(const GameCode& code, const Value& text) {
    return DeepestValue(code.Call(builtin::string, text).text()) > kDeepestDecoded ? kNestedTooDeep
                                                                                   : kNoJsonObject;
}

DataText DataText_Decode(const GameCode& code, const Value& text) {
    const DataText strict = DecodeObject(code, text);
    if (strict.map != kDataTextNotDecoded) return strict;
    const DataText quoted = DecodeObject(code, code.Call(builtin::string_replace_all, text, "'", "\""));
    if (quoted.map != kDataTextNotDecoded) return quoted;
    // Too deep in either reading is the reason: the text cannot be read however it is quoted.
    return strict.why == kNestedTooDeep ? strict : quoted;
}

const char* DataText_Load(const GameCode& code, const Value& text, int32_t slot) {
    const DataText decoded = DataText_Decode(code, text);
    if (decoded.map == kDataTextNotDecoded) return decoded.why;
    CopyMembers(code, decoded.map, code.On(obj::obj_data_handler, var::datalist, slot));
    code.Call(builtin::ds_map_destroy, decoded.map);
    return nullptr;
}

// for (var i = 0; i < 5; i++) datalist[i] = ds_map_create()
void obj_data_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_data_handler_Create_0", self, other);
    code.Line(1);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        code.Self(var::datalist, slot) = code.Call(builtin::ds_map_create);
    }
}

// scr_data_read(section, key, default[, slot]): the stored value, or the default when there is
// none
RValue& scr_data_read(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_data_read", self, other, argc, args);
    code.Line(1);
    const Value key = StoreKey(code);
    Value value = code.Call(builtin::ds_map_find_value, SlotMap(code, 3), key);
    code.Line(2);
    if (value.kind() == KIND_UNDEFINED) return code.Return(result, code.Argument(2));
    // Differs from the script: a value of the player's files that is not of the kind its default
    // is (a text where a number belongs, or the reverse) gives the default, with a notice; the
    // script hands it on, and the first sum or text it meets ends the game.
    const int32_t slot = SlotArgument(code, 3).int32();
    if (StoredValue_FromPlayerFile(slot))
        value = StoredValue_Checked(code, key, value, code.Argument(2), slot);
    return code.Return(result, value);
}

// scr_data_write(section, key, value[, slot])
RValue& scr_data_write(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_data_write", self, other, argc, args);
    code.Line(1);
    code.Call(builtin::ds_map_set, SlotMap(code, 3), StoreKey(code), code.Argument(2));
    return result;
}

// scr_data_clear(section, key[, slot])
RValue& scr_data_clear(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_data_clear", self, other, argc, args);
    code.Line(1);
    code.Call(builtin::ds_map_delete, SlotMap(code, 2), StoreKey(code));
    return result;
}

// scr_data_clear_all(slot)
RValue& scr_data_clear_all(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_data_clear_all", self, other, argc, args);
    code.Line(1);
    code.Call(builtin::ds_map_clear, SlotMap(code, 0));
    return result;
}

// scr_data_to_json([slot]): the slot as the JSON text of one object of "section|key" members
RValue& scr_data_to_json(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_data_to_json", self, other, argc, args);
    code.Line(1);
    return code.Return(result, code.Call(builtin::json_encode, SlotMap(code, 0)));
}

// scr_data_from_json(text[, slot]): the slot becomes the decoded text. A saved text is strict
// JSON and is decoded as it is, so apostrophes in its values survive; only a text that is not
// JSON is read again with its single quotes taken as double quotes (hand-written files). A text
// that neither reading decodes as one JSON object leaves the slot as it was. Returns whether the slot was
// loaded.
RValue& scr_data_from_json(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_data_from_json", self, other, argc, args);
    code.Line(1);
    const Value text = code.Argument(0);
    const char* why = DataText_Load(code, text, SlotArgument(code, 1).int32());
    code.Line(2);
    if (why) {
        code.Call(builtin::show_debug_message,
                  "Data store: the text " + Value(why) + ": " + LogExcerpt(code, text));
        return code.Return(result, Value::Bool(false));
    }
    return code.Return(result, Value::Bool(true));
}

} // namespace vornak::game
