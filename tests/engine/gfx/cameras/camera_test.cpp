/*
 * Tests the camera's matrices, its following of targets, the camera slots in CameraManager and the
 * saved form of the cameras. The setters used here store values, and Rebuild, Update or
 * FollowTarget turns them into matrices, so a test that moves a camera marks it for rebuild first.
 * Matrices are row-major and act on row vectors, with the translation in the fourth row. Many
 * tests share the manager's global slots, which the fixture empties before and after each one. The
 * save tests add a growing buffer and also check that failed reads leave existing cameras alone.
 */
#include "engine/data/room_chunk.h"
#include "engine/gfx/cameras/camera.h"
#include "engine/gfx/cameras/camera_manager.h"
#include "engine/gfx/cameras/camera_save_section.h"
#include "engine/gfx/device/transforms.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/io/buffers/buffer.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace vornak::test {
namespace {

using M = std::array<float, 16>;

void ExpectMatrix(const Matrix4& actual, const M& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected[static_cast<size_t>(i)], tolerance)
            << "entry " << i / 4 << "," << i % 4;
}

/// (x, y, z, 1) x m, divided by w.
std::array<float, 3> Transform(const Matrix4& m, float x, float y, float z) {
    const float* a = m.m;
    // The fourth column gives w: 1 for the orthographic matrices, the view depth for a perspective
    // one. The caller must pick a point where it is not 0.
    const float w = x * a[3] + y * a[7] + z * a[11] + a[15];
    return {(x * a[0] + y * a[4] + z * a[8] + a[12]) / w, (x * a[1] + y * a[5] + z * a[9] + a[13]) / w,
            (x * a[2] + y * a[6] + z * a[10] + a[14]) / w};
}

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { CameraManager_FreeAll(); }
    void TearDown() override { CameraManager_FreeAll(); }

    // Builds a camera outside the manager, so it takes up no slot. Rebuild comes last because the
    // matrices are worked out from all the values set before it.
    static CCamera Rect(float x, float y, float w, float h, float angle = 0) {
        CCamera camera;
        camera.SetX(x);
        camera.SetY(y);
        camera.SetWidth(w);
        camera.SetHeight(h);
        camera.SetAngle(angle);
        camera.Rebuild();
        return camera;
    }
};

TEST_F(CameraTest, OrthoViewLooksDownZFromTheCentreAndMapsDepthToZeroOne) {
    const CCamera camera = Rect(0, 0, 320, 240);
    // Left-handed look-at from (160, 120, -16000): axes unchanged, translation by minus the eye.
    ExpectMatrix(camera.view(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -160, -120, 16000, 1});
    ExpectMatrix(camera.projection(),
                 {2.0f / 320, 0, 0, 0, 0, 2.0f / 240, 0, 0, 0, 0, 1.0f / 32000, 0, 0, 0, 0, 1});
    // Corners of the rectangle reach the clip edges; depth -16000 and 16000 span 0..1.
    const auto topLeft = Transform(camera.viewProjection(), 0, 0, -16000);
    // Traced for x: 0 - 160 = -160 in view space, times 2 / 320 gives -1. Depth -16000 + 16000 = 0
    // stays 0, while 16000 becomes 32000 / 32000 = 1.
    EXPECT_NEAR(topLeft[0], -1, 1e-5);
    EXPECT_NEAR(topLeft[1], -1, 1e-5);
    EXPECT_NEAR(topLeft[2], 0, 1e-5);
    const auto bottomRight = Transform(camera.viewProjection(), 320, 240, 16000);
    EXPECT_NEAR(bottomRight[0], 1, 1e-5);
    EXPECT_NEAR(bottomRight[1], 1, 1e-5);
    EXPECT_NEAR(bottomRight[2], 1, 1e-5);
    EXPECT_TRUE(camera.is2D());
    EXPECT_FALSE(camera.rebuildPending());
    // The inverse view's fourth row is the eye.
    EXPECT_NEAR(camera.inverseView().m[12], 160, 1e-3);
    EXPECT_NEAR(camera.inverseView().m[13], 120, 1e-3);
    // Floats near 16000 lie about 0.001 apart, so this entry gets a wider tolerance than x and y.
    EXPECT_NEAR(camera.inverseView().m[14], -16000, 1e-1);
}

TEST_F(CameraTest, QuarterTurnTurnsTheViewAxes) {
    // The translation is minus the eye measured along the turned axes: along (0, 1) the eye (160,
    // 120) lies at 120, giving -120, and along (-1, 0) at -160, giving 160.
    const CCamera camera = Rect(0, 0, 320, 240, 90);
    // Up = (sin -90, cos -90) = (-1, 0): x axis (0, 1), y axis (-1, 0).
    ExpectMatrix(camera.view(), {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, -120, 160, 16000, 1}, 1e-2f);
    const ViewValues v = camera.MeasureViewValues();
    // The rectangle comes back as it was before turning, 320 by 240 from corner (0, 0), not as the
    // 240 by 320 area the turned view covers.
    EXPECT_NEAR(v.width, 320, 1e-2);
    EXPECT_NEAR(v.height, 240, 1e-2);
    EXPECT_NEAR(v.x, 0, 1e-2);
    EXPECT_NEAR(v.y, 0, 1e-2);
}

TEST_F(CameraTest, PerspectiveViewStandsWidthAwayWithItsAspect) {
    CCamera camera = Rect(0, 0, 320, 240);
    Matrix4 perspective{};
    // This one entry, which copies the depth into w, is enough for the camera to count as
    // perspective. The other entries may stay 0 because Rebuild replaces the whole matrix.
    perspective.m[11] = 1;
    camera.SetProjMat(perspective);
    camera.Rebuild();
    EXPECT_TRUE(camera.IsPerspective());
    EXPECT_FALSE(camera.is2D());
    // The eye is 320 in front of the plane, as far as the view is wide, where an orthographic
    // camera uses 16000.
    ExpectMatrix(camera.view(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -160, -120, 320, 1});
    // The near plane is 1 and the far plane 32000. Depth 1 gives (q - q) / 1 = 0, and depth 32000
    // gives q x 31999 / 32000 = 1. The y scale is 2 / -0.75, already negative for a perspective
    // camera.
    const float far = 32000, q = far / (far - 1);
    ExpectMatrix(camera.projection(), {2, 0, 0, 0, 0, 2 / -(240.0f / 320), 0, 0, 0, 0, q, 1, 0, 0, -q, 0});
    const ViewValues v = camera.MeasureViewValues();
    EXPECT_EQ(v.width, 1) << "no room: 1 x 1";
    EXPECT_EQ(v.angle, 0);
}

TEST_F(CameraTest, MeasuredViewValuesOfAnOrthoCameraGiveBackItsRectangle) {
    const CCamera camera = Rect(40, 30, 200, 100);
    const ViewValues v = camera.MeasureViewValues();
    EXPECT_NEAR(v.x, 40, 1e-2);
    EXPECT_NEAR(v.y, 30, 1e-2);
    EXPECT_NEAR(v.width, 200, 1e-2);
    EXPECT_NEAR(v.height, 100, 1e-2);
    EXPECT_NEAR(v.angle, 0, 1e-3);
}

TEST_F(CameraTest, UpdateHandsTheFlippedProjectionAndTheVisibleRegionOn) {
    CCamera camera = Rect(40, 30, 200, 100);
    // Rect has already rebuilt for x = 40, so the matrices are out of date until Update sees the
    // mark. The new centre is 50 + 100 = 150 and 30 + 50 = 80.
    camera.SetX(50);
    camera.MarkRebuild();
    camera.Update();
    EXPECT_FALSE(camera.rebuildPending());
    ExpectMatrix(GR_GetMatrix(MatrixKind::View), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -150, -80, 16000, 1});
    EXPECT_NEAR(GR_GetMatrix(MatrixKind::Projection).m[5], -2.0f / 100, 1e-6) << "y turned downwards";
    // The camera covers 50 to 250 across and 30 to 130 down. The region reaches one pixel further
    // at the left and top, but ends exactly at the right and bottom.
    const VisibleRegion& r = GR_GetVisibleRegion();
    EXPECT_EQ(r.left, 49);
    EXPECT_EQ(r.top, 29);
    EXPECT_EQ(r.right, 250);
    EXPECT_EQ(r.bottom, 130);
}

TEST_F(CameraTest, Is2DFollowsProjectionCrossTermsAndViewZMixing) {
    CCamera camera = Rect(0, 0, 64, 64);
    Matrix4 view = camera.view();
    // Lets x change the depth, so the view no longer lies flat. Each matrix set by hand updates
    // is2D at once, without a Rebuild.
    view.m[2] = 0.5f; // [0][2]
    camera.SetViewMat(view);
    EXPECT_FALSE(camera.is2D());
    camera.SetViewMat(Matrix4::Identity());
    EXPECT_TRUE(camera.is2D());
    // The view is the identity by now, so only the changed projection can turn is2D off again.
    Matrix4 projection = camera.projection();
    projection.m[4] = 0.1f; // [1][0]
    camera.SetProjMat(projection);
    EXPECT_FALSE(camera.is2D());
}

// The usual scale of 2 / width has no value at width 0. One zero side is enough to get the
// identity, although the height here is valid.
TEST_F(CameraTest, ZeroSizeGetsAnIdentityProjection) {
    const CCamera camera = Rect(0, 0, 0, 240);
    ExpectMatrix(camera.projection(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

// A speed of -1 means no limit. The target pushes the view only once it crosses a border: on the
// right 300 + 64 - 320 = 44, on the left 120 - 64 = 56. Borders of 200 on both sides exceed the
// 320 of the view, so it is centred: 300 - 160 = 140.
TEST_F(CameraTest, FollowAxisBordersClampAndSpeed) {
    struct Case {
        const char* what;
        float position, size, border, speed, target, room, expected;
    };
    // The result stays between 0 and room - size: 990 + 64 - 320 = 734 is cut to 1000 - 320 = 680.
    // When the view is wider than the room the upper limit wins, so 640 - 800 = -160 stands
    // instead of being raised to 0.
    const Case cases[] = {
        {"border covers the view: centred", 0, 320, 200, -1, 300, 1000, 140},
        {"target past the right border", 0, 320, 64, -1, 300, 1000, 44},
        {"limited to 10 a step", 0, 320, 64, 10, 300, 1000, 10},
        {"limited to 10 backwards", 100, 320, 64, 10, 0, 1000, 90},
        {"speed 0 holds it", 0, 320, 64, 0, 300, 1000, 0},
        {"inside the borders: stays", 100, 320, 64, -1, 250, 1000, 100},
        {"left border", 100, 320, 64, -1, 120, 1000, 56},
        {"clamped at 0", 10, 320, 64, -1, 20, 1000, 0},
        {"clamped at the room end", 600, 320, 64, -1, 990, 1000, 680},
        {"wider than the room ends negative", 0, 800, 32, -1, 300, 640, -160},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Camera_FollowAxis(c.position, c.size, c.border, c.speed, c.target, c.room), c.expected)
            << c.what;
}

TEST_F(CameraTest, FollowTargetMovesTowardsAnInstanceAndSkipsDeactivatedOnes) {
    CInstance instance(300.7f, 10, 100777, -1, false);
    // The camera looks its target up by id, so the instance must be in the map before FollowTarget
    // can find it.
    InstanceIdMap_Insert(100777, &instance);
    CCamera camera = Rect(0, 0, 320, 240);
    camera.SetBorder(64, 64);
    camera.SetSpeed(-1, -1);
    camera.SetTarget(100777);
    instance.instanceFlags |= kInstanceDeactivated;
    camera.FollowTarget();
    EXPECT_EQ(camera.x(), 0) << "a deactivated instance is not followed";
    instance.instanceFlags &= ~kInstanceDeactivated;
    camera.FollowTarget();
    EXPECT_EQ(camera.x(), 44) << "floor(300.7) + 64 - 320";
    EXPECT_NEAR(camera.inverseView().m[12], 44 + 160, 1e-3) << "rebuilt around the new centre";
    // The map holds the address of a local, so the entry must go before the instance does.
    InstanceIdMap_Remove(100777);
}

TEST_F(CameraTest, FollowingNothingStillRunsAPendingRebuild) {
    CCamera camera = Rect(0, 0, 320, 240);
    camera.SetTarget(12345); // an object index with no instances
    camera.SetX(100);
    camera.MarkRebuild();
    // No instance is found, so the position stays at 100, yet the waiting rebuild is still done:
    // 100 + 160 = 260.
    camera.FollowTarget();
    EXPECT_EQ(camera.x(), 100);
    EXPECT_FALSE(camera.rebuildPending());
    EXPECT_NEAR(camera.inverseView().m[12], 260, 1e-3);
}

TEST_F(CameraTest, IdsAreSlotsAndFreedSlotsAreReused) {
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(CameraManager_CreateCamera()->id(), i);
    CameraManager_FinishRoomLoading();
    EXPECT_EQ(CameraManager_CreateCamera()->id(), 10);
    CameraManager_DestroyCamera(10);
    EXPECT_EQ(CameraManager_GetCamera(10), nullptr);
    EXPECT_EQ(CameraManager_CreateCamera()->id(), 10);
    // Eleven slots are in use; doubling from 1 passes through 2, 4 and 8 and stops at 16.
    EXPECT_EQ(CameraManager_Capacity(), 16);
    EXPECT_EQ(CameraManager_GetCamera(-1), nullptr);
    EXPECT_EQ(CameraManager_GetCamera(99), nullptr);
}

TEST_F(CameraTest, DestroyingTheActiveCameraLeavesNoneActive) {
    const int32_t id = CameraManager_CreateCamera()->id();
    EXPECT_EQ(CameraManager_SetActive(id)->id(), id);
    CameraManager_DestroyCamera(id);
    EXPECT_EQ(CameraManager_GetActive(), nullptr);
}

TEST_F(CameraTest, BeginViewMakesTheCameraActiveAndAppliesIt) {
    CCamera* camera = CameraManager_CreateCamera();
    camera->SetWidth(100);
    camera->SetHeight(50);
    camera->SetX(7);
    camera->MarkRebuild();
    EXPECT_EQ(CameraManager_BeginView(camera->id()), camera);
    EXPECT_EQ(CameraManager_GetActive(), camera);
    // Beginning the view applied the pending rebuild: x 7 plus half the width of 100 gives an eye
    // at 57.
    EXPECT_NEAR(GR_GetMatrix(MatrixKind::View).m[12], -57, 1e-4);
    CameraManager_EndView();
    // A missing camera clears the active one instead of leaving the previous view's camera in
    // place.
    EXPECT_EQ(CameraManager_BeginView(42), nullptr);
    EXPECT_EQ(CameraManager_GetActive(), nullptr);
}

TEST_F(CameraTest, AddCameraGrowsToTheIdAndReplacesTheSlot) {
    // The manager takes over the new camera. The pointer in first is no longer valid once the
    // second call replaces slot 5.
    CCamera* first = CameraManager_AddCamera(new CCamera, 5);
    EXPECT_EQ(first->id(), 5);
    EXPECT_EQ(CameraManager_Capacity(), 21) << "doubling 1 is not enough: id + 16";
    CameraManager_SetActive(5);
    CCamera* second = CameraManager_AddCamera(new CCamera, 5);
    EXPECT_EQ(CameraManager_GetCamera(5), second);
    EXPECT_EQ(CameraManager_GetActive(), nullptr) << "the replaced camera was destroyed";
    EXPECT_EQ(CameraManager_AddCamera(new CCamera, -7), nullptr);
}

TEST_F(CameraTest, RoomEndDestroysRoomCopiesThatAreNotKept) {
    RoomView view;
    view.viewX = 10, view.viewWidth = 320, view.viewHeight = 240, view.followObject = 3;
    // This is the room's stored camera. Only the clones made from it count as room copies, so it
    // outlives the end of the room.
    const int32_t stored = CameraManager_CreateFromView(view)->id();
    CameraManager_FinishRoomLoading();
    CCamera* copy = CameraManager_CloneCamera(stored);
    CCamera* kept = CameraManager_CloneCamera(stored);
    ASSERT_NE(copy, nullptr);
    kept->SetKeep(true);
    // The ids are read now because EndRoom destroys the copy, after which its pointer must not be
    // used.
    const int32_t copyId = copy->id(), keptId = kept->id();
    EXPECT_TRUE(copy->roomCopy());
    EXPECT_EQ(copy->x(), 10);
    EXPECT_EQ(copy->target(), 3);
    EXPECT_EQ(copy->speedX(), -1);
    CameraManager_BeginRoom();
    EXPECT_NE(CameraManager_ScriptInstance(), nullptr);
    CameraManager_EndRoom();
    EXPECT_EQ(CameraManager_ScriptInstance(), nullptr);
    EXPECT_EQ(CameraManager_GetCamera(copyId), nullptr);
    EXPECT_NE(CameraManager_GetCamera(keptId), nullptr);
    EXPECT_NE(CameraManager_GetCamera(stored), nullptr);
    EXPECT_EQ(CameraManager_CloneCamera(77), nullptr);
}

class CameraSaveTest : public CameraTest {
  protected:
    IBuffer& Buffer() { return m_buffer; }
    IBuffer m_buffer{64, buffer_grow, 1};
};

TEST_F(CameraSaveTest, SavedCamerasComeBackUnderTheirIds) {
    CameraManager_CreateCamera();
    CCamera* second = CameraManager_CreateCamera();
    second->SetWidth(320);
    second->SetHeight(200);
    second->SetAngle(15);
    second->SetTarget(100004);
    second->SetUpdateScript(7);
    second->Rebuild();
    // Set only to show that the mark is not carried over: the restored camera must not count as a
    // room copy.
    second->SetRoomCopy(true);
    // With slot 0 empty in the saved form, camera 1 comes back under its id only if the id or the
    // gap was saved too.
    CameraManager_DestroyCamera(0);
    // Copied by value, since FreeAll destroys the camera before the comparison.
    const Matrix4 view = second->view();
    ASSERT_TRUE(CameraManager_Save(Buffer()));
    CameraManager_FreeAll();
    // Fills slot 0 before restoring, so the null check below proves that Restore clears out the
    // cameras already there.
    CameraManager_CreateCamera();
    // Saving left the position at the end of the written data, and Restore reads from the current
    // position.
    Buffer().Seek(buffer_seek_start, 0);
    ASSERT_TRUE(CameraManager_Restore(Buffer()));
    EXPECT_EQ(CameraManager_GetCamera(0), nullptr) << "existing cameras are replaced";
    const CCamera* back = CameraManager_GetCamera(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 320);
    EXPECT_EQ(back->angle(), 15);
    EXPECT_EQ(back->target(), 100004);
    EXPECT_EQ(back->updateScript(), 7);
    EXPECT_FALSE(back->roomCopy());
    ExpectMatrix(back->view(),
                 M{view.m[0], view.m[1], view.m[2], view.m[3], view.m[4], view.m[5], view.m[6], view.m[7],
                   view.m[8], view.m[9], view.m[10], view.m[11], view.m[12], view.m[13], view.m[14],
                   view.m[15]},
                 0);
}

TEST_F(CameraSaveTest, ShortOrCorruptFormsChangeNothing) {
    CameraManager_CreateCamera()->SetWidth(99);
    ASSERT_TRUE(CameraManager_Save(Buffer()));
    // Nothing else was written to the buffer, so the position equals the length of the saved form.
    const int32_t full = Buffer().Position();
    struct Case {
        const char* what;
        int32_t cut;       ///< bytes kept (-1: all)
        int32_t countOrId; ///< written over the slot count (offset 0) or the camera id (offset 8)
        int32_t offset;
    };
    // An offset of -1 leaves the bytes as they are, and a cut of -1 keeps them all, so each case
    // damages the data in one way only.
    const Case cases[] = {
        {"cut inside the camera", full - 10, 0, -1},
        {"absurd slot count", -1, 0x7FFFFFFF, 0},
        {"negative slot count", -1, -5, 0},
        {"id outside the slots", -1, 4000, 8},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so damage from one does not reach the next.
        IBuffer copy(64, buffer_grow, 1);
        const int32_t keep = c.cut >= 0 ? c.cut : full;
        copy.WriteRaw(Buffer().Data(), 1, keep);
        if (c.offset >= 0) copy.Poke(c.offset, buffer_s32, BufferValue::FromInt32(c.countOrId));
        copy.Seek(buffer_seek_start, 0);
        EXPECT_FALSE(CameraManager_Restore(copy)) << c.what;
        // On failure the read position goes back to where it started, as if nothing had been read.
        EXPECT_EQ(copy.Position(), 0) << c.what;
        ASSERT_NE(CameraManager_GetCamera(0), nullptr) << c.what;
        EXPECT_EQ(CameraManager_GetCamera(0)->width(), 99) << c.what;
    }
}

TEST_F(CameraSaveTest, TheSavedGameSectionReadsFirstAndReplacesTheCamerasOnlyWhenApplied) {
    CameraManager_CreateCamera()->SetWidth(111);
    CamerasSection section;
    BufferValueWriter out(Buffer());
    ASSERT_TRUE(section.Write(out));
    const std::int32_t length = Buffer().Position();
    // Changed after writing, so 111 can come only from the saved section and 222 only from the
    // live camera.
    CameraManager_GetCamera(0)->SetWidth(222);

    // One byte short of the full length, the smallest cut there is; Read must refuse it and fill
    // in the error text.
    auto shortForm =
        IBuffer::OnData(std::vector<uint8_t>(Buffer().Data(), Buffer().Data() + length - 1), buffer_grow, 1);
    BufferValueReader shortIn(*shortForm);
    std::string error;
    EXPECT_FALSE(section.Read(shortIn, &error));
    EXPECT_FALSE(error.empty());

    Buffer().Seek(buffer_seek_start, 0);
    BufferValueReader in(Buffer());
    ASSERT_TRUE(section.Read(in, &error)) << error;
    EXPECT_EQ(CameraManager_GetCamera(0)->width(), 222) << "reading changes no camera";
    // Only this step swaps the cameras. The old pointer ends with it, so camera 0 is looked up
    // again.
    section.Apply();
    ASSERT_NE(CameraManager_GetCamera(0), nullptr);
    EXPECT_EQ(CameraManager_GetCamera(0)->width(), 111);
}

} // namespace
} // namespace vornak::test
