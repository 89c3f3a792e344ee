#include <optional>
#include <string>

#include "game/editor/editor_fields.h"
#include "game/editor/map_comments.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The map comments of a level: the fetcher asks the comment service for them once per level load
// and makes one comment record per comment; a record's upload reply is only logged. The reply is
// outside input: a reply that is no JSON object, or comes with a failure status, is a failed
// fetch; an entry whose text is no text or whose position is not two whole numbers is skipped;
// the number of comments and the length of their texts are bounded.
namespace vornak::game {
namespace {

constexpr int32_t kMostComments = 1000;
constexpr int32_t kLongestComment = 1000;

Value CommentField(const GameCode& code, const Value& reply, const char* key, int32_t i) {
    return code.Call(builtin::ds_map_find_value, reply, Value(key) + code.Call(builtin::string, i));
}

bool IsText(const Value& value) {
    return value.kind() == KIND_STRING;
}

/// Comment `i` as a record, when its text and position are sound; returns whether it was made.
bool MakeComment(GameCode& code, const Value& reply, int32_t i, const Value& message) {
    const Value position = CommentField(code, reply, "C", i);
    const std::optional<EditorPair> at =
        IsText(message) && IsText(position) ? EditorField_ReadPair(position.text()) : std::nullopt;
    if (!at) {
        code.Call(builtin::show_debug_message, "[EditMode] Bad comment " + code.Call(builtin::string, i));
        return false;
    }
    const Value shown = code.Call(builtin::instance_exists, obj::obj_ingame_editor)
                            ? code.On(obj::obj_ingame_editor, var::activated).Get()
                            : Value(0);
    const bool bug = CommentField(code, reply, "U", i) == "Bug";
    const Value record = code.Call(builtin::instance_create_layer, at->first, at->second, "debug_instances",
                                   obj::obj_editor_data_holder);
    code.With(record.int32(), [&] {
        code.Self(var::my_message) = code.Call(builtin::string_copy, message, 1, kLongestComment);
        code.Self(var::my_object) = obj::obj_editor_message;
        code.Self(var::sprite_index) = bug ? spr::spr_1700 : spr::spr_1699;
        code.Self(var::visible) = shown;
    });
    return true;
}

void MakeComments(GameCode& code, const Value& reply) {
    int32_t made = 0;
    for (int32_t i = 0; made < kMostComments; ++i) {
        const Value message = CommentField(code, reply, "M", i);
        if (message.kind() == KIND_UNDEFINED) break;
        if (MakeComment(code, reply, i, message)) ++made;
    }
}

/// The reply as a map, or -1 when it is no JSON object: the decoder takes any other text, and an
/// object it cannot parse, as the text of a one-key map under "default".
Value DecodedReply(const GameCode& code, const Value& text) {
    const std::string body = code.Call(builtin::string, text).text();
    const size_t first = body.find_first_not_of(" \t\r\n");
    const size_t last = body.find_last_not_of(" \t\r\n");
    if (first == std::string::npos || body[first] != '{' || body[last] != '}') return Value(-1);
    const Value map = code.Call(builtin::json_decode, text);
    if (map == -1) return map;
    const bool wrapped = code.Call(builtin::ds_map_size, map) == 1 &&
                         code.Call(builtin::ds_map_find_value, map, "default") == text;
    if (!wrapped) return map;
    code.Call(builtin::ds_map_destroy, map);
    return Value(-1);
}

} // namespace

void obj_editor_message_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_message_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_editor_message_fetcher_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_message_fetcher_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_editor_message_fetcher_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_message_fetcher_Create_0", self, other);
    code.Line(1);
    code.Self(var::get) = -1;
    const std::optional<std::string> service = editor::MapComments_ServiceAddress(code);
    if (!service) {
        code.Call(builtin::show_debug_message, "Map comments off");
        code.Call(builtin::instance_destroy);
        return;
    }
    const std::string url = editor::MapComments_Url(
        *service, {{"func", "getComments"}, {"mapName", editor::MapComments_LevelName(code)}});
    code.Self(var::get) = code.Call(builtin::http_get, url.c_str());
}

void obj_editor_message_fetcher_Other_62(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_message_fetcher_Other_62", self, other);
    code.Line(1);
    if (!editor::MapComments_IsReplyTo(code, code.Self(var::get))) return;
    code.Line(2);
    const Value reply = editor::MapComments_ReplySucceeded(code)
                            ? DecodedReply(code, editor::MapComments_ReplyText(code))
                            : Value(-1);
    if (reply == -1) {
        code.Call(builtin::show_debug_message, "Fetch failed?");
        code.Call(builtin::instance_destroy);
        return;
    }
    code.Line(3);
    code.Call(builtin::show_debug_message, "Messages fetched!");
    code.Line(5);
    MakeComments(code, reply);
    code.Line(7);
    code.Call(builtin::ds_map_destroy, reply);
    code.Call(builtin::instance_destroy);
}

// The reply to this record's comment upload is only logged.
void obj_editor_data_holder_Other_62(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_data_holder_Other_62", self, other);
    code.Line(1);
    if (!editor::MapComments_IsReplyTo(code, code.Self(var::get))) return;
    code.Line(2);
    if (editor::MapComments_ReplySucceeded(code))
        code.Call(builtin::show_debug_message,
                  "Upload result: " + code.Call(builtin::string, editor::MapComments_ReplyText(code)));
    else
        code.Call(builtin::show_debug_message, "Upload failed?");
}

} // namespace vornak::game
