/*
 * Loads sprites from addresses served by a local HTTP server and checks what the sprite table
 * holds before and after the response. A request gives the slot at once, while the frames arrive
 * later, when the test pumps the async queue until the image-loaded event for that sprite is seen.
 * The server's answer depends on the path: a good strip, a 404, text or a truncated strip. Events
 * are recorded by the fake, so a test may wait for several sprites in whatever order it likes.
 */
#include "engine/data/png_codec.h"
#include "engine/ds/ds_tables.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/gfx/sprites/sprite_url.h"
#include "engine/net/async/async_request.h"
#include "engine/net/http/http_client.h"
#include "tests/engine/net/async_events_fake.h"
#include "tests/support/async_pump.h"
#include "tests/support/loopback_http_server.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vornak::test {
namespace {

/// A 4 x 2 PNG strip: two 2 x 2 frames, opaque.
std::string Strip() {
    std::vector<uint8_t> png;
    // 4 x 2 pixels of four bytes, 32 bytes in all, each 255.
    EXPECT_EQ(Png_EncodePixels(std::vector<uint8_t>(4 * 2 * 4, 255), 4, 2, png), "");
    return std::string(png.begin(), png.end());
}

/// Serves the strip, a missing one, text that is no image and a strip cut in half.
LoopbackHttpServer::Reply Serve(const LoopbackRequest& request) {
    const std::string strip = Strip();
    // The 404 carries a whole, valid strip, so the status alone must keep the sprite empty.
    if (request.target == "/missing.png") return LoopbackHttpServer::Answer(404, strip);
    if (request.target == "/garbage") return LoopbackHttpServer::Answer(200, "not an image");
    if (request.target == "/cut.png")
        return LoopbackHttpServer::Answer(200, strip.substr(0, strip.size() / 2));
    // Paths not named above, such as /strip.png, /gone.png and /a.png, get the good strip.
    return LoopbackHttpServer::Answer(200, strip);
}

class SpriteUrlTest : public ::testing::Test {
  protected:
    void SetUp() override { Sprite_FreeAll(); }
    void TearDown() override {
        // The workers are stopped first, before the tables that a finished transfer fills are
        // emptied.
        Http_StopWorkers();
        Sprite_FreeAll();
        DS_FreeAll();
    }

    /// Walks the queue until the loaded-image event of sprite `index` came; its map.
    std::map<std::string, std::string> AwaitImage(int32_t index) {
        // Scans from the first recorded event, so one that came during an earlier wait is found
        // without further pumping. The subtype is tested before the map is read, since at() throws
        // when a key is absent.
        const auto find = [&]() -> const SeenEvent* {
            for (const SeenEvent& event : events.seen) {
                // Receiving transfers raise progress events of their own subtype on the way.
                if (event.subtype == ev_image_loaded && event.map.at("id") == std::to_string(index))
                    return &event;
            }
            return nullptr;
        };
        EXPECT_TRUE(PumpAsyncUntil([&] { return find() != nullptr; })) << "sprite " << index;
        // Looked up again because the list may have grown. If the wait gave up, the empty map
        // makes a caller's at() throw instead of reading a stale event.
        const SeenEvent* event = find();
        return event != nullptr ? event->map : std::map<std::string, std::string>{};
    }

    AsyncEventsFake events;
    LoopbackHttpServer server{&Serve};
};

TEST_F(SpriteUrlTest, AnAddressGivesAnEmptySpriteAtOnceAndItsFramesWithTheEvent) {
    EXPECT_TRUE(Sprite_IsUrl("https://example.com/a.png"));
    EXPECT_FALSE(Sprite_IsUrl("httpx://example.com/a.png"));
    const int32_t index = Sprite_AddFromUrl(server.Url("/strip.png"), 2, true, true, false, false, 1, 1);
    ASSERT_TRUE(Sprite_Exists(index));
    // Nothing has pumped the queue yet, so the slot and its name exist without frames.
    EXPECT_EQ(Sprite_Data(index)->frameCount, 0);
    EXPECT_EQ(Sprite_FindByName("__newsprite" + std::to_string(index)), index);

    const auto map = AwaitImage(index);
    EXPECT_EQ(server.Requests().at(0).method, "GET");
    EXPECT_EQ(map.at("http_status"), "200");
    EXPECT_EQ(map.at("status"), "0");
    EXPECT_EQ(map.at("filename"), server.Url("/strip.png"));
    const CSprite* sprite = Sprite_Data(index);
    // The 4-pixel strip is split into the two frames asked for, each 2 wide.
    EXPECT_EQ(sprite->frameCount, 2);
    EXPECT_EQ(sprite->width, 2);
    EXPECT_EQ(sprite->originX, 1);
    EXPECT_EQ(sprite->name, "__newsprite" + std::to_string(index)) << "the slot keeps its name";
}

TEST_F(SpriteUrlTest, FailedOrUndecodableResponsesLeaveTheSpriteEmpty) {
    const auto add = [](const std::string& url) {
        return Sprite_AddFromUrl(url, 1, false, true, false, false, 0, 0);
    };
    const int32_t missing = add(server.Url("/missing.png"));
    const int32_t garbage = add(server.Url("/garbage"));
    const int32_t gone = add(server.Url("/gone.png"));
    const int32_t cut = add(server.Url("/cut.png"));
    const int32_t unreachable =
        add("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/");
    // Deleted while its request is under way. The event still comes, and its good strip must not
    // bring the slot back.
    ASSERT_TRUE(Sprite_Delete(gone));

    EXPECT_EQ(AwaitImage(missing).at("http_status"), "404");
    EXPECT_EQ(Sprite_Data(missing)->frameCount, 0);
    AwaitImage(garbage);
    EXPECT_EQ(Sprite_Data(garbage)->frameCount, 0);
    AwaitImage(gone);
    EXPECT_FALSE(Sprite_Exists(gone)) << "a deleted slot stays empty";
    AwaitImage(cut);
    EXPECT_EQ(Sprite_Data(cut)->frameCount, 0);
    EXPECT_EQ(AwaitImage(unreachable).at("status"), "-1") << "nothing received";
    EXPECT_EQ(Sprite_Data(unreachable)->frameCount, 0);
}

TEST_F(SpriteUrlTest, ReplaceFromAnAddressAnswersFalseAndFillsTheSlotLater) {
    EXPECT_FALSE(Sprite_ReplaceFromUrl(0, server.Url("/a.png"), 1, false, true, false, false, 0, 0))
        << "no slot 0";
    // Both calls answer false, so the result cannot tell a refusal from a started request; the
    // queue length can.
    EXPECT_EQ(Async_QueueLength(), 0) << "nothing was requested";
    Sprite_AddEmptySlot();
    EXPECT_FALSE(Sprite_ReplaceFromUrl(0, server.Url("/a.png"), 2, false, true, false, false, 0, 0));
    ASSERT_TRUE(Sprite_Exists(0)) << "an empty slot gets a sprite at once";
    AwaitImage(0);
    EXPECT_EQ(Sprite_Data(0)->frameCount, 2);
}

} // namespace
} // namespace vornak::test
