#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/input/input_codes.h"
#include "tests/game/blessings/blessings_test.h"

// What the blessing screen's tests share: a profile's cards written to the store, the screen
// opened over them, and readers of its two card areas.
namespace vornak::game::testing {

class BlessingScreenTest : public BlessingsTest {
  protected:
    struct StoredCard {
        const char* key;
        double slot;
    };

    void SetUp() override {
        BlessingsTest::SetUp();
        if (InstanceCount(obj::obj_levelup_handler) == 0)
            CallBuiltin("instance_create_layer", 0, 0, "Instances", obj::obj_levelup_handler);
        SetPoints(0);
        // The run-time fonts a boot held before them has not made.
        for (int32_t font : {var::font_loading, var::font_inventory_new, var::font_hud})
            SetGlobal(font, font::font_hud_numbers);
    }

    /// Unlocks `cards` with their stored slots (-1 for none) in a profile of `slots` slots.
    static void Store(double slots, std::initializer_list<StoredCard> cards) {
        Script(scr_data_write, "blessing", "slots", slots, 2);
        for (const StoredCard& card : cards) {
            Script(scr_data_write, "blessing", std::string(card.key) + "unlocked", 1, 2);
            Script(scr_data_write, "blessing", std::string(card.key) + "slot", card.slot, 2);
        }
    }
    void Open() {
        m_screen = CallBuiltin("instance_create_layer", 0, 0, "Instances", obj::obj_blessings).int32();
    }
    /// Opens the screen and lets the confirm latch arm in a step without input.
    void OpenSettled() {
        Open();
        Step();
    }
    void Press(double key) { TapKey(key); }

    static void SetPoints(double points) {
        SetVariable(obj::obj_levelup_handler, var::player_level_points, points);
    }
    static double Points() { return GetVariable(obj::obj_levelup_handler, var::player_level_points).real(); }
    static double Stored(const std::string& key, double fallback) {
        return Script(scr_data_read, "blessing", key, fallback, 2).real();
    }

    Value Screen(int32_t slot, int32_t index = kNoArrayIndex) const {
        return GetVariable(m_screen, slot, index);
    }
    void SetScreen(int32_t slot, const Value& value) const { SetVariable(m_screen, slot, value); }
    /// The card numbers on the wheel, in order.
    std::vector<double> Wheel() const {
        std::vector<double> numbers;
        const Value wheel = Screen(var::card_list);
        for (int32_t i = 0; i < CallBuiltin("ds_list_size", wheel).int32(); ++i)
            numbers.push_back(
                CallBuiltin("ds_map_find_value", CallBuiltin("ds_list_find_value", wheel, i), 1).real());
        return numbers;
    }
    /// The card number in each slot, slot 0 first.
    std::vector<double> Slots() const {
        std::vector<double> numbers;
        const Value slots = Screen(var::card_slots);
        for (int32_t i = 0; i < CallBuiltin("ds_list_size", slots).int32(); ++i)
            numbers.push_back(CallBuiltin("ds_list_find_value", slots, i).real());
        return numbers;
    }

    int32_t m_screen = -1;
};

} // namespace vornak::game::testing
