#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/objects/object_base.h"
#include "engine/core/values/rvalue.h"
#include "engine/io/buffers/buffer.h"
#include "engine/net/sockets/packet_header.h"
#include "engine/vm/debug/debug_hooks.h"
#include "engine/vm/debug/debug_objects.h"
#include "engine/vm/debug/debug_values.h"
#include "engine/vm/debug/debug_wire.h"

namespace vornak {
namespace {

using Reply = bool (*)(DebugWriter&, DebugReader&);

/// Runs a reply writer on a request of `words`, answering the reply's bytes.
std::vector<uint8_t> Answer(Reply reply, const std::vector<uint32_t>& words, bool expectOk = true) {
    DebugReader request({reinterpret_cast<const uint8_t*>(words.data()), words.size() * 4});
    IBuffer buffer(0, buffer_grow, 1);
    DebugWriter writer(buffer);
    EXPECT_EQ(reply(writer, request), expectOk);
    return {buffer.Data(), buffer.Data() + buffer.Position()};
}

/// Installs `hooks` for a test and takes them away after it.
class DebugObjectsTest : public ::testing::Test {
  protected:
    void Install(const DebugHooks& hooks) { Debugger_SetHooks(hooks); }
    void TearDown() override {
        Debugger_SetHooks(DebugHooks{});
        Debug_ForgetIdentities();
    }
};

/// Two properties in the order a for-in walk would give them.
void TwoProperties(WZObjectBase*, DebugPropertySink& sink) {
    const RValue one = RValue_MakeReal(1), two = RValue_MakeReal(2);
    sink.Property("b", &one);
    sink.Property("a", &two);
}

TEST_F(DebugObjectsTest, ObjectsSendTheirPropertiesInTheWalksOrderAndUnknownIdentitiesAMarker) {
    Install({.objectProperties = TwoProperties});
    WZObjectBase object(0, KIND_UNSET);
    RValue value = RValue_MakeEmpty(KIND_OBJECT);
    value.obj = &object;
    const uint64_t identity = Debug_IdentityOf(&value);
    const std::vector<uint8_t> reply = Answer(
        Debug_ReplyStructs, {2, static_cast<uint32_t>(identity), 0, static_cast<uint32_t>(identity + 40), 0});

    EXPECT_EQ(Packet_Word(reply, 0), 2u);
    EXPECT_EQ(Packet_Word(reply, 1), identity);
    EXPECT_EQ(Packet_Word(reply, 3), 1u) << "the object is known";
    EXPECT_EQ(Packet_Word(reply, 4), 2u) << "two properties";
    // Each property: a text field (u32 2, then "b" and its zero byte) and a number value.
    ASSERT_EQ(Packet_Word(reply, 5), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply.data() + 24)), "b");
    const size_t second = 24 + 2 + 12;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply.data() + second + 4)), "a");
    const size_t unknown = second + 4 + 2 + 12;
    ASSERT_EQ(reply.size(), unknown + 12);
    uint64_t sentBack = 0;
    std::memcpy(&sentBack, reply.data() + unknown, 8);
    EXPECT_EQ(sentBack, identity + 40);
    uint32_t marker = 1;
    std::memcpy(&marker, reply.data() + unknown + 8, 4);
    EXPECT_EQ(marker, 0u) << "an identity never sent names no object";
}

TEST_F(DebugObjectsTest, ObjectRequestsCutShortAreRefused) {
    Answer(Debug_ReplyStructs, {3, 1, 0}, false);
    Answer(Debug_ReplySurfaces, {2, 5, 0, 6}, false);
    Answer(Debug_ReplySurfaces, {0xFFFFFFFF}, false);
}

/// Surface 3 of 2 x 1 pixels on texture 9; nothing else exists.
bool OneSurface(int32_t id, bool isTexture, DebugImage* image) {
    if (isTexture || id != 3) return false;
    *image = {.texture = 9, .surface = 3, .width = 2, .height = 1, .pixels = {1, 2, 3, 4, 5, 6, 7, 8}};
    return true;
}

/// Claims a 2 x 2 image but hands over one pixel.
bool ShortImage(int32_t, bool, DebugImage* image) {
    *image = {.texture = 1, .surface = 1, .width = 2, .height = 2, .pixels = {1, 2, 3, 4}};
    return true;
}

TEST_F(DebugObjectsTest, SurfacesSendTheirPixelsAndMissingOnesMinusOne) {
    Install({.readImage = OneSurface});
    const std::vector<uint8_t> reply = Answer(Debug_ReplySurfaces, {3, 3, 0, 3, 1, 4, 0});
    ASSERT_EQ(reply.size(), 4u + 20 + 8 + 4 + 4);
    EXPECT_EQ(Packet_Word(reply, 0), 3u);
    const std::vector<uint32_t> record = {9, 3, 2, 1, 8};
    for (size_t i = 0; i < record.size(); ++i)
        EXPECT_EQ(Packet_Word(reply, 1 + i), record[i]) << i;
    EXPECT_EQ(reply[24], 1);
    EXPECT_EQ(reply[31], 8);
    EXPECT_EQ(Packet_Word(reply, 8), 0xFFFFFFFFu) << "surface 3 asked as a texture";
    EXPECT_EQ(Packet_Word(reply, 9), 0xFFFFFFFFu) << "surface 4";

    Install({.readImage = ShortImage});
    EXPECT_EQ(Packet_Word(Answer(Debug_ReplySurfaces, {1, 1, 0}), 1), 0xFFFFFFFFu) << "pixels missing";
    Install({});
    EXPECT_EQ(Packet_Word(Answer(Debug_ReplySurfaces, {1, 3, 0}), 1), 0xFFFFFFFFu) << "no graphics";
}

} // namespace
} // namespace vornak
