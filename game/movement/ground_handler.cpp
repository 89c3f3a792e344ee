#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// The level's floor: one sprite per ground piece of 2048 px, found by name, with an optional
// blood eraser, and which pieces the camera sees this frame. The ground drawing reads it.
namespace vornak::game {
namespace {

constexpr double kPieceSize = 2048;
constexpr double kNoSprite = -1;
/// Piece indices are one digit each in sprite names: (1, 10) and (11, 0) would share a name.
constexpr double kFirstUnnamedIndex = 10;

VariableRef Piece(const GameCode& code, int32_t table, const Value& i, const Value& j) {
    return code.Self(table, ElementIndex(i.int32(), j.int32()));
}

/// Runs `piece(i, j)` for each piece, column by column, top to bottom.
template <typename PieceFn> void ForEachPiece(const GameCode& code, PieceFn&& piece) {
    for (Value i = 0; i <= code.Self(var::ground_width); i += 1) {
        for (Value j = 0; j <= code.Self(var::ground_height); j += 1)
            piece(i, j);
    }
}

/// Looks up "spr_" + level + infix + i + j into `table` and logs the answer under the log's
/// own spelling of the name (with "_" before the digits).
void LookUp(const GameCode& code, int32_t table, const Value& i, const Value& j, const char* infix,
            const char* label) {
    const Value stem = "spr_" + code.Call(builtin::string, code.Self(var::level_name)) + Value(infix);
    const Value digits = code.Call(builtin::string, i) + code.Call(builtin::string, j);
    Piece(code, table, i, j) = code.Call(builtin::asset_get_index, stem + digits);
    code.Call(builtin::show_debug_message,
              code.Call(builtin::string, code.Call(builtin::sprite_exists, Piece(code, table, i, j))) +
                  Value(label) + code.Call(builtin::string, i) + "/" + code.Call(builtin::string, j) + ": " +
                  stem + "_" + digits);
}

} // namespace

void obj_ground_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ground_handler_Create_0", self, other);
    code.Line(1);
    code.Self(var::ground_width) = 0;
    code.Self(var::ground_height) = 0;
    code.Self(var::ground_visible, ElementIndex(0, 0)) = Value::Bool(false);
    code.Self(var::ground_sprite, ElementIndex(0, 0)) = kNoSprite;
    code.Self(var::level_name) = "";
    code.Self(var::blood_eraser, ElementIndex(0, 0)) = kNoSprite;
}

// User event 0: every piece's ground sprite and blood eraser, by name, each logged. A piece
// index of 10 or more has no name of its own: it is refused with a warning and gets neither.
void obj_ground_handler_Other_10(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ground_handler_Other_10", self, other);
    code.Line(1);
    ForEachPiece(code, [&](const Value& i, const Value& j) {
        Piece(code, var::ground_visible, i, j) = Value::Bool(false);
        if (i >= kFirstUnnamedIndex || j >= kFirstUnnamedIndex) {
            Piece(code, var::ground_sprite, i, j) = kNoSprite;
            Piece(code, var::blood_eraser, i, j) = kNoSprite;
            code.Call(builtin::show_debug_message, "[Warning] Ground piece " + code.Call(builtin::string, i) +
                                                       "/" + code.Call(builtin::string, j) +
                                                       " has an index above 9 and no sprite");
            return;
        }
        LookUp(code, var::ground_sprite, i, j, "", " Ground sprite ");
        LookUp(code, var::blood_eraser, i, j, "_blood", " Blood eraser ");
    });
}

// End step: a piece is visible when it has a ground sprite and overlaps view 0 (strictly: a
// piece that only touches the view's edge is not).
void obj_ground_handler_Step_2(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ground_handler_Step_2", self, other);
    code.Line(1);
    const Value camera = code.Call(builtin::view_get_camera, 0);
    const Value vx = code.Call(builtin::round, code.Call(builtin::camera_get_view_x, camera));
    const Value vy = code.Call(builtin::round, code.Call(builtin::camera_get_view_y, camera));
    const Value vw = code.Call(builtin::camera_get_view_width, camera);
    const Value vh = code.Call(builtin::camera_get_view_height, camera);
    code.Line(2);
    ForEachPiece(code, [&](const Value& i, const Value& j) {
        const Value left = i * kPieceSize, top = j * kPieceSize;
        const bool visible = Piece(code, var::ground_sprite, i, j) != kNoSprite && left < vx + vw &&
                             vx < left + kPieceSize && top < vy + vh && vy < top + kPieceSize;
        Piece(code, var::ground_visible, i, j) = Value::Bool(visible);
    });
}

void obj_ground_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_ground_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

} // namespace vornak::game
