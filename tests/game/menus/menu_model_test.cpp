/*
 * Checks the data model behind the menus, where a button is a map of properties and a menu is a
 * list of button handles. Buttons and menus are made, changed and destroyed through the scripts,
 * and the map and list builtins then show what is stored and which handles are still alive.
 * Ownership is the main concern: destroying or clearing a menu frees the buttons it lists, even
 * when several menus list the same one.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/menus/button_property.h"
#include "tests/game/text/text_test.h"

namespace vornak::game::testing {
namespace {

// The fixed start of the warning, up to the open bracket. The text of the offending entry and a
// closing bracket follow it.
constexpr char kWarning[] = "[Warning] Fatal error catched on scr_menu_destroy! (";

class MenuModelTest : public TextTest {
  protected:
    // A handle is just a number, so ds_exists has to be told which kind of structure is meant;
    // ListExists asks the same for lists.
    static bool MapExists(const Value& handle) {
        return static_cast<bool>(CallBuiltin("ds_exists", handle, kDsTypeMap));
    }
    static bool ListExists(const Value& handle) {
        return static_cast<bool>(CallBuiltin("ds_exists", handle, kDsTypeList));
    }
    // Reads the entries as numbers in list order, so it suits menus that hold handles or plain
    // numbers.
    static std::vector<double> Entries(const Value& menu) {
        std::vector<double> entries;
        const int32_t size = CallBuiltin("ds_list_size", menu).int32();
        for (int32_t i = 0; i < size; ++i)
            entries.push_back(CallBuiltin("ds_list_find_value", menu, i).real());
        return entries;
    }
    std::vector<std::string> Warnings() const { return LogStartingWith(kWarning); }
};

TEST_F(MenuModelTest, AFreshButtonHoldsCaptionTextAndActionUnderIntegerKeys) {
    const Value button = Script(scr_button_create, "Play", 19);
    EXPECT_EQ(CallBuiltin("ds_map_size", button).real(), 3);

    std::vector<int64_t> keys;
    // Walks the map key by key; asking for the key after the last one gives undefined, which ends
    // the loop.
    for (Value key = CallBuiltin("ds_map_find_first", button); key.kind() != KIND_UNDEFINED;
         key = CallBuiltin("ds_map_find_next", button, key)) {
        EXPECT_EQ(key.kind(), KIND_INT64);
        keys.push_back(key.int64());
    }
    // A map promises no order of its keys, so they are sorted before the comparison.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<int64_t>{0, 1, 12}));
    EXPECT_EQ(Script(scr_button_get, button, menu::Key(menu::ButtonProperty::caption), "").text(), "Play");
    EXPECT_EQ(Script(scr_button_get, button, menu::Key(menu::ButtonProperty::text), "").text(), "Play");
    EXPECT_EQ(Script(scr_button_get, button, menu::Key(menu::ButtonProperty::action), -1).real(), 19);
}

TEST_F(MenuModelTest, GetAnswersTheDefaultOnlyForAnAbsentProperty) {
    const Value button = Script(scr_button_create, "Options", 3);
    // The property has not been set, so the caller's -1 comes back. After the set below, the same
    // call gives 1666 and the default is ignored.
    EXPECT_EQ(Script(scr_button_get, button, menu::Key(menu::ButtonProperty::background), -1).real(), -1);
    EXPECT_EQ(Script(scr_button_get, button, menu::Key(menu::ButtonProperty::style),
                     menu::Code(menu::ButtonStyle::plain))
                  .int64(),
              76);
    Script(scr_button_set, button, menu::Key(menu::ButtonProperty::background), 1666);
    EXPECT_EQ(Script(scr_button_get, button, menu::Key(menu::ButtonProperty::background), -1).real(), 1666);
    Script(scr_button_set, button, menu::Key(menu::ButtonProperty::action), 4);
    EXPECT_EQ(Script(scr_button_get, button, menu::Key(menu::ButtonProperty::action), -1).real(), 4)
        << "set overwrites";
}

TEST_F(MenuModelTest, AddAppliesItsPairsInOrder) {
    const Value button = Script(scr_button_create, "Volume", 0);
    // The value is given twice, and the later 7 replaces the 5. The map then has five entries: the
    // three of a fresh button, the value and the step.
    Script(scr_button_add, button, menu::Key(menu::ButtonProperty::value), 5,
           menu::Key(menu::ButtonProperty::value), 7, menu::Key(menu::ButtonProperty::step), 0.1);
    EXPECT_EQ(Script(scr_button_get, button, menu::Key(menu::ButtonProperty::value), 0).real(), 7);
    EXPECT_EQ(Script(scr_button_get, button, menu::Key(menu::ButtonProperty::step), 0).real(), 0.1);
    EXPECT_EQ(CallBuiltin("ds_map_size", button).real(), 5);
}

TEST_F(MenuModelTest, AnEmptyMenuIsFilledInArgumentOrder) {
    const Value menu = Script(scr_menu_create);
    EXPECT_TRUE(ListExists(menu));
    EXPECT_TRUE(Entries(menu).empty());
    // Plain numbers are enough here, as the test is about order alone. The sequence 11, 12, 10
    // would look different if the list were sorted or filled from the front.
    Script(scr_menu_add, menu, 11, 12);
    Script(scr_menu_add, menu, 10);
    EXPECT_EQ(Entries(menu), (std::vector<double>{11, 12, 10}));
    EXPECT_EQ(Entries(Script(scr_menu_create, 3, 1, 2)), (std::vector<double>{3, 1, 2}));
}

TEST_F(MenuModelTest, AButtonInThreeDestroyedMenusIsFreedOnceWithoutWarning) {
    const Value shared = Script(scr_button_create, "Back", 1);
    const Value own = Script(scr_button_create, "Play", 19);
    // After one destroy has freed the shared button, the menus destroyed later still list its
    // handle. They must pass over it without freeing it again and without a warning.
    const Value menus[] = {Script(scr_menu_create, own, shared), Script(scr_menu_create, shared),
                           Script(scr_menu_create, shared)};
    for (const Value& menu : menus)
        Script(scr_menu_destroy, menu);
    for (const Value& menu : menus)
        EXPECT_FALSE(ListExists(menu));
    EXPECT_FALSE(MapExists(shared));
    EXPECT_FALSE(MapExists(own));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(MenuModelTest, DestroyReportsAnEntryThatIsNoHandleAndGoesOn) {
    const Value before = Script(scr_button_create, "A", 0);
    const Value after = Script(scr_button_create, "B", 0);
    // The stray text sits between two real buttons, so the freeing of the second one shows that
    // the loop carried on past it.
    const Value menu = Script(scr_menu_create, before, "stray", after);
    Script(scr_menu_destroy, menu);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{std::string(kWarning) + "stray)"}));
    EXPECT_FALSE(MapExists(before));
    EXPECT_FALSE(MapExists(after));
    EXPECT_FALSE(ListExists(menu));
}

// A menu handle can outlive its list, so a repeated destroy must stop at the missing list and not
// touch any button.
TEST_F(MenuModelTest, DestroyOfAMenuAlreadyGoneOrNoMenuFreesNothing) {
    const Value menu = Script(scr_menu_create, Script(scr_button_create, "Gone", 0));
    Script(scr_menu_destroy, menu);
    // A button made now may take the freed button's handle; the second destroy must not free it.
    const Value later = Script(scr_button_create, "Later", 0);
    Script(scr_menu_destroy, menu);
    // No list has this number, so the call has nothing to free and must not warn either.
    Script(scr_menu_destroy, 999);
    EXPECT_TRUE(MapExists(later));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(MenuModelTest, ClearFreesTheButtonsAndKeepsTheMenuForReuse) {
    const Value first = Script(scr_button_create, "A", 0);
    const Value second = Script(scr_button_create, "B", 0);
    const Value menu = Script(scr_menu_create, first, second);
    // Clearing frees the buttons as destroying does but leaves the list alive and empty, so
    // handles to the menu kept elsewhere stay valid.
    Script(scr_menu_clear, menu);
    EXPECT_FALSE(MapExists(first));
    EXPECT_FALSE(MapExists(second));
    EXPECT_TRUE(ListExists(menu));
    EXPECT_TRUE(Entries(menu).empty());
    const Value third = Script(scr_button_create, "C", 0);
    Script(scr_menu_add, menu, third);
    // Compared with the handle itself and not a fixed number, since a new map may take over a
    // freed one.
    EXPECT_EQ(Entries(menu), (std::vector<double>{third.real()}));
}

} // namespace
} // namespace vornak::game::testing
