#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/png_codec.h"
#include "engine/world/instances/instance_create.h"
#include "game/blessings/blessing_keys.h"
#include "game/hud/hud_notice_layout.h"
#include "game/items/item_keys.h"
#include "game/quests/quest_state.h"
#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/items/item_database_fixture.h"

namespace vornak::game::testing {
namespace {

using hud::NoticeLayout;
using hud::NoticeQueue;

/// The ids the quest scripts may name, from the first up to beyond the last quest of the game.
constexpr int32_t kQuestIds = 64;
/// The bestiary's categories are numbered from 0 to this one.
constexpr int32_t kLastBestiaryCategory = 16;

/// A message as its queue holds it: its text and its inline icon sprite (-1 for none).
struct Notice {
    NoticeQueue queue;
    Value text;
    Value icon;
};

/// Every notice the game gives, from its own texts, items, quests, blessings and bestiary, queued
/// as the game queues them on a display of its own.
class HudNoticeBannersTest : public ItemDatabaseTest {
  protected:
    void SetUp() override {
        ItemDatabaseTest::SetUp();
        MakeBlessingCards();
        Instance_CreateLayerByName(obj::obj_quest_handler, 0, 0, "important_instances");
        m_hud = Instance_CreateLayerByName(obj::obj_UI, 0, 0, "important_instances")->id;
    }

    static Value Text(const char* section, const char* key) {
        return Script(scr_localization_get_text, section, key);
    }
    Value List(int32_t list) const { return GetVariable(m_hud, list); }
    /// The texts of one of the display's lists, and its icons when it has them.
    std::vector<Notice> Queued(NoticeQueue queue, int32_t texts, int32_t icons = -1) const {
        std::vector<Notice> notices;
        const int32_t n = CallBuiltin("ds_list_size", List(texts)).int32();
        for (int32_t i = 0; i < n; ++i)
            notices.push_back({queue, CallBuiltin("ds_list_find_value", List(texts), i),
                               icons < 0 ? Value(-1) : CallBuiltin("ds_list_find_value", List(icons), i)});
        return notices;
    }

    /// The pop-ups: each item's pick-up, as placed loot announces it, and the chest's two upgrades.
    std::vector<Notice> Popups() const {
        const Value records = GetGlobal(var::base_items);
        const int32_t n = CallBuiltin("ds_list_size", records).int32();
        for (int32_t i = 0; i < n; ++i) {
            const Value item = Script(scr_item_create, CallBuiltin("ds_list_find_value", records, i));
            const auto property = [&](double key) {
                return Script(scr_item_get_subproperty, item, item_key::kRecord, key, 0);
            };
            Script(scr_popup_text, Text("BATCH2", "pickup"), Script(scr_item_get_name, item),
                   property(item_property::kIcon), property(item_property::kIconSubimage));
        }
        std::vector<Notice> notices = Queued(NoticeQueue::Popups, var::popup_texts, var::popup_icons);
        for (const auto& [icon, key] : {std::pair{"#icon00 ", "stone_of_dibrom_upgraded"},
                                        std::pair{"#icon21 ", "ammo_capasity_increased"}})
            notices.push_back({NoticeQueue::Popups, Value(icon) + Text("BATCH2", key), Value(spr::spr_1678)});
        return notices;
    }

    /// The quest texts: each quest received, moved on and completed, each blessing discovered and
    /// what the bosses announce.
    std::vector<Notice> QuestTexts() const {
        GameCode code("hud_notice_banners_test", nullptr, nullptr);
        const Value data = GetVariable(obj::obj_quest_handler, var::quest_data);
        for (int32_t id = 1; id <= kQuestIds; ++id) {
            if (!CallBuiltin("ds_map_exists", data, Quest_Key(code, id) + "Title")) continue;
            for (const char* key : {"quest_received", "quest_progressed_general", "quest_completed"})
                Script(scr_popup_quest, Text("BATCH2", key), Script(scr_quest_get_name, id));
        }
        std::vector<Notice> notices = Queued(NoticeQueue::Quests, var::quest_texts);
        EXPECT_GE(notices.size(), 3u * 8) << "the quests";
        const Value cards = GetVariable(obj::obj_blessings_data, var::card_array);
        for (int32_t card = 1; card < kBlessingCardCount; ++card) {
            const Value name =
                CallBuiltin("ds_map_find_value", cards.at(card), Value::Int64(blessing_property::kName));
            notices.push_back({NoticeQueue::Quests,
                               CallBuiltin("string_replace_all", Text("BATCH2", "blessing_discovered"),
                                           "[BLESSING NAME]", name),
                               -1});
        }
        // What the bosses announce: their fall, and the rites their falls complete.
        for (const auto& [section, key] : {std::pair{"Bosses", "boss_victory_title_text"},
                                           std::pair{"Rite_of_Dolgahar", "exaltation_achieved"},
                                           std::pair{"Rite_of_Gulgahar", "transcendence_achieved"},
                                           std::pair{"Rite_of_Balgahar", "redemption_achievend"}})
            notices.push_back({NoticeQueue::Quests, Text(section, key), -1});
        return notices;
    }

    /// The lore texts: each entry of each of the bestiary's categories discovered.
    std::vector<Notice> LoreTexts() const {
        const Value entries = GetVariable(obj::obj_bestiary_data, var::bestiary_data);
        const auto entry = [&](const std::string& key) {
            return CallBuiltin("ds_map_find_value", entries, key);
        };
        for (int32_t category = 0; category <= kLastBestiaryCategory; ++category) {
            const std::string prefix = std::to_string(category) + "|";
            const Value last = entry(prefix + "amount");
            for (int32_t n = 0; n <= (last.kind() == KIND_NUMBER ? last.int32() : -1); ++n)
                Script(scr_bestiary_unlock, entry(prefix + std::to_string(n)));
        }
        std::vector<Notice> notices = Queued(NoticeQueue::Lore, var::lore_texts);
        EXPECT_GE(notices.size(), 20u) << "the bestiary's entries";
        return notices;
    }

    int32_t m_hud = -1;
};

/// The banner: sub-image 1 of the backing, as the content build drew it.
RgbaImage Banner() {
    std::ifstream file(std::string(CONTENT_STAGE) + "/sprites/spr_1679_1.png", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    RgbaImage image;
    EXPECT_EQ(Png_Decode(bytes, image), "");
    return image;
}

struct Port {
    int width, height;
};

// The banner behind a notice is the backdrop its text is read on: at 640 x 360 and at 1920 x 1080
// each corner of every notice's text, its inline icon included, lies on the banner's opaque
// pixels.
TEST_F(HudNoticeBannersTest, EveryNoticeLiesInsideItsBannerAtBothSizes) {
    const RgbaImage banner = Banner();
    ASSERT_EQ(banner.width, static_cast<uint32_t>(CallBuiltin("sprite_get_width", spr::spr_1679).real()));
    const double originX = CallBuiltin("sprite_get_xoffset", spr::spr_1679).real();
    const double originY = CallBuiltin("sprite_get_yoffset", spr::spr_1679).real();
    const auto opaque = [&](double x, double y) {
        if (x < 0 || y < 0 || x >= banner.width || y >= banner.height) return false;
        const size_t at = (static_cast<size_t>(y) * banner.width + static_cast<size_t>(x)) * 4;
        return banner.pixels[at + 3] >= 250;
    };
    std::vector<Notice> notices = Popups();
    for (const std::vector<Notice>& more : {QuestTexts(), LoreTexts()})
        notices.insert(notices.end(), more.begin(), more.end());
    const GameCode code("hud_notice_banners_test", nullptr, nullptr);
    for (const Port port : {Port{640, 360}, Port{1920, 1080}}) {
        CallBuiltin("view_set_wport", 0, port.width);
        CallBuiltin("view_set_hport", 0, port.height);
        const double px = port.width / 1920.0, py = port.height / 1080.0;
        for (const Notice& notice : notices) {
            const NoticeLayout at =
                hud::NoticeLayout_Of(code, notice.queue, notice.text, notice.icon, px, py);
            const double x0 = at.textX.real(), y0 = at.textY.real();
            for (const double x : {x0, x0 + at.width.real()})
                for (const double y : {y0, y0 + at.height.real()}) {
                    const double u = originX + (x - at.bannerX.real()) / at.bannerXscale.real();
                    const double v = originY + (y - at.bannerY.real()) / at.bannerYscale.real();
                    EXPECT_TRUE(opaque(std::floor(u), std::floor(v)))
                        << notice.text.text() << " at " << port.width << " x " << port.height << ": corner ("
                        << x << ", " << y << ") on the banner's pixel (" << u << ", " << v << ")";
                }
        }
    }
}

} // namespace
} // namespace vornak::game::testing
