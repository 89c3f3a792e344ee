/*
 * Checks when a camera runs its scripts and in which context. A compiled probe function is bound
 * as script 0 and records each run in globals, which the test compares after following a target
 * and after beginning and ending a view. Scripts run only between CameraManager_BeginRoom and
 * CameraManager_EndRoom, while the script instance exists.
 */
#include "engine/core/code/code_record.h"
#include "engine/core/code/compiled_game_link.h"
#include "engine/core/code/script_table.h"
#include "engine/core/report/error_context.h"
#include "engine/gfx/cameras/camera_manager.h"

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

// Globals, because the probe is a plain function with a fixed signature and has no access to the
// fixture.
int g_runs = 0;
CInstance* g_self = nullptr;
int32_t g_eventObject = 0;

/// Records how it was run.
RValue& ProbeScript(CInstance* self, CInstance*, RValue& result, int32_t, RValue**) {
    ++g_runs;
    g_self = self;
    // Must be read during the run: the caller puts the former event object back afterwards.
    g_eventObject = Error_EventContext().eventObject;
    result = RValue_MakeReal(1);
    return result;
}

// The name has to equal the one passed to CompiledGame_BindCode in SetUp.
const CompiledFunction kCameraScriptFunctions[] = {{"wzl_Script_probe", ProbeScript, nullptr}};

void FillCameraScriptLink(CompiledGameLink* link) {
    link->compiledFunctionCount = 1;
    link->compiledFunctions = kCameraScriptFunctions;
}

/// Script 0 is the probe.
class CameraScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_runs = 0;
        g_self = nullptr;
        CameraManager_FreeAll();
        // The filler has to be set before the link is initialised, and the link filled before code
        // is bound by name.
        CompiledGame_SetLinkFiller(FillCameraScriptLink);
        CompiledGame_InitLink(&m_link);
        ASSERT_EQ(CompiledGame_BindCode(m_link, {"wzl_Script_probe"}), 0);
        ASSERT_TRUE(Script_Load({{true, "scr_probe", 0}}));
        ASSERT_TRUE(Script_Prepare({}, nullptr));
    }
    void TearDown() override {
        CameraManager_FreeAll();
        Script_Resize(0);
        CCode_FreeTable();
        CompiledGame_Unbind();
        CompiledGame_SetLinkFiller(nullptr);
    }
    // A member rather than a local of SetUp, so it lives until TearDown unbinds it.
    CompiledGameLink m_link{};
};

TEST_F(CameraScriptTest, UpdateScriptRunsInsteadOfFollowingWithTheScriptInstanceAsSelf) {
    CCamera* camera = CameraManager_CreateCamera();
    CameraManager_CreateCamera();
    // Third in line, so its id is 2. With id 0 the check on g_eventObject would pass even if the
    // probe recorded nothing.
    CCamera* scripted = CameraManager_CreateCamera();
    scripted->SetUpdateScript(0);
    scripted->SetTarget(0);
    CameraManager_BeginRoom();
    Error_EventContext().eventObject = 55;
    scripted->FollowTarget();
    EXPECT_EQ(g_runs, 1);
    EXPECT_EQ(g_self, CameraManager_ScriptInstance());
    EXPECT_EQ(g_eventObject, scripted->id()) << "the camera's id is the event object while it runs";
    EXPECT_EQ(Error_EventContext().eventObject, 55) << "and is put back";
    // One run for the begin script and one for the end script bring the count from 1 to 3.
    camera->SetBeginScript(0);
    camera->SetEndScript(0);
    CameraManager_BeginView(camera->id());
    CameraManager_EndView();
    EXPECT_EQ(g_runs, 3);
    CameraManager_EndRoom();
    scripted->FollowTarget();
    EXPECT_EQ(g_runs, 3) << "no script instance outside a room: scripts do not run";
}

} // namespace
} // namespace vornak::test
