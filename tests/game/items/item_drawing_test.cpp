/*
 * Checks how an item is drawn by recording the draw calls the scripts make instead of looking at
 * pixels. Each test builds an item from a few properties, starts a recorder for the calls it cares
 * about, runs the draw script and compares the recorded numbers. The helpers split the calls by
 * kind: icon and outline use the plain sprite draw, sockets the extended one. Positions and alphas
 * are compared exactly, and so is the order of calls where a highlight is involved.
 */
#include <array>
#include <string>
#include <vector>

#include "tests/game/items/items_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kSocketSprite = spr::spr_1831;
constexpr double kSilver = 12632256;

/// A drawn sprite: its sprite, frame, position and (for the extended draw) alpha.
struct Drawn {
    // draw_sprite has no alpha argument, so Plain fills in 1 to let both kinds of draw share this
    // type.
    double sprite, frame, x, y, alpha;
    // Exact comparison of doubles; it also lets whole vectors of draws be compared in one check.
    bool operator==(const Drawn&) const = default;
};

// Lets the test framework print readable values when two draw lists differ.
std::ostream& operator<<(std::ostream& out, const Drawn& d) {
    return out << "{" << d.sprite << ", " << d.frame << ", " << d.x << ", " << d.y << ", " << d.alpha << "}";
}

class ItemDrawingTest : public ItemsTest {
  protected:
    /// An array of the given elements, as game code builds one element by element.
    static Value Array(std::initializer_list<Value> elements) {
        Value array;
        int32_t i = 0;
        for (const Value& element : elements) {
            Array_AssignElement(array.raw(), element.raw(), i++);
        }
        return array;
    }

    static Value Item(std::initializer_list<std::pair<int, Value>> properties,
                      std::initializer_list<double> runeIds = {}) {
        const Value item = Script(scr_item_create, Record(properties));
        for (double id : runeIds) {
            // Runes are attached as bare ids. Nothing is looked up here, so an id without a record
            // can be attached too.
            CallBuiltin("ds_list_add", Key(item, 2), id);
        }
        return item;
    }

    /// The sockets the calls drew (the extended draws of the socket sprite), in order.
    static std::vector<Drawn> Sockets(const CallRecorder& recorder) {
        std::vector<Drawn> sockets;
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
            const std::vector<double> n = call.Numbers();
            // Argument 8 of the extended draw is the alpha; 4 to 7 are the two scales, the
            // rotation and the colour.
            if (n[0] == kSocketSprite) sockets.push_back({n[0], n[1], n[2], n[3], n[8]});
        }
        return sockets;
    }
    /// The plain sprite draws (icon and outline), in order.
    static std::vector<Drawn> Plain(const CallRecorder& recorder) {
        std::vector<Drawn> drawn;
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite")) {
            const std::vector<double> n = call.Numbers();
            drawn.push_back({n[0], n[1], n[2], n[3], 1});
        }
        return drawn;
    }
};

TEST_F(ItemDrawingTest, SocketsRunAlongTheLongAxisCentredOnTheIcon) {
    struct Case {
        const char* what;
        double width, height, slots;
        std::vector<std::array<double, 2>> expected;
    };
    // Sockets are 24 apart and centred on the draw position: three on a tall item give 200 - 24,
    // 200 and 200 + 24, and two on a wide one give 100 - 12 and 100 + 12. A square item runs them
    // vertically, like a tall one.
    const Case cases[] = {
        {"tall", 1, 3, 3, {{100, 176}, {100, 200}, {100, 224}}},
        {"wide", 2, 1, 2, {{88, 200}, {112, 200}}},
        {"square", 2, 2, 2, {{100, 188}, {100, 212}}},
        {"one socket", 1, 1, 1, {{100, 200}}},
        {"no sockets", 1, 3, 0, {}},
    };
    for (const Case& c : cases) {
        const Value item = Item({{13, Value(c.width)}, {14, Value(c.height)}, {4, Value(c.slots)}});
        // Created after the item and anew for each case, so it holds only the calls of this one
        // draw.
        CallRecorder recorder({"draw_sprite", "draw_sprite_ext", "gpu_set_fog"});
        Script(scr_item_draw, item, 100, 200);
        std::vector<Drawn> expected;
        for (const auto& [x, y] : c.expected) {
            // With no alpha passed, an empty socket is drawn at 0.4.
            expected.push_back({kSocketSprite, 0, x, y, 0.4});
        }
        EXPECT_EQ(Sockets(recorder), expected) << c.what;
        // The item has no icon entry, so the default icon is expected; a draw without a highlight
        // must leave the fog alone.
        EXPECT_EQ(Plain(recorder), (std::vector<Drawn>{{spr::spr_default_icon, 0, 100, 200, 1}})) << c.what;
        EXPECT_TRUE(recorder.CallsOf("gpu_set_fog").empty()) << c.what;
    }
}

TEST_F(ItemDrawingTest, AnOffsetPlacesItsSocketAndTheNextOneContinuesFromThere) {
    // Entry 5 lists x and y offsets per socket and covers only the first of two. The second keeps
    // x = 5 and moves one step of 24 down, from -7 to 17, instead of returning to the centred
    // layout.
    const Value item = Item({{13, Value(1)}, {14, Value(2)}, {4, Value(2)}, {5, Array({Array({5, -7})})}});
    CallRecorder recorder({"draw_sprite_ext"});
    Script(scr_item_draw, item, 0, 0);
    EXPECT_EQ(Sockets(recorder),
              (std::vector<Drawn>{{kSocketSprite, 0, 5, -7, 0.4}, {kSocketSprite, 0, 5, 17, 0.4}}));
}

TEST_F(ItemDrawingTest, AttachedRunesShowTheirFrameAtTwiceTheSocketAlpha) {
    // Gives rune id 900 a record whose socket frame is 4; id 555 is deliberately left without one.
    Record({{1, Value(900)}, {10, Value(7)}, {6, Value(4)}});
    const Value item = Item({{13, Value(1)}, {14, Value(3)}, {4, Value(3)}}, {900, 555});
    CallRecorder recorder({"draw_sprite_ext"});
    Script(scr_item_draw, item, 100, 200, 0.3);
    // At a socket alpha of 0.3, the two sockets with runes are drawn at 0.6 and the free third one
    // stays at 0.3.
    EXPECT_EQ(Sockets(recorder), (std::vector<Drawn>{{kSocketSprite, 4, 100, 176, 0.6},
                                                     {kSocketSprite, 0, 100, 200, 0.6},
                                                     {kSocketSprite, 0, 100, 224, 0.3}}))
        << "a rune of no record shows the empty frame at the rune alpha";
}

TEST_F(ItemDrawingTest, AHighlightDrawsASilverOutlineBeforeTheIconAndEndsWithTheFogOff) {
    const Value item = Item({{15, Value(1831)}, {16, Value(3)}, {4, Value(1)}});
    CallRecorder recorder({"draw_sprite", "draw_sprite_ext", "gpu_set_fog"});
    // The last two arguments are the socket alpha and the highlight switch.
    Script(scr_item_draw, item, 50, 60, 1, 1);
    std::vector<std::string> order;
    for (const RecordedCall& call : recorder.Calls()) {
        order.push_back(call.name);
    }
    // The four draws between the fog calls are the icon shifted by one pixel to each side,
    // coloured silver by the fog. The fog has to end before the fifth draw, or the icon and
    // sockets would turn silver too.
    EXPECT_EQ(order,
              (std::vector<std::string>{"gpu_set_fog", "draw_sprite", "draw_sprite", "draw_sprite",
                                        "draw_sprite", "gpu_set_fog", "draw_sprite", "draw_sprite_ext"}));
    const auto fog = recorder.CallsOf("gpu_set_fog");
    // The first number switches the fog on or off, followed by the colour and the start and end
    // depth.
    EXPECT_EQ(fog[0].Numbers(), (std::vector<double>{1, kSilver, 0, 1}));
    EXPECT_EQ(fog[1].Numbers(), (std::vector<double>{0, kSilver, 0, 1}));
    EXPECT_EQ(Plain(recorder), (std::vector<Drawn>{{1831, 3, 51, 60, 1},
                                                   {1831, 3, 49, 60, 1},
                                                   {1831, 3, 50, 61, 1},
                                                   {1831, 3, 50, 59, 1},
                                                   {1831, 3, 50, 60, 1}}));
    EXPECT_EQ(Sockets(recorder), (std::vector<Drawn>{{kSocketSprite, 0, 50, 60, 1}}));
}

TEST_F(ItemDrawingTest, AMissingIconSpriteSkipsTheIconButNotTheSockets) {
    const Value item = Item({{15, Value(99999)}, {4, Value(1)}});
    CallRecorder recorder({"draw_sprite", "draw_sprite_ext", "gpu_set_fog"});
    // The highlight is requested here, yet without a usable sprite neither the outline nor its fog
    // calls may appear.
    Script(scr_item_draw, item, 10, 20, 0.5, 1);
    EXPECT_TRUE(Plain(recorder).empty());
    EXPECT_TRUE(recorder.CallsOf("gpu_set_fog").empty());
    EXPECT_EQ(Sockets(recorder), (std::vector<Drawn>{{kSocketSprite, 0, 10, 20, 0.5}}));
}

TEST_F(ItemDrawingTest, TheShadowIsFrameZeroOfTheIconInBlack) {
    // Frame 3 is set so that the expected frame 0 proves the shadow ignores the item's own frame.
    const Value item = Item({{15, Value(1831)}, {16, Value(3)}});
    CallRecorder recorder({"draw_sprite_ext"});
    Script(scr_item_draw_shadow, item, 7, 8, 0.25);
    // Stops on a wrong count, because the next line reads the first call.
    ASSERT_EQ(recorder.Calls().size(), 1U);
    // Both scales are 1, the rotation is 0, colour 0 is black and the alpha is passed through
    // unchanged.
    EXPECT_EQ(recorder.Calls()[0].Numbers(), (std::vector<double>{1831, 0, 7, 8, 1, 1, 0, 0, 0.25}));
}

} // namespace
} // namespace vornak::game::testing
