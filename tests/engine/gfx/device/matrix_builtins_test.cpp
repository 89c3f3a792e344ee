/*
 * Checks the matrix functions by calling them by name, comparing their sixteen numbers with values
 * worked by hand, and sending points through them. Matrices are flat arrays of four rows with the
 * translation in elements 12 to 14, and a point is multiplied from the left, so the first matrix
 * of a product acts first. World, view and projection live in the renderer and the stack beside
 * them, both outside the fixture, which therefore puts them back after each test. Refused calls
 * are recognised by the text of the last error.
 */
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/strings/shared_string.h"
#include "engine/gfx/device/matrix_builtins.h"
#include "engine/gfx/device/matrix_stack.h"
#include "engine/gfx/device/transforms.h"
#include "engine/gfx/draw/draw_builtins.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <array>
#include <string>

namespace vornak::test {
namespace {

using Numbers = std::array<double, 16>;

constexpr Numbers kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr double kWorld = 2, kView = 0;

/// The matrix built-ins over an offscreen device, with the three matrices and the stack put back.
class MatrixBuiltinsTest : public GfxTest {
  protected:
    // View and projection are saved after the base class has set up its device, so they are the
    // ones it draws with. The world matrix is not saved, since TearDown sets it to identity.
    void SetUp() override {
        GfxTest::SetUp();
        Function_FreeTable();
        Builtins_RegisterGraphicsPrimitives();
        Builtins_RegisterMatrix();
        m_view = GR_GetMatrix(MatrixKind::View);
        m_projection = GR_GetMatrix(MatrixKind::Projection);
    }
    // The matrices and the stack are put back while the device still exists, so the base class
    // comes last.
    void TearDown() override {
        const Matrix4 identity = Matrix4::Identity();
        GR_SetMatrices(&identity, &m_view, &m_projection);
        MatrixStack_Clear();
        Function_FreeTable();
        Error_ResetState();
        GfxTest::TearDown();
    }

    // Writes element 15 first, so the array has its full length from the first step on.
    static Value Array(const Numbers& numbers) {
        Value array;
        for (int k = 15; k >= 0; --k)
            array.set(k, Value(numbers[k]));
        return array;
    }
    // A failed ASSERT leaves only this helper and not the test that called it. It keeps the loop
    // from indexing something that is not an array.
    static void ExpectMatrix(const Value& got, const Numbers& want, const std::string& what) {
        ASSERT_EQ(got.kind(), KIND_ARRAY) << what;
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(got.at(k).real(), want[k], 1e-5) << what << ", element " << k;
    }

    // Answers an empty string when no error is recorded, so callers can match it without testing
    // for null.
    static std::string LastError() {
        const char* text = Error_Last() != nullptr ? SharedString_Text(Error_Last()) : nullptr;
        return text != nullptr ? text : "";
    }

    Matrix4 m_view{}, m_projection{};
};

TEST_F(MatrixBuiltinsTest, BuiltMatricesMatchTheValuesWorkedByHand) {
    struct Case {
        const char* name;
        std::vector<Value> args;
        Numbers want;
    };
    // The nine numbers of matrix_build are position, rotation in degrees and scale. The two
    // perspective cases share one result: with near 1 and far 11, a near plane 4 wide and 2 high
    // gives 2/4 = 0.5, 2/2 = 1, 11/10 = 1.1 and -11/10 = -1.1.
    const Case cases[] = {
        {"matrix_build_identity", {}, kIdentity},
        // Scale (2, 3, 4) then a translation to (10, 20, 30).
        {"matrix_build", {10, 20, 30, 0, 0, 0, 2, 3, 4}, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 20, 30, 1}},
        // 90 degrees about z carries x onto y and y onto -x.
        {"matrix_build", {0, 0, 0, 0, 0, 90, 1, 1, 1}, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        // 90 degrees about x carries y onto z; about y, z onto x.
        {"matrix_build", {0, 0, 0, 90, 0, 0, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
        {"matrix_build", {0, 0, 0, 0, 90, 0, 1, 1, 1}, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
        // 2/w, 2/h, 1/(far - near), near/(near - far).
        {"matrix_build_projection_ortho",
         {200, 100, 1, 11},
         {0.01, 0, 0, 0, 0, 0.02, 0, 0, 0, 0, 0.1, 0, 0, 0, -0.1, 1}},
        // 2n/w, 2n/h, f/(f - n), 1, -nf/(f - n).
        {"matrix_build_projection_perspective",
         {4, 2, 1, 11},
         {0.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.1, 1, 0, 0, -1.1, 0}},
        // 90 degrees: the near plane is 2n high; aspect 2 makes it 4n wide.
        {"matrix_build_projection_perspective_fov",
         {90, 2, 1, 11},
         {0.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.1, 1, 0, 0, -1.1, 0}},
        // From (0, 0, -10) towards the origin with y up: a move of 10 along z.
        {"matrix_build_lookat",
         {0, 0, -10, 0, 0, 0, 0, 1, 0},
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1}},
    };
    for (const Case& c : cases)
        ExpectMatrix(CallBuiltin(c.name, c.args), c.want, c.name);
}

TEST_F(MatrixBuiltinsTest, MultiplyAppliesTheFirstMatrixFirstAndVerticesFollow) {
    const Value scale = CallBuiltin("matrix_build", {0, 0, 0, 0, 0, 0, 2, 2, 2});
    const Value move = CallBuiltin("matrix_build", {5, 0, 0, 0, 0, 0, 1, 1, 1});
    // (1, 1, 1) scaled to (2, 2, 2) then moved to (7, 2, 2); the other order gives (12, 2, 2).
    const Value scaleThenMove = CallBuiltin("matrix_multiply", {scale, move});
    const Value moveThenScale = CallBuiltin("matrix_multiply", {move, scale});
    const Value a = CallBuiltin("matrix_transform_vertex", {scaleThenMove, 1, 1, 1});
    const Value b = CallBuiltin("matrix_transform_vertex", {moveThenScale, 1, 1, 1});
    EXPECT_EQ(a.at(0).real(), 7);
    EXPECT_EQ(b.at(0).real(), 12);
    EXPECT_EQ(a.at(1).real(), 2);
    EXPECT_EQ(b.at(2).real(), 2);
}

TEST_F(MatrixBuiltinsTest, SetMatricesReachTheRendererAndComeBack) {
    const Value move = CallBuiltin("matrix_build", {3, 4, 0, 0, 0, 0, 1, 1, 1});
    CallBuiltin("matrix_set", {kWorld, move});
    // Element 12 is the x translation of the matrix just set.
    EXPECT_EQ(GR_GetMatrix(MatrixKind::World).m[12], 3);
    ExpectMatrix(CallBuiltin("matrix_get", {kWorld}), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 0, 1},
                 "world");
    EXPECT_EQ(GR_GetMatrix(MatrixKind::View).m[12], m_view.m[12]) << "only the world matrix was set";

    // A short array or a type outside the three is refused and changes nothing.
    Value shortArray;
    // Writing element 14 alone makes fifteen elements, one too few.
    shortArray.set(14, Value(1.0));
    CallBuiltin("matrix_set", {kView, shortArray});
    EXPECT_THAT(LastError(), ::testing::HasSubstr("A matrix must be an array of 16 numbers"));
    // The matrix itself is valid here, so the type number 7 alone causes the refusal.
    CallBuiltin("matrix_set", {7, move});
    EXPECT_THAT(LastError(), ::testing::HasSubstr("Illegal matrix type"));
    EXPECT_EQ(GR_GetMatrix(MatrixKind::View).m[12], m_view.m[12]);
}

TEST_F(MatrixBuiltinsTest, TheStackNestsEachPushInsideTheOnesBelow) {
    // Empty means that nothing lies above the bottom entry; the top can still be read then and is
    // the identity.
    EXPECT_TRUE(CallBuiltin("matrix_stack_is_empty").real());
    ExpectMatrix(CallBuiltin("matrix_stack_top"), kIdentity, "the bottom");
    CallBuiltin("matrix_stack_push", {CallBuiltin("matrix_build", {10, 0, 0, 0, 0, 0, 1, 1, 1})});
    CallBuiltin("matrix_stack_push", {CallBuiltin("matrix_build", {0, 0, 0, 0, 0, 0, 3, 3, 3})});
    EXPECT_FALSE(CallBuiltin("matrix_stack_is_empty").real());
    // Scaled inside the move: (1, 0, 0) becomes (3, 0, 0), then (13, 0, 0).
    const Value top = CallBuiltin("matrix_stack_top");
    EXPECT_EQ(CallBuiltin("matrix_transform_vertex", {top, 1, 0, 0}).at(0).real(), 13);
    CallBuiltin("matrix_stack_pop");
    // The pop takes off the scaling and leaves the move: 1 + 10 = 11.
    EXPECT_EQ(CallBuiltin("matrix_transform_vertex", {CallBuiltin("matrix_stack_top"), 1, 0, 0}).at(0).real(),
              11);
    // Set replaces the top outright. Had it been combined with the entry below as a push is, the
    // move by 10 would still show.
    CallBuiltin("matrix_stack_set", {Array(kIdentity)});
    ExpectMatrix(CallBuiltin("matrix_stack_top"), kIdentity, "set top");
    CallBuiltin("matrix_stack_pop");
    CallBuiltin("matrix_stack_pop"); // the bottom stays
    EXPECT_TRUE(CallBuiltin("matrix_stack_is_empty").real());

    // Starts at 1 because the bottom entry takes one of the kMatrixStackDepth places. The loop
    // fills the stack exactly without an error, and the next push is the first to be refused.
    for (int i = 1; i < kMatrixStackDepth; ++i)
        CallBuiltin("matrix_stack_push", {Array(kIdentity)});
    EXPECT_THAT(LastError(), ::testing::Not(::testing::HasSubstr("Matrix stack full")));
    CallBuiltin("matrix_stack_push", {Array(kIdentity)});
    EXPECT_THAT(LastError(), ::testing::HasSubstr("Matrix stack full"));
    CallBuiltin("matrix_stack_clear");
    EXPECT_TRUE(CallBuiltin("matrix_stack_is_empty").real());
}

} // namespace
} // namespace vornak::test
