/*
 * Checks the functions that DebugLinkHooks_Install puts into the global debugger hooks, calling
 * them through Debugger_Hooks() as a debugger would. One fixture compares the reported object
 * properties with a for-in walk over the same object; the other reads surfaces and textures back
 * from an offscreen device. The hooks are shared by the whole process, so both fixtures reset them
 * to an empty set when a test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/startup/debug_link_hooks.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/surfaces/render_target_stack.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/script/objects/js_for_in.h"
#include "engine/script/objects/js_put.h"
#include "engine/vm/debug/debug_hooks.h"
#include "tests/engine/app/app_fixture.h"
#include "tests/engine/script/js_fixture.h"

namespace vornak {
namespace {

/// Notes each property as "name=value".
class NotedProperties final : public DebugPropertySink {
  public:
    // The cast to int keeps the text short: 3.0 is noted as "inherited=3", not with the decimals
    // std::to_string gives a double.
    void Property(const char* name, const RValue* value) override {
        noted.push_back(std::string(name) + "=" + std::to_string(static_cast<int>(value->real)));
    }
    std::vector<std::string> noted;
};

class DebugLinkHooksTest : public test::JsFixture {
  protected:
    DebugLinkHooksTest() { DebugLinkHooks_Install(); }
    ~DebugLinkHooksTest() override { Debugger_SetHooks(DebugHooks{}); }

    // A failed assertion returns from Put only, and the calling test goes on.
    static void Put(WZObjectBase* object, const char* name, double number) {
        const RValue value = RValue_MakeReal(number);
        ASSERT_EQ(JS_Put(object, &value, name, false), JS_PUT_WRITTEN) << name;
    }
};

TEST_F(DebugLinkHooksTest, ObjectPropertiesFollowTheForInWalkWithTheNearestValues) {
    WZObjectBase* prototype = JS_NewPlainObject();
    Put(prototype, "inherited", 3);
    Put(prototype, "shared", 9);
    WZObjectBase* object = JS_NewPlainObject();
    // "shared" now exists twice, 9 on the prototype and 5 on the object, so the noted value tells
    // which one the hook read.
    object->prototype = prototype;
    Put(object, "z", 1);
    Put(object, "a", 2);
    Put(object, "shared", 5);

    std::vector<std::string> walked;
    ForInIterator names(object);
    // Without this the walk would not be asked for "inherited", which the object has only through
    // its prototype.
    names.SetWalkPrototypes(true);
    // Each name is copied into walked before its value is freed, so the strings outlive the walk.
    for (RValue name; names.Next(&name);) {
        walked.emplace_back(RValue_GetCString(&name));
        RValue_Free(&name);
    }
    NotedProperties properties;
    Debugger_Hooks().objectProperties(object, properties);
    // Equal sizes are required before the loop below indexes noted with walked's positions.
    ASSERT_EQ(properties.noted.size(), walked.size());
    ASSERT_EQ(walked.size(), 4u) << "the prototype's shared name is shadowed";
    for (size_t i = 0; i < walked.size(); ++i) {
        // The expected text is chosen by the walked name, so the test demands the same order from
        // hook and walk without fixing what that order is. An unforeseen name becomes "?" and
        // fails.
        const std::string expected = walked[i] == "z"           ? "z=1"
                                     : walked[i] == "a"         ? "a=2"
                                     : walked[i] == "shared"    ? "shared=5"
                                     : walked[i] == "inherited" ? "inherited=3"
                                                                : "?";
        EXPECT_EQ(properties.noted[i], expected) << i;
    }
}

/// An offscreen device with the link's functions installed.
class DebugLinkImageTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        createWindow(16, 16);
        DisplayConfig config;
        config.device = {gpu::GpuBackend::Offscreen, {}, 16, 16};
        ASSERT_TRUE(GR_InitDisplay(config)) << "No offscreen OpenGL device (EGL surfaceless on Mesa)";
        DebugLinkHooks_Install();
    }
    // Surfaces are freed while the device still exists, before GR_Shutdown.
    void TearDown() override {
        Debugger_SetHooks(DebugHooks{});
        Surface_FreeAll();
        GR_Shutdown();
        AppTest::TearDown();
    }
};

TEST_F(DebugLinkImageTest, SurfacesAndTheirTexturesAreReadAsRedGreenBlueAlphaRows) {
    // Width and height differ, so exchanged dimensions would show in the checks below.
    const int32_t id = Surface_Create(3, 2, -1);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(Surface_SetTarget(id));
    Draw_ClearAlpha(0xFF8040, 1.0f); // red 0x40, green 0x80, blue 0xFF: red is the low byte
    ASSERT_TRUE(Surface_ResetTarget());

    DebugImage image;
    ASSERT_TRUE(Debugger_Hooks().readImage(id, false, &image));
    EXPECT_EQ(image.surface, id);
    EXPECT_EQ(image.texture, Surface_GetTexture(id));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // Rows follow each other without padding: 3 * 2 pixels of 4 bytes make 24.
    ASSERT_EQ(image.pixels.size(), 3u * 2 * 4);
    EXPECT_EQ(image.pixels[0], 0x40) << "red";
    EXPECT_EQ(image.pixels[1], 0x80) << "green";
    EXPECT_EQ(image.pixels[2], 0xFF) << "blue";
    EXPECT_EQ(image.pixels[3], 0xFF) << "alpha";

    EXPECT_FALSE(Debugger_Hooks().readImage(id + 1, false, &image)) << "no such surface";

    DebugImage texture;
    ASSERT_TRUE(Debugger_Hooks().readImage(Surface_GetTexture(id), true, &texture))
        << "the surface's texture";
    // Asked for by texture id, the image names no surface, although the texture belongs to one;
    // the pixels are the same either way.
    EXPECT_EQ(texture.surface, -1);
    EXPECT_EQ(texture.texture, Surface_GetTexture(id));
    EXPECT_EQ(texture.pixels, image.pixels);
    EXPECT_FALSE(Debugger_Hooks().readImage(-1, true, &texture));
    std::vector<int32_t> ids;
    int32_t application = 0;
    Debugger_Hooks().surfaces(&application, &ids);
    EXPECT_EQ(ids, std::vector<int32_t>{id});
}

TEST_F(DebugLinkImageTest, TexturesNoSurfaceDrawsIntoAreReadToo) {
    // A 2x1 page as sprites and fonts have them: red then half-transparent blue.
    const uint8_t page[] = {0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0x80};
    const int32_t id = Texture_Create(2, 1, page);
    ASSERT_GE(id, 0);
    DebugImage image;
    ASSERT_TRUE(Debugger_Hooks().readImage(id, true, &image));
    EXPECT_EQ(image.texture, id);
    EXPECT_EQ(image.surface, -1);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    // The 8 bytes come back unchanged, so the blue pixel keeps 0xFF beside its alpha of 0x80 and
    // is not scaled by it.
    EXPECT_EQ(image.pixels, std::vector<uint8_t>(std::begin(page), std::end(page)));
    Texture_Free(id);
    EXPECT_FALSE(Debugger_Hooks().readImage(id, true, &image)) << "a freed texture";
}

} // namespace
} // namespace vornak
