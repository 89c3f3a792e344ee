/*
 * Checks how linkers, the modifiers that join two chains of waypoints or carry an origin up a
 * stack, set their connection variables at level start. A test attaches linkers through
 * ModifierOn, runs their event handlers and reads connected_child, connected_parent and
 * connected_origin back, together with the log. The fixture runs the handlers over all linkers in
 * passes, while the stack and circle tests call single handlers to control which linker goes
 * first. Pointers are used only while an instance is known to exist; where steps may remove it,
 * its id is kept instead.
 */
#include "tests/game/editor/modifier_test.h"

namespace vornak::game::testing {
namespace {

class LinkerTest : public ModifierTest {
  protected:
    /// Only the linkers' passes of the level start.
    static void RunLinkers() {
        // The passes run in the order Other_10, Other_12, Other_11, and each one finishes for all
        // linkers before the next begins, so a handler can rely on what the previous pass left in
        // the other linkers.
        for (const int32_t event : {0, 2, 1}) {
            // The count is read once per pass and the index runs down to 0, so a linker that goes
            // away during its own handler does not shift the ones still to be visited.
            for (int32_t i = InstanceCount(obj::obj_mod_linker) - 1; i >= 0; --i) {
                CInstance* linker = Instance_Find(nullptr, nullptr, obj::obj_mod_linker, i);
                if (event == 0) obj_mod_linker_Other_10(linker, linker);
                if (event == 2) obj_mod_linker_Other_12(linker, linker);
                if (event == 1) obj_mod_linker_Other_11(linker, linker);
            }
        }
    }
};

TEST_F(LinkerTest, ANewLinkerStandsOnNothingAtTheOrigin) {
    const int32_t linker = CallBuiltin("instance_create_depth", 40, 50, 0, obj::obj_mod_linker).int32();
    // The linker is created bare at (40, 50), without ModifierOn, so the zeros are its own
    // defaults and not its position. The kind is checked too, because the value must be a number
    // and not merely read as 0.
    for (const int32_t slot : {var::child_x, var::child_y}) {
        const Value position = GetVariable(linker, slot);
        EXPECT_EQ(position.kind(), KIND_NUMBER);
        EXPECT_EQ(position.real(), 0);
    }
    for (const int32_t slot : {var::connected_child, var::connected_parent, var::connected_origin})
        EXPECT_EQ(GetVariable(linker, slot).real(), kNoone);
}

TEST_F(LinkerTest, TwoSingleLinkersOnTwoWaypointsJoinTheirChains) {
    CInstance* enemy = EnemyAt(300, 300);
    CInstance* first = ModifierOn(obj::obj_mod_path, enemy, 500, 300);
    CInstance* other = NonEnemyAt(900, 300);
    CInstance* second = ModifierOn(obj::obj_mod_path, other, 900, 500);
    // Both linkers lie on their waypoint's own spot, a at (500, 300) and b at (900, 500).
    CInstance* a = ModifierOn(obj::obj_mod_linker, first);
    CInstance* b = ModifierOn(obj::obj_mod_linker, second);
    RunLinkers();
    // Which of the two does the joining is left open. If b names a as its parent, a is the joiner,
    // and the waypoint first must then lead to second; otherwise all the roles swap.
    const bool aJoined = GetVariable(b, var::connected_parent).real() == a->id;
    const CInstance* joiner = aJoined ? a : b;
    const CInstance* joined = aJoined ? b : a;
    const CInstance* from = aJoined ? first : second;
    const CInstance* to = aJoined ? second : first;
    EXPECT_EQ(GetVariable(joined, var::connected_parent).real(), joiner->id);
    EXPECT_EQ(GetVariable(from, var::connected_child).real(), to->id);
    EXPECT_EQ(GetVariable(to, var::connected_parent).real(), from->id);
    EXPECT_EQ(GetVariable(joiner, var::x).real(), GetVariable(joiner, var::xstart).real());
    EXPECT_FALSE(Logged("[EditMode] Linker connection failed"));
}

TEST_F(LinkerTest, ALoneLinkerFailsToConnectAndStaysInError) {
    CInstance* prop = NonEnemyAt(300, 300);
    // Only the id is kept, as the pointer could not be used if a step removed the linker.
    const int32_t linker = ModifierOn(obj::obj_mod_linker, prop)->id;
    RunLinkers();
    EXPECT_TRUE(Logged("[EditMode] Linker connection failed"));
    Step(2);
    EXPECT_TRUE(Exists(linker));
    EXPECT_EQ(InstanceCount(obj::obj_editor_in_error), 1);
}

TEST_F(LinkerTest, ALinkerWhoseInstanceIsMissingHasNoOrigin) {
    CInstance* prop = NonEnemyAt(300, 300);
    CInstance* linker = ModifierOn(obj::obj_mod_linker, prop);
    // ModifierOn stored the prop's x of 300; with 2000 the stored spot no longer matches the prop,
    // although the prop itself still exists.
    SetVariable(linker, var::child_x, 2000);
    RunLinkers();
    EXPECT_TRUE(Logged("Noone child?"));
    EXPECT_TRUE(Logged("Trying to find the missing link..."));
    EXPECT_TRUE(Logged("[EditMode] Origin of the connection is invalid"));
    const int32_t linkerId = linker->id;
    Step(2);
    EXPECT_TRUE(Exists(linkerId));
}

TEST_F(LinkerTest, EveryLinkerOfAStackCarriesTheOrigin) {
    for (const int32_t height : {2, 3}) {
        // Each height gets its own row, y 700 for two linkers and y 900 for three, with the
        // linkers at x 400, 500 and so on.
        CInstance* prop = NonEnemyAt(300, 300 + 200 * height);
        CInstance* below = prop;
        std::vector<CInstance*> stack;
        for (int32_t i = 0; i < height; ++i) {
            // a linker's mask would meet one of its own kind standing closer than 64 pixels
            below = ModifierOn(obj::obj_mod_linker, below, 300 + 100 * (i + 1), 300 + 200 * height);
            stack.push_back(below);
        }
        for (int32_t i = 0; i < height; ++i)
            obj_mod_linker_Other_10(stack[i], stack[i]);
        // Only the bottom linker gets this event, so the others can have the origin only by its
        // being handed up the stack. Other_10 has to have run on all of them first.
        obj_mod_linker_Other_12(stack[0], stack[0]);
        for (const CInstance* linker : stack)
            EXPECT_EQ(GetVariable(linker, var::connected_origin).real(), prop->id) << "stack of " << height;
        for (CInstance* linker : stack)
            Instance_DestroyWithEvents(linker);
    }
}

TEST_F(LinkerTest, ACircleOfLinkersEndsTheHandOn) {
    CInstance* prop = NonEnemyAt(300, 300);
    CInstance* bottom = ModifierOn(obj::obj_mod_linker, prop);
    CInstance* top = ModifierOn(obj::obj_mod_linker, bottom, 400, 300);
    obj_mod_linker_Other_10(bottom, bottom);
    obj_mod_linker_Other_10(top, top);
    // The top linker is attached to the bottom one and now also names it as its parent, so
    // following the parents from the bottom leads back to the start. The hand-on must stop there
    // and still leave the prop's id in the top linker.
    SetVariable(top, var::connected_parent, bottom->id);
    obj_mod_linker_Other_12(bottom, bottom);
    EXPECT_TRUE(Logged("Oh shit man, that was close.."));
    EXPECT_EQ(GetVariable(top, var::connected_origin).real(), prop->id);
}

} // namespace
} // namespace vornak::game::testing
