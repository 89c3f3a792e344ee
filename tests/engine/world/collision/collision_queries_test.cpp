/*
 * Checks the collision queries, which find instances by point, line, rectangle, ellipse or by
 * placing an instance somewhere. A query on an object or on all instances goes through a spatial
 * index, while one on an instance id tests it directly. The index is filled when an object is
 * first named, and later moves and shape changes must reach it. A large random test compares the
 * queries with a plain loop over the instances; the smaller ones pin single rules with boxes
 * worked out by hand.
 */
#include "engine/world/collision/collision_queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/world/collision/instance_collision.h"
#include "tests/engine/world/collision_fixture.h"

namespace vornak {
namespace {

constexpr std::int32_t kPlain = 1;
constexpr std::int32_t kRotated = 2;
constexpr std::int32_t kPrecise = 3;
// The object numbers must stay 0 to 3 without a gap, because BuildScene draws them as random() %
// 4.
constexpr std::int32_t kParent = 0;
constexpr std::int32_t kChild = 1;
constexpr std::int32_t kOther = 2;
constexpr std::int32_t kSolidWall = 3;

/// Random scenes of plain, rotated-rectangle and precise sprites, turned and scaled, over a
/// parent object, its child, an unrelated object and a solid one.
class CollisionQueryTest : public test::CollisionFixture {
  protected:
    CollisionQueryTest() {
        m_sprites.Add(kPlain, 16, 16);
        SpriteShape& plain = m_sprites.sprites[kPlain];
        // With the origin in the middle, an unscaled plain instance at x covers x - 8 to x + 7.
        // The hand-computed cases below rest on this.
        plain.originX = plain.originY = 8;
        m_sprites.Add(kRotated, 10, 20, kCollisionKindRotatedRectangle).originX = 5;
        m_sprites.Add(kPrecise, 12, 12, kCollisionKindPrecise);
        // The fake's pixel test gives this fixed answer, so by default a precise sprite hits
        // wherever the pixel test is reached.
        m_sprites.maskAnswer = true;
        AddObject(kParent);
        AddObject(kChild, 0, kParent);
        AddObject(kOther);
        AddObject(kSolidWall, kObjectSolid);
    }

    // Places an instance at random and gives it a random turn and scale; -1 mirrors it. The
    // divisors 6 and 5 below must match the array lengths. The standard leaves the distribution's
    // exact values to the library, so a check on fixed coordinates would not be portable.
    void Scatter(std::mt19937& random, CInstance* instance) {
        std::uniform_real_distribution<float> position(-100, 400);
        const float angles[] = {0, 0, 30, 45, 90, 200};
        const float scales[] = {1, 1, 2, -1, 0.5f};
        instance->SetPosition(position(random), position(random));
        instance->SetImageAngle(angles[random() % 6]);
        instance->SetImageXScale(scales[random() % 5]);
        instance->SetImageYScale(scales[random() % 5]);
    }

    void BuildScene(std::mt19937& random, int count) {
        const std::int32_t sprites[] = {kPlain, kRotated, kPrecise};
        for (int i = 0; i < count; ++i) {
            CInstance* instance = Spawn(static_cast<std::int32_t>(random() % 4), 0, 0, sprites[random() % 3]);
            Scatter(random, instance);
        }
    }

    /// Every instance the target names that `test` accepts, in id order.
    template <typename Test> std::vector<CInstance*> Oracle(std::int32_t target, Test test) {
        std::vector<CInstance*> hits;
        for (CInstance* instance : m_all) {
            // A target is all instances, one instance id, or an object number; numbers from
            // kFirstInstanceId up are ids. Flags are not looked at, so a scene with deactivated or
            // destroyed instances would need that added to the test.
            const bool named =
                target == kTargetAll ||
                (target >= kFirstInstanceId ? instance->id == target : Instance_IsOfObject(instance, target));
            if (named && test(instance)) hits.push_back(instance);
        }
        return hits;
    }

    // Queries report hits in an order of their own, so they are sorted before being compared with
    // the oracle's list.
    static std::vector<CInstance*> ById(std::vector<CInstance*> hits) {
        std::sort(hits.begin(), hits.end(), [](CInstance* a, CInstance* b) { return a->id < b->id; });
        return hits;
    }

    /// An instance of no object with self's shape at (x, y): it stays out of the index.
    std::unique_ptr<CInstance> ProbeLike(const CInstance& self, float x, float y) {
        // The mask index is not copied, so the probe matches self only while self collides by its
        // own sprite. The box is computed at once because the oracle tests against it.
        auto probe = std::make_unique<CInstance>(x, y, 1, -1, false);
        probe->SetSpriteIndex(self.GetSpriteIndex());
        probe->SetImageAngle(self.GetImageAngle());
        probe->SetImageXScale(self.GetImageXScale());
        probe->SetImageYScale(self.GetImageYScale());
        CInstance_ComputeBoundingBox(probe.get(), false);
        return probe;
    }
};

TEST_F(CollisionQueryTest, IndexQueriesAgreeWithBruteForceWhileInstancesMove) {
    std::mt19937 random(1234);
    BuildScene(random, 250);
    std::uniform_real_distribution<float> coordinate(-250, 650);
    std::size_t totalHits = 0;
    for (int round = 0; round < 60; ++round) {
        // Fifteen of the 250 instances move before each round, so an index that misses a move soon
        // disagrees with the oracle.
        for (int moved = 0; moved < 15; ++moved)
            Scatter(random, m_all[random() % m_all.size()]);
        const std::int32_t targets[] = {kTargetAll, kParent,    kChild,
                                        kOther,     kSolidWall, m_all[random() % m_all.size()]->id};
        // Sixty rounds give each of the six targets ten turns. As 6 is even, a target keeps its
        // parity: those at even places are queried with precise, the others without.
        const std::int32_t target = targets[round % 6];
        const bool precise = round % 2 == 0;
        const float x1 = coordinate(random), y1 = coordinate(random);
        // The second corner lies between about 83 before and 217 after the first, so reversed
        // corners occur too.
        const float x2 = x1 + coordinate(random) / 3, y2 = y1 + coordinate(random) / 3;

        CollisionHits hits;
        // With a list to fill, the query returns null and reports its hits only through the list.
        EXPECT_EQ(Collision_Rectangle(nullptr, x1, y1, x2, y2, target, precise, false, &hits), nullptr);
        totalHits += hits.size();
        EXPECT_EQ(ById(hits), Oracle(target,
                                     [&](CInstance* c) {
                                         return CInstance_CollisionRectangle(c, x1, y1, x2, y2, precise);
                                     }))
            << "rectangle, round " << round;

        hits.clear();
        Collision_Line(nullptr, x1, y1, x2, y2, target, precise, false, &hits);
        EXPECT_EQ(
            ById(hits),
            Oracle(target, [&](CInstance* c) { return CInstance_CollisionLine(c, x1, y1, x2, y2, precise); }))
            << "line, round " << round;

        hits.clear();
        // Both ends share x1, so a slope computed as dy / dx would divide by zero.
        Collision_Line(nullptr, x1, y1, x1, y2, target, precise, false, &hits);
        EXPECT_EQ(
            ById(hits),
            Oracle(target, [&](CInstance* c) { return CInstance_CollisionLine(c, x1, y1, x1, y2, precise); }))
            << "vertical line, round " << round;

        CInstance* self = m_all[random() % m_all.size()];
        // Elsewhere, then where self stands just turned and stretched, its box out of date there.
        for (const bool own : {false, true}) {
            if (own) {
                self->SetImageAngle(self->GetImageAngle() + 90);
                self->SetImageXScale(self->GetImageXScale() * 3);
            }
            const float px = own ? self->GetX() : x1, py = own ? self->GetY() : y1;
            // A query elsewhere has to try self at (px, py), so its position and box are compared
            // with this copy afterwards.
            const auto before = std::make_tuple(self->GetX(), self->GetY(), self->GetBoundingBox());
            hits.clear();
            Instance_Place(self, px, py, target, &hits);
            // Where self stands the query may bring the box up to date for good.
            if (own) {
                EXPECT_EQ(std::make_pair(self->GetX(), self->GetY()), std::make_pair(px, py));
            } else {
                EXPECT_EQ(std::make_tuple(self->GetX(), self->GetY(), self->GetBoundingBox()), before);
            }
            // Built after self was turned and stretched, so it has the shape the query should have
            // used.
            const auto probe = ProbeLike(*self, px, py);
            EXPECT_EQ(ById(hits), Oracle(target,
                                         [&](CInstance* c) {
                                             // Self is left out because an instance does not
                                             // collide with itself, while the probe standing in
                                             // for it overlaps self when own is true.
                                             return c != self &&
                                                    CInstance_CollidesWith(c, probe.get(), true, true);
                                         }))
                << (own ? "place where self stands" : "place elsewhere") << ", round " << round;
        }
        // A new probe is needed here, since the loop changed self's angle and scale.
        const auto probe = ProbeLike(*self, x1, y1);

        // place_free looks only at solid instances, whatever their object, so the flag is tested
        // on all of them.
        const bool anySolid = !Oracle(kTargetAll, [&](CInstance* c) {
                                   return c != self && (c->instanceFlags & kInstanceSolid) != 0 &&
                                          CInstance_CollidesWith(c, probe.get(), true, true);
                               }).empty();
        EXPECT_EQ(Place_FreeWorker(self, x1, y1), !anySolid) << "place_free, round " << round;
    }
    // Without enough hits the comparisons above could pass on empty lists alone.
    EXPECT_GT(totalHits, 50u) << "the scenes must overlap the query rectangles";
}

TEST_F(CollisionQueryTest, DirectQueriesVisitTheTargetsListsAndHonourNotme) {
    CInstance* a = Spawn(kParent, 10, 10, kPlain);
    CInstance* b = Spawn(kChild, 12, 12, kPlain);
    Spawn(kOther, 11, 11, kPlain);
    CollisionHits hits;
    // Naming the parent also finds the child's instance. The third instance covers the point as
    // well but belongs to an unrelated object.
    Collision_Point(a, 10, 10, kParent, false, false, &hits);
    EXPECT_EQ(ById(hits), (std::vector<CInstance*>{a, b}));
    // With notme set, self is skipped and b is the only hit left. Without a list, the hit is the
    // return value.
    EXPECT_EQ(Collision_Point(a, 10, 10, kParent, false, true, nullptr), b);
    // Self is the target and is excluded too, so nothing remains.
    EXPECT_EQ(Collision_Point(a, 10, 10, a->id, false, true, nullptr), nullptr);
    EXPECT_EQ(Collision_Ellipse(a, 0, 0, 30, 30, b->id, false, false, nullptr), b);
    EXPECT_EQ(Instance_Position(10, 10, kChild, nullptr), b);
    EXPECT_TRUE(Position_Meeting(10, 10, kOther));
    EXPECT_FALSE(Position_Meeting(100, 100, kTargetAll));
    b->instanceFlags |= kInstanceDeactivated;
    EXPECT_EQ(Collision_Point(a, 10, 10, kChild, false, false, nullptr), nullptr);
}

TEST_F(CollisionQueryTest, PlaceFreeIgnoresNonSolidAndPlaceEmptyDoesNot) {
    CInstance* self = Spawn(kOther, 0, 0, kPlain);
    Spawn(kParent, 100, 100, kPlain);
    EXPECT_TRUE(Place_FreeWorker(self, 100, 100));
    EXPECT_FALSE(Place_Empty(self, 100, 100, kTargetAll));
    EXPECT_TRUE(Place_Empty(self, 300, 300, kTargetAll));
    Spawn(kSolidWall, 200, 200, kPlain);
    // At 195 self covers 187..202 and meets the wall's 192..207. The other instance ends at 107,
    // so asking for kParent there finds nothing.
    EXPECT_FALSE(Place_FreeWorker(self, 195, 195));
    EXPECT_TRUE(Place_Meeting(self, kSolidWall, 195, 195));
    EXPECT_FALSE(Place_Meeting(self, kParent, 195, 195));
}

TEST_F(CollisionQueryTest, PlaceAtItsOwnPlaceSeesTheBoxOfItsScaleNow) {
    // Self's object is named by no query, so self stays out of the index and its box is brought
    // up to date by the query alone.
    CInstance* self = Spawn(kOther, 0, 0, kPlain);
    Spawn(kSolidWall, 30, 0, kPlain);
    EXPECT_FALSE(Place_Meeting(self, kSolidWall, 0, 0));
    // The scales alternate between reaching the wall and not, so a box left over from the scale
    // before would give the wrong answer each time. Scale 4 reaches 32, past the wall's left side
    // at 22; scale 1 reaches 8.
    for (const float scale : {4.0f, 1.0f, -4.0f, 0.5f}) {
        self->SetImageXScale(scale);
        // The wall's box starts 22 to the right; self's reaches 8 times its scale either side.
        const bool reaches = std::abs(scale) > 2;
        EXPECT_EQ(Place_Meeting(self, kSolidWall, 0, 0), reaches) << scale;
        // One pixel to the side takes the path for a place elsewhere, and the move is too small to
        // change the answer.
        EXPECT_EQ(Place_Meeting(self, kSolidWall, 1, 0), reaches) << scale;
    }
}

TEST_F(CollisionQueryTest, AProbeElsewhereLeavesSelfInTheListsItWasInAndNoOther) {
    // Naming both objects brings self into the index, where a move joins the changed list.
    CInstance* self = Spawn(kParent, 0, 0, kPlain);
    Spawn(kOther, 100, 100, kPlain);
    EXPECT_FALSE(Place_Meeting(self, kParent, 0, 0));
    EXPECT_FALSE(Place_Meeting(self, kOther, 0, 0));
    ASSERT_NE(self->instanceFlags & kInstanceInCollisionTree, 0u);
    // Only what the probe changes matters, so the state before it is kept rather than a fixed
    // value expected.
    const bool inCollisionList = self->collisionLink.linked;
    // Moved or not, the query's flush empties the changed list before the probe moves self.
    for (const bool movedBefore : {false, true}) {
        // SetPosition puts self on the changed list, which gives the query something to flush.
        if (movedBefore) self->SetPosition(3, 4);
        EXPECT_TRUE(Place_Meeting(self, kOther, 100, 100)) << movedBefore;
        // The probe moves self to 100 and back. If those moves were recorded like ordinary ones,
        // self would be on the changed list again.
        EXPECT_FALSE(self->changedLink.linked) << movedBefore;
        EXPECT_EQ(self->collisionLink.linked, inCollisionList) << movedBefore;
        EXPECT_EQ(self->GetX(), movedBefore ? 3 : 0);
    }
}

TEST_F(CollisionQueryTest, PlaceSeesTheBoxOfASpriteWhoseShapeChanged) {
    constexpr std::int32_t kSelfSprite = 4;
    constexpr std::int32_t kWallSprite = 5;
    // The box is relative to the sprite's corner, so the origin is subtracted: self's 0..40
    // becomes -8..32 with origin 8. byId chooses between the direct test and the index.
    struct Case {
        std::int32_t changed;
        BoundingBox box;
        bool byId;
    } cases[] = {
        // The wall's box grows left from 30 to 5, over self's -8..7.
        {kWallSprite, {-25, 0, 9, 9}, false},
        {kWallSprite, {-25, 0, 9, 9}, true},
        // Self's box grows right from 7 to 32, over the wall's 30.
        {kSelfSprite, {0, 0, 40, 15}, false},
        {kSelfSprite, {0, 0, 40, 15}, true},
    };
    float y = 0;
    for (const Case& c : cases) {
        // Each case far below the last, whose instances stay in the room.
        y += 1000;
        // Adding the sprites again for each case starts from the original shapes, undoing the
        // change made by the case before.
        m_sprites.Add(kSelfSprite, 16, 16).originX = 8;
        m_sprites.Add(kWallSprite, 10, 10);
        CInstance* self = Spawn(kOther, 0, y, kSelfSprite);
        CInstance* wall = Spawn(kSolidWall, 30, y, kWallSprite);
        const std::int32_t target = c.byId ? wall->id : kSolidWall;
        EXPECT_FALSE(CInstance_CollidesWith(self, wall, false, true)) << "both boxes now computed";
        // Asked before the change as well, so that the query has already seen the old boxes when
        // the sprite's shape changes.
        EXPECT_FALSE(Place_Meeting(self, target, 0, y));
        // Only the sprite changes. Neither instance is moved or altered, so the stale box must be
        // noticed from the sprite's side.
        m_sprites.Change(c.changed).box = c.box;
        const char* how = c.byId ? " by id" : " by object";
        EXPECT_TRUE(Place_Meeting(self, target, 0, y)) << c.changed << how;
        EXPECT_TRUE(Place_Meeting(self, target, 1, y)) << c.changed << how;
        EXPECT_TRUE(CInstance_CollidesWith(self, wall, false, true)) << c.changed << how;
    }
}

TEST_F(CollisionQueryTest, NamingAnObjectBringsItAndItsDescendantsIntoTheIndex) {
    CInstance* parent = Spawn(kParent, 0, 0, kPlain);
    CInstance* child = Spawn(kChild, 50, 0, kPlain);
    CInstance* other = Spawn(kOther, 100, 0, kPlain);
    CObject* object = nullptr;
    // No object 7 was added, so there is nothing to search.
    EXPECT_EQ(Collision_PrepareTarget(7, &object), CollisionSearch::Nothing);
    EXPECT_EQ(Collision_PrepareTarget(child->id, &object), CollisionSearch::Direct);
    EXPECT_EQ(Collision_PrepareTarget(kParent, &object), CollisionSearch::Index);
    EXPECT_EQ(object, m_room.Object_GetByIndex(kParent));
    EXPECT_NE(parent->instanceFlags & kInstanceInCollisionTree, 0u);
    EXPECT_NE(child->instanceFlags & kInstanceInCollisionTree, 0u);
    EXPECT_EQ(other->instanceFlags & kInstanceInCollisionTree, 0u);
    // Naming the parent marks the child's object too; otherwise the child's instances would be
    // missing from a search for the parent.
    EXPECT_NE(m_room.Object_GetByIndex(kChild)->flags & kObjectNamedByQuery, 0u);
    // A moved instance of a named object is found where it went.
    child->SetPosition(400, 400);
    EXPECT_EQ(Collision_Rectangle(nullptr, 390, 390, 410, 410, kParent, false, false, nullptr), child);
    // The child's old box was 42..57, inside this rectangle, so an entry left at the old place
    // would show up here.
    EXPECT_EQ(Collision_Rectangle(nullptr, 40, -10, 60, 10, kParent, false, false, nullptr), nullptr);
    EXPECT_EQ(Collision_PrepareTarget(kTargetAll, &object), CollisionSearch::Index);
    EXPECT_NE(other->instanceFlags & kInstanceInCollisionTree, 0u);
    EXPECT_TRUE(Collision_AllInstances());
}

TEST_F(CollisionQueryTest, RectanglesAtNegativeFractionsFindBoxesTheTestAccepts) {
    CInstance* instance = Spawn(kParent, -12, -12, kPlain); // box -20 .. -5
    CollisionHits hits;
    // Rounded down, -4.5 is -5, the last column of the box. Cutting off the fraction would give
    // -4, just outside it.
    Collision_Rectangle(nullptr, -4.5f, -4.5f, 10, 10, kParent, false, false, &hits);
    EXPECT_EQ(hits, std::vector<CInstance*>{instance});
}

TEST_F(CollisionQueryTest, CollidesWithNeedsSpritesAndAskesThePixelTestOnlyWhenPrecise) {
    CInstance* a = Spawn(kParent, 0, 0, kPrecise);
    CInstance* b = Spawn(kOther, 5, 5, kPlain);
    m_sprites.maskAnswer = false;
    // The boxes overlap, which is enough without precise. The next line asks for precise and gets
    // the pixel test's refusal.
    EXPECT_TRUE(CInstance_CollidesWith(a, b, false, true));
    EXPECT_FALSE(CInstance_CollidesWith(a, b, true, true));
    EXPECT_FALSE(CInstance_CollidesWith(a, a, false, true));
    // There is no sprite 99, so b has no shape to collide with. The mask -1 below returns it to
    // its own sprite.
    b->SetMaskIndex(99);
    EXPECT_FALSE(CInstance_CollidesWith(a, b, false, true));
    b->SetMaskIndex(-1);
    b->instanceFlags |= kInstanceMarkedForDestroy;
    EXPECT_FALSE(CInstance_CollidesWith(a, b, false, true));
}

} // namespace
} // namespace vornak
