#pragma once

#include <cstdint>

#include "engine/input/input.h"
#include "game/facade/array_element.h"
#include "game/input/input_codes.h"
#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/items/item_database_fixture.h"

/// What the in-game editor's tests share: the game booted to its item records and texts, the
/// blessing cards, an editor made as the level loader makes it, records placed as the level
/// reader places them, and the mouse as the window reports it.
namespace vornak::game::testing {

class IngameEditorTest : public ItemDatabaseTest {
  protected:
    void SetUp() override {
        ItemDatabaseTest::SetUp();
        MakeBlessingCards();
        SetGlobal(var::pause, 0);
        SetGlobal(var::in_loading_screen, Value::Bool(false));
    }
    void TearDown() override {
        for (const double button : {input::kMouseLeft, input::kMouseRight})
            IO_WindowMouseUp(static_cast<int32_t>(button), 0, 0);
        ItemDatabaseTest::TearDown();
    }

    static int32_t MakeEditor() { return Create(obj::obj_ingame_editor, 0, 0, "debug_instances"); }
    /// A record of a comment marker, an object with no events, whose sprite is the 64 x 64 square.
    static int32_t RecordAt(double x, double y) {
        const int32_t record = Create(obj::obj_editor_data_holder, x, y, "debug_instances");
        SetVariable(record, var::my_object, obj::obj_editor_message);
        SetVariable(record, var::sprite_index, kRecordSprite);
        return record;
    }
    static bool Exists(int32_t id) { return static_cast<bool>(CallBuiltin(builtin::instance_exists, id)); }

    /// Cell (row, column) of the palette in `variable` of `editor`.
    static Value Cell(int32_t editor, int32_t variable, int32_t row, int32_t column) {
        return GetVariable(editor, variable).at(ElementIndex(row, column));
    }
    static int32_t Rows(int32_t editor, int32_t variable) {
        return CallBuiltin(builtin::array_height_2d, GetVariable(editor, variable)).int32();
    }

    /// Points the mouse at window pixel (x, y); the room position shows after the next step.
    static void MouseAt(int32_t x, int32_t y) { IO_WindowMouseMove(x, y); }
    static void MouseDown(double button) { IO_WindowMouseDown(static_cast<int32_t>(button), 0, 0); }
    static void MouseUp(double button) { IO_WindowMouseUp(static_cast<int32_t>(button), 0, 0); }
    static double MouseRoomX(int32_t editor) { return GetVariable(editor, var::mouse_x).real(); }
    static double MouseRoomY(int32_t editor) { return GetVariable(editor, var::mouse_y).real(); }

    static constexpr double kRecordSprite = 13;
};

} // namespace vornak::game::testing
