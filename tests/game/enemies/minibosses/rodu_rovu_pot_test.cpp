/*
 * Launches an acid pot by writing its flight variables, runs its Step event, and inspects the ring
 * of drops that it spills on landing and the draw requests that it queues. The pot flies and
 * animates only while in view, so the tests steer it through the camera as well. A vertical speed
 * of 0 means that it rests.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/world/instances/instance_id_map.h"
#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

/// An acid pot made by its own Create event at (300, 200), in view of a camera at (0, 0), and
/// stepped by its own Step event.
class RoduRovuPotTest : public EnemyTest {
  protected:
    // A drop's heading in degrees and the object stored in it as the enemy it carries.
    struct Drop {
        double direction, enemy;
    };

    void SetUp() override {
        EnemyTest::SetUp();
        View(0, 0);
        m_pot = CallBuiltin("instance_create_layer", 300, 200, "Asset_instances", obj::obj_enemy_yagamoer_pot)
                    .int32();
    }
    static void View(double x, double y) {
        CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), x, y);
    }
    void StepPot(int count = 1) const {
        // The pointer is looked up once for the whole run, which holds as long as the pot's own
        // step does not destroy it.
        CInstance* pot = Instance_FindById(m_pot);
        for (int i = 0; i < count; ++i)
            obj_enemy_yagamoer_pot_Step_0(pot, pot);
    }
    void Launch(double z) const {
        // Any speed other than 0 puts the pot in flight. The height is also used as the speed of
        // the spilled drops, so a launch from 0 needs that value set separately.
        SetVariable(m_pot, var::pot_z, z);
        SetVariable(m_pot, var::pot_zspeed, -1);
        SetVariable(m_pot, var::pot_blood_speed, z);
    }
    static std::vector<Drop> Drops() {
        std::vector<Drop> drops;
        const int32_t count = InstanceCount(obj::obj_blood_drop_particle);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t id = CallBuiltin("instance_find", obj::obj_blood_drop_particle, i).int32();
            const double h = GetVariable(id, var::h_speed).real(), v = GetVariable(id, var::v_speed).real();
            // The drops store only their two speed components, so the heading is worked out from
            // these. The list follows the order in which the instances are found, and the ring
            // test relies on that order.
            drops.push_back({CallBuiltin("point_direction", 0, 0, h, v).real(),
                             GetVariable(id, var::enemy_object).real()});
        }
        return drops;
    }
    static void MeatBoys(int count) {
        // Placed away from the pot; they are there to count towards its limit.
        for (int i = 0; i < count; ++i)
            Instance_CreateDepth(obj::obj_enemy_yagamoer_meatboy, 900, 900, 0);
    }

    int32_t m_pot = 0;
};

TEST_F(RoduRovuPotTest, ALandingSpillsSixteenDropsEveryFifthCarryingAMeatBoy) {
    const struct {
        int existing;
        std::vector<double> carrying;
    } cases[] = {{0, {90, 202.5, 315}}, {9, {90, 202.5, 315}}, {10, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.existing);
        CallBuiltin("instance_destroy", obj::obj_blood_drop_particle);
        CallBuiltin("instance_destroy", obj::obj_enemy_yagamoer_meatboy);
        Step(); // the destroyed go
        View(0, 0);
        MeatBoys(c.existing);
        Launch(0);
        // A launch from height 0 leaves the drop speed at 0, and drops without speed would have no
        // heading to read.
        SetVariable(m_pot, var::pot_blood_speed, 5);
        StepPot();
        const std::vector<Drop> drops = Drops();
        ASSERT_EQ(drops.size(), 16u);
        std::vector<double> carrying;
        for (size_t i = 0; i < drops.size(); ++i) {
            // The drop keeps its heading as single-precision speeds.
            EXPECT_NEAR(drops[i].direction, 22.5 * static_cast<double>(i), 1e-3);
            if (drops[i].enemy == obj::obj_enemy_yagamoer_meatboy)
                carrying.push_back(std::round(drops[i].direction * 2) / 2);
        }
        EXPECT_EQ(carrying, c.carrying);
        EXPECT_EQ(GetVariable(m_pot, var::pot_z).real(), 0);
        EXPECT_EQ(GetVariable(m_pot, var::pot_zspeed).real(), 0);
    }
}

TEST_F(RoduRovuPotTest, ItQueuesItsBackLayerItselfAndItsFrontLayerAroundItsDepth) {
    const Value queue = GetVariable(obj::obj_draw_handler, var::draw_queue);
    // Emptied first, so that the size and the order checked below come from this one step.
    CallBuiltin("ds_priority_clear", queue);
    Launch(6);
    StepPot();
    ASSERT_EQ(CallBuiltin("ds_priority_size", queue).real(), 3);
    const double depth = GetVariable(m_pot, var::my_depth).real();
    // The depth is the pot's y plus a small share of its x: 200 + 1.4648.
    EXPECT_DOUBLE_EQ(depth, 200 + 300 / 204.8);
    // The pot is drawn at the height it had before this step's flight.
    const struct {
        double key, sprite, y;
    } expected[] = {{depth - 1, 1458, 200}, {depth, 1456, 200 - 6}, {depth + 1, 1457, 200}};
    // The lowest key is taken and deleted on each pass, so the requests come out by rising depth.
    // Only the middle one is lifted by the pot's height of 6; the other two stay at the ground.
    for (const auto& e : expected) {
        SCOPED_TRACE(e.sprite);
        const Value request = CallBuiltin("ds_priority_find_min", queue);
        EXPECT_DOUBLE_EQ(CallBuiltin("ds_priority_find_priority", queue, request).real(), e.key);
        EXPECT_EQ(request.at(1).real(), e.sprite);
        EXPECT_NEAR(request.at(4).real(), e.y, 1e-9);
        CallBuiltin("ds_priority_delete_min", queue);
    }
}

TEST_F(RoduRovuPotTest, ALaunchedPotRisesFallsAndLandsOnce) {
    Launch(7);
    int steps = 0;
    double highest = 0;
    // The landing sets the speed to 0, which ends the loop; the cap stops a pot that never lands.
    while (GetVariable(m_pot, var::pot_zspeed).real() != 0 && steps < 1000) {
        StepPot();
        highest = std::max(highest, GetVariable(m_pot, var::pot_z).real());
        ++steps;
    }
    EXPECT_GT(highest, 7) << "it rises first";
    EXPECT_EQ(Drops().size(), 16u) << "one ring";
    StepPot(20);
    EXPECT_EQ(Drops().size(), 16u) << "resting, it spills no more";
}

TEST_F(RoduRovuPotTest, OutOfViewItWaitsMidFlightAndLandsWhenSeenAgain) {
    Launch(7);
    StepPot(3);
    // Taken in mid-flight, three steps after the launch, as the values that must not change while
    // the pot is out of view.
    const double z = GetVariable(m_pot, var::pot_z).real(),
                 frame = GetVariable(m_pot, var::image_index).real();
    View(5000, 5000);
    StepPot(200);
    EXPECT_EQ(GetVariable(m_pot, var::pot_z).real(), z);
    EXPECT_EQ(GetVariable(m_pot, var::image_index).real(), frame) << "nor animates";
    EXPECT_EQ(Drops().size(), 0u);
    View(0, 0);
    StepPot(200);
    EXPECT_EQ(Drops().size(), 16u);
}

TEST_F(RoduRovuPotTest, ItIsNoEnemyOfTheHandlerAndTheParentsEndStepAndCleanUpRunOnIt) {
    Launch(5);
    // Full game steps, so that the handler and the parent's events run on the pot as well.
    for (int i = 0; i < 600; ++i)
        Step();
    const Value active = GetVariable(obj::obj_enemy_deactivation_handler, var::enemy_list_active);
    EXPECT_EQ(CallBuiltin("ds_list_find_index", active, m_pot).real(), -1) << "never registered";
    CallBuiltin("room_goto", room::rm_empty);
    // `room_goto` only requests the change; the room is left during this step, and the pot's
    // clean-up runs with it.
    StepWithRoomChanges();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_yagamoer_pot), 0) << "gone with its room, without an error";
}

} // namespace
} // namespace vornak::game::testing
