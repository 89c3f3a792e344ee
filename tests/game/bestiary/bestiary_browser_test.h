#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/world/instances/instance_queries.h"
#include "game/input/input_codes.h"
#include "tests/game/bestiary/bestiary_test.h"
#include "tests/game/render/render_test.h"

// What the bestiary browser's tests share: the browser opened on a category as the pause menu
// opens it, steps at delta 1, the unlock records of the game state, and the calls one draw of
// the page makes.
namespace vornak::game::testing {

/// A thirtieth of a second: delta 1.
inline constexpr int64_t kBrowserFrame = 33334;
inline constexpr double kGameStateSlot = 2;
/// Categories of the entry table: the Grove's 15 enemies, the Gardens' 8.
inline constexpr int32_t kGrove = 3;
inline constexpr int32_t kGardens = 4;

class BestiaryBrowserTest : public BestiaryTest {
  protected:
    void SetUp() override {
        BestiaryTest::SetUp();
        // The run-time fonts a boot held before them has not made.
        for (int32_t font : {var::font_loading, var::font_hud})
            SetGlobal(font, font::font_hud_numbers);
        SetGlobal(var::delta, 1);
        CallBuiltin("view_set_wport", 0, 1920);
        CallBuiltin("view_set_hport", 0, 1080);
    }

    /// Makes the browser on `category` as the pause menu does; the next step sets it up and shows
    /// the first entry. The steps do not draw the page: a test draws it itself.
    void Open(int32_t category) {
        m_browser =
            CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_bestiary).int32();
        SetBrowser(var::current_theme, Value(std::to_string(category)));
        SetVariable(m_browser, var::visible, Value::Bool(false));
    }
    void OpenShown(int32_t category) {
        Open(category);
        StepAtDeltaOne();
    }
    void StepAtDeltaOne(int count = 1) { Step(count, kBrowserFrame); }
    /// Holds `key` for `steps` steps and lets it go.
    void Hold(double key, int steps) {
        KeyDown(key);
        StepAtDeltaOne(steps);
        KeyUp(key);
    }

    Value Browser(int32_t slot, int32_t index = kNoArrayIndex) const {
        return GetVariable(m_browser, slot, index);
    }
    void SetBrowser(int32_t slot, const Value& value) const { SetVariable(m_browser, slot, value); }
    double Number(int32_t slot) const { return Browser(slot).real(); }
    /// The record of entry `number` in the browser's loaded records.
    Value Loaded(int32_t number) const {
        return CallBuiltin(builtin::ds_map_find_value, Browser(var::current_bestiary), number);
    }
    static bool IsOpen() { return InstanceCount(obj::obj_bestiary) > 0; }
    /// Shows entry `number` in the next step, as a move there does.
    void GoTo(int32_t number) const { SetBrowser(var::current_entry, number); }

    static void StoreRecord(const std::string& key, double record) {
        Script(scr_data_write, "bestiary", key, record, kGameStateSlot);
    }
    static Value StoredRecord(const std::string& key) {
        return Script(scr_data_read, "bestiary", key, -1, kGameStateSlot);
    }
    /// The key of entry `number` of `category`.
    static std::string KeyOf(int32_t category, int32_t number) {
        return Field(Table(), category, number, "").text();
    }
    /// Every entry of `category` viewed, so that none reveals or saves.
    static void ViewAll(int32_t category) {
        for (int32_t i = 0; i < Amount(Table(), category).int32() + 1; ++i)
            StoreRecord(KeyOf(category, i), 1);
    }

    /// A layout whose text is `height` design units tall and `width` wide.
    static Value Layout(double width, double height) {
        Value layout;
        layout.set(0, Value(0));
        layout.set(1, Value(width));
        layout.set(2, Value(height));
        return layout;
    }

    /// The recorded calls of `names` that one draw of the page makes.
    std::vector<RecordedCall> Draw(std::initializer_list<const char*> names) const {
        const CallRecorder recorder(names);
        CInstance* browser = Instance_Find(nullptr, nullptr, m_browser, 0);
        obj_bestiary_Draw_75(browser, browser);
        return recorder.Calls();
    }
    /// The sounds among the effects played while `action` runs.
    template <typename Action> static std::vector<double> SoundsOf(Action&& action) {
        const CallRecorder recorder({"audio_play_sound_on"});
        action();
        std::vector<double> ids;
        for (const RecordedCall& call : recorder.CallsOf("audio_play_sound_on"))
            ids.push_back(call.args[1].real());
        return ids;
    }

    int32_t m_browser = -1;
};

} // namespace vornak::game::testing
