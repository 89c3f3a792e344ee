/*
 * Runs scr_popup_text and scr_loot_glow_create and reads back what they leave behind. A popup
 * becomes two parallel entries, a string in popup_texts and a sprite in popup_icons, both lists
 * being reached through a heads-up display instance. A test that expects entries must therefore
 * call AddHud before the script. The glow script is run as another instance, and the test reads
 * its results from the instance whose id it returns.
 */
#include <iterator>
#include <string>
#include <vector>

#include "engine/world/instances/instance_queries.h"
#include "tests/game/items/item_database_fixture.h"

namespace vornak::game::testing {
namespace {

constexpr int32_t kIconSheet = spr::spr_consumable_icons;

class LootPopupTest : public ItemDatabaseTest {
  protected:
    /// A heads-up display with the two message lists its Create makes.
    void AddHud() {
        const int32_t hud = Create(obj::obj_UI, 0, 0);
        // The handles are kept in members so a test can read the lists directly, while the script
        // has to find them through the display's variables.
        m_texts = CallBuiltin("ds_list_create");
        m_icons = CallBuiltin("ds_list_create");
        SetVariable(hud, var::popup_texts, m_texts);
        SetVariable(hud, var::popup_icons, m_icons);
    }
    static std::vector<std::string> Texts(const Value& list) {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < CallBuiltin("ds_list_size", list).int32(); ++i)
            texts.push_back(CallBuiltin("ds_list_find_value", list, i).text());
        return texts;
    }

    Value m_texts;
    Value m_icons;
};

TEST_F(LootPopupTest, TheNameTakesTheIconTokenAndTheIconCodeTheNameToken) {
    AddHud();
    struct Case {
        const char* text;
        double subimage;
        const char* queued;
    };
    // The subimage is padded to at least two digits, so 7 gives #icon07 while 123 stays whole.
    // Every occurrence of a token is replaced, and a text without tokens is queued unchanged.
    const Case cases[] = {
        {"[ICON] [NAME]", 21, "Fortuna #icon21"},
        {"[NAME]", 0, "#icon00"},
        {"[NAME]", 7, "#icon07"},
        {"[NAME]!", 123, "#icon123!"},
        {"[ICON] and [ICON]", 3, "Fortuna and Fortuna"},
        {"no tokens", 3, "no tokens"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        Script(scr_popup_text, c.text, "Fortuna", kIconSheet, c.subimage);
        expected.emplace_back(c.queued);
    }
    EXPECT_EQ(Texts(m_texts), expected);
    // Each text brings one icon entry, even the one without tokens, so the lists stay in step.
    ASSERT_EQ(CallBuiltin("ds_list_size", m_icons).real(), static_cast<double>(std::size(cases)));
    EXPECT_EQ(CallBuiltin("ds_list_find_value", m_icons, 0).real(), kIconSheet);
}

TEST_F(LootPopupTest, ANameHoldingTheNameTokenGetsTheIconCodeToo) {
    AddHud();
    // Order matters here: [ICON] is replaced first and yields "[NAME]", which the second
    // replacement turns into #icon04. The other way round, "[NAME]" would be left in the text.
    Script(scr_popup_text, "[ICON]", "[NAME]", kIconSheet, 4);
    EXPECT_EQ(Texts(m_texts), (std::vector<std::string>{"#icon04"}));
}

TEST_F(LootPopupTest, WithoutAHeadsUpDisplayNothingIsQueuedAnywhere) {
    // List 0 is the one a read from no instance would name.
    for (int i = 0; i < 8 && !static_cast<bool>(CallBuiltin("ds_exists", 0, 2)); ++i)
        CallBuiltin("ds_list_create");
    ASSERT_TRUE(static_cast<bool>(CallBuiltin("ds_exists", 0, 2)));
    // The size is compared with its earlier value, not with 0, because the list may already have
    // held entries.
    const Value before = CallBuiltin("ds_list_size", 0);
    Script(scr_popup_text, "[ICON] [NAME]", "Fortuna", kIconSheet, 2);
    EXPECT_EQ(CallBuiltin("ds_list_size", 0), before);
}

TEST_F(LootPopupTest, TheGlowKnowsItsParentAndTheUnscaledWidthOfItsSprite) {
    const int32_t chest = Create(obj::obj_debugger, 40, 60);
    SetVariable(chest, var::sprite_index, spr::spr_1763);
    // With a scale of 3 the instance's scaled width is three times the sprite's, so the width
    // check below tells the two apart.
    SetVariable(chest, var::image_xscale, 3);
    CInstance* self = Instance_Find(nullptr, nullptr, chest, 0);
    const int32_t glow = RunAs(self, scr_loot_glow_create).int32();
    EXPECT_EQ(GetVariable(glow, var::parent_id).real(), static_cast<double>(chest));
    EXPECT_EQ(GetVariable(glow, var::parent_width).real(), CallBuiltin("sprite_get_width", 1763).real());
    EXPECT_EQ(GetVariable(glow, var::x).real(), 40);
    EXPECT_EQ(GetVariable(glow, var::y).real(), 60);
    EXPECT_EQ(InstanceCount(obj::obj_interactable_icon), 1);
}

} // namespace
} // namespace vornak::game::testing
