/*
 * Loads sprites from an address through the HTTP request layer, with no network involved. A
 * substitute layer only stores what it is asked to start; a test then runs a stored completion by
 * hand with a made-up response, which fills the sprite and hands back the event map to look values
 * up in. Transfers are numbered in the order they were started, so the number given to Complete
 * has to follow the order of the Sprite_AddFromUrl calls.
 */
#include "engine/data/png_codec.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_tables.h"
#include "engine/gfx/sprite_table.h"
#include "engine/gfx/sprite_url.h"
#include "engine/net/async_request.h"
#include "engine/net/http_request_layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vornak::test {
namespace {

/// Keeps every started transfer; the test completes them by hand.
class HeldTransfers final : public HttpRequestLayer {
  public:
    // One started request and the callback that finishes it. Completing does not remove it from
    // the list, so a test can complete the same transfer twice.
    struct Held {
        HttpTransfer transfer;
        HttpCompletion completion;
    };
    // The list stays with the fixture, because the layer itself is given away to
    // Http_SetRequestLayer.
    explicit HeldTransfers(std::vector<Held>* held) : m_held(held) {}
    int32_t Start(HttpTransfer transfer, HttpCompletion completion) override {
        m_held->push_back({std::move(transfer), std::move(completion)});
        // The id is the transfer's position in the list, so the first one gets 0.
        return static_cast<int32_t>(m_held->size()) - 1;
    }
    void CompleteFinished(const HttpEventSink&) override {}

  private:
    std::vector<Held>* m_held;
};

class SpriteUrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Sprite_FreeAll();
        Http_SetRequestLayer(std::make_unique<HeldTransfers>(&m_held));
    }
    void TearDown() override {
        // The layer holds a raw pointer to m_held, so it is taken out while the fixture still
        // exists.
        Http_SetRequestLayer(nullptr);
        Sprite_FreeAll();
        DS_FreeAll();
    }

    /// Completes transfer `i` with the response; answers the event map, checking the subtype.
    int32_t Complete(size_t i, int32_t status, std::vector<uint8_t> bytes) {
        HttpResponse response;
        response.httpStatus = status;
        response.bytes = std::move(bytes);
        int32_t map = -1;
        EXPECT_EQ(m_held[i].completion(static_cast<int32_t>(i), m_held[i].transfer.url, response, &map),
                  ev_image_loaded);
        return map;
    }

    // A missing key answers -999, which no test expects, so it cannot pass for a real 0.
    static double Number(int32_t map, const char* key) {
        const DsMapEntry* entry = Find(map, key);
        return entry != nullptr ? entry->value.real : -999;
    }
    static const DsMapEntry* Find(int32_t map, const char* key) {
        const CDS_Map* found = DS_MapTable().Get(map);
        if (found == nullptr) return nullptr;
        RValue name = RValue_MakeEmpty(KIND_UNDEFINED);
        RValue_SetString(&name, key);
        const DsMapEntry* entry = found->FindEntry(&name);
        // The key is a temporary string, needed only for the search; it is freed on the one path
        // that makes it.
        RValue_Free(&name);
        return entry;
    }

    /// A 4 x 2 PNG strip: two 2 x 2 frames, opaque.
    static std::vector<uint8_t> Strip() {
        std::vector<uint8_t> png;
        EXPECT_EQ(Png_EncodePixels(std::vector<uint8_t>(4 * 2 * 4, 255), 4, 2, png), "");
        return png;
    }

    std::vector<HeldTransfers::Held> m_held;
};

TEST_F(SpriteUrlTest, AnAddressGivesAnEmptySpriteAtOnceAndItsFramesWithTheEvent) {
    EXPECT_TRUE(Sprite_IsUrl("https://example.com/a.png"));
    EXPECT_FALSE(Sprite_IsUrl("httpx://example.com/a.png"));
    // The 2 after the address is the frame count, which cuts the 4 pixel wide strip into frames 2
    // wide; the last two arguments are the origin.
    const int32_t index = Sprite_AddFromUrl("http://127.0.0.1/strip.png", 2, true, true, false, false, 1, 1);
    ASSERT_EQ(m_held.size(), 1u);
    EXPECT_EQ(m_held[0].transfer.method, "GET");
    ASSERT_TRUE(Sprite_Exists(index));
    EXPECT_EQ(Sprite_Data(index)->frameCount, 0);
    EXPECT_EQ(Sprite_FindByName("__newsprite" + std::to_string(index)), index);

    const int32_t map = Complete(0, 200, Strip());
    EXPECT_EQ(Number(map, "id"), index);
    EXPECT_EQ(Number(map, "http_status"), 200);
    EXPECT_EQ(Number(map, "status"), 0);
    ASSERT_NE(Find(map, "filename"), nullptr);
    const CSprite* sprite = Sprite_Data(index);
    EXPECT_EQ(sprite->frameCount, 2);
    EXPECT_EQ(sprite->width, 2);
    EXPECT_EQ(sprite->originX, 1);
    EXPECT_EQ(sprite->name, "__newsprite" + std::to_string(index)) << "the slot keeps its name";
}

TEST_F(SpriteUrlTest, FailedOrUndecodableResponsesLeaveTheSpriteEmpty) {
    const int32_t missing =
        Sprite_AddFromUrl("http://127.0.0.1/missing.png", 1, false, true, false, false, 0, 0);
    const int32_t garbage = Sprite_AddFromUrl("http://127.0.0.1/garbage", 1, false, true, false, false, 0, 0);
    const int32_t gone = Sprite_AddFromUrl("http://127.0.0.1/gone.png", 1, false, true, false, false, 0, 0);
    std::vector<uint8_t> truncated = Strip();
    // Half of the file still starts like a PNG, so this case fails later in decoding than the
    // plain text one does.
    truncated.resize(truncated.size() / 2);
    const int32_t cut = Sprite_AddFromUrl("http://127.0.0.1/cut.png", 1, false, true, false, false, 0, 0);

    // The body is a good image here, so the 404 alone must keep the sprite empty.
    const int32_t notFound = Complete(0, 404, Strip());
    EXPECT_EQ(Number(notFound, "http_status"), 404);
    EXPECT_EQ(Sprite_Data(missing)->frameCount, 0);
    Complete(1, 200, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    EXPECT_EQ(Sprite_Data(garbage)->frameCount, 0);
    // Deleted while its transfer is still pending: the late response must not bring the slot back.
    ASSERT_TRUE(Sprite_Delete(gone));
    Complete(2, 200, Strip());
    EXPECT_FALSE(Sprite_Exists(gone)) << "a deleted slot stays empty";
    Complete(3, 200, truncated);
    EXPECT_EQ(Sprite_Data(cut)->frameCount, 0);
    // Transfer 3 is completed a second time, now with HTTP status 0 and no bytes.
    EXPECT_EQ(Number(Complete(3, 0, {}), "status"), -1) << "nothing received";
}

TEST_F(SpriteUrlTest, ReplaceFromAnAddressAnswersFalseAndFillsTheSlotLater) {
    // Both calls answer false, so the answer does not tell a refusal from a pending load. The held
    // transfers do: none for the missing slot, one for the slot that exists.
    EXPECT_FALSE(Sprite_ReplaceFromUrl(0, "http://127.0.0.1/a.png", 1, false, true, false, false, 0, 0))
        << "no slot 0";
    EXPECT_TRUE(m_held.empty());
    Sprite_AddEmptySlot();
    EXPECT_FALSE(Sprite_ReplaceFromUrl(0, "http://127.0.0.1/a.png", 2, false, true, false, false, 0, 0));
    ASSERT_TRUE(Sprite_Exists(0)) << "an empty slot gets a sprite at once";
    Complete(0, 200, Strip());
    EXPECT_EQ(Sprite_Data(0)->frameCount, 2);
}

} // namespace
} // namespace vornak::test
