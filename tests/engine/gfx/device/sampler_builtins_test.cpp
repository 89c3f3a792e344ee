/*
 * Drives the texture sampler built-ins by name, as a script would, and checks what they store for
 * the sampler stages. A plain setter writes to all stages, while its _ext form takes a stage
 * number first. Values are read back through the matching getters or straight from the render
 * state, which the fixture resets around each test.
 */
#include "engine/core/builtins/function_table.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/sampler_builtins.h"
#include "tests/engine/gfx/builtin_caller.h"

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

class SamplerBuiltinsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The table is emptied before registering, so a name found by a test comes from the
        // sampler registration.
        Function_FreeTable();
        Builtins_RegisterSamplerStates();
        RenderState_Reset();
    }
    void TearDown() override {
        RenderState_Reset();
        Function_FreeTable();
    }
    static double Real(const char* name, std::vector<double> args) {
        return CallNumbers(name, std::move(args)).real;
    }
};

TEST_F(SamplerBuiltinsTest, EachSetterReachesEveryStageOrItsOwnAndReadsBack) {
    struct Case {
        const char* what;
        double start;  ///< the default
        double all;    ///< set on every stage
        double stage3; ///< then on stage 3 alone
    };
    // Fractions such as 1.25 and -0.5 are exact in binary floating point, so EXPECT_EQ still holds
    // if a value is stored as a float.
    const Case cases[] = {
        {"mip_filter", 1, 2, 0},     {"min_mip", 0, 2, 1},    {"max_mip", 16, 3.5, 1.25},
        {"mip_bias", 0, -0.5, 0.75}, {"max_aniso", 16, 4, 8}, {"mip_enable", 2, 1, 0},
    };
    for (const Case& c : cases) {
        const std::string set = std::string("gpu_set_tex_") + c.what,
                          get = std::string("gpu_get_tex_") + c.what;
        const std::string setExt = set + "_ext", getExt = get + "_ext";
        EXPECT_EQ(Real(get.c_str(), {}), c.start) << c.what;
        Real(set.c_str(), {c.all});
        Real(setExt.c_str(), {3, c.stage3});
        Real(setExt.c_str(), {8, 99}); // no such stage: nothing changes
        // By now stage 3 holds a value of its own, so the plain getter must not take its answer
        // from there. Stage 7, the last one, shows that the plain setter got to the end.
        EXPECT_EQ(Real(get.c_str(), {}), c.all) << c.what;
        EXPECT_EQ(Real(getExt.c_str(), {7}), c.all) << c.what;
        EXPECT_EQ(Real(getExt.c_str(), {3}), c.stage3) << c.what;
        // A getter answers -1 for a stage that does not exist.
        EXPECT_EQ(Real(getExt.c_str(), {-1}), -1) << c.what;
    }
    EXPECT_TRUE(RenderState_HasPending()) << "the device gets them with the next draw";
}

TEST_F(SamplerBuiltinsTest, FilterAndRepeatOfOneStageSetBothOfTheirEntries) {
    Real("gpu_set_texfilter_ext", {2, 0});
    // Repeat is stored inverted: 1 at the built-in becomes address mode 0, and the default mode 1
    // reads back as repeat 0.
    Real("gpu_set_texrepeat_ext", {2, 1});
    EXPECT_EQ(RenderState_GetSamplerState(2, kSamplerMagFilter), 0u);
    EXPECT_EQ(RenderState_GetSamplerState(2, kSamplerMinFilter), 0u);
    EXPECT_EQ(RenderState_GetSamplerState(2, kSamplerAddressU), 0u) << "repeat is wrap";
    EXPECT_EQ(RenderState_GetSamplerState(2, kSamplerAddressV), 0u);
    EXPECT_EQ(Real("gpu_get_texfilter_ext", {2}), 0);
    EXPECT_EQ(Real("gpu_get_texrepeat_ext", {2}), 1);
    EXPECT_EQ(Real("gpu_get_texfilter_ext", {1}), 1) << "other stages keep the default";
    EXPECT_EQ(Real("gpu_get_texrepeat_ext", {1}), 0);
}

} // namespace
} // namespace vornak::test
