/*
 * Script built-ins that ask which instances touch a point, box, ellipse or line, or what lies at a
 * position. The collision_* functions turn their arguments into a Shape and pass it with a query
 * function to Collide, while the instance_* ones go through PlaceOrPosition. Both answer either
 * with the id of the first hit or, in list form, by gathering hits in one reused buffer that
 * ListResult sorts and appends to a ds_list. The remaining built-ins read their arguments, handle
 * a missing self where it matters and call the world queries directly.
 */
#include "engine/world/collision/collision_builtins.h"

#include <algorithm>
#include <cmath>

#include "engine/core/builtins/builtin.h"
#include "engine/ds/ds_builtin_support.h"
#include "engine/ds/ds_tables.h"
#include "engine/world/collision/collision_queries.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/instances/instance_queries.h"
#include "engine/world/instances/instance_targets.h"

namespace vornak {
namespace {

// An absolute distance in room units; it does not scale with the snap size.
constexpr double kSnapTolerance = 0.001;

void SetId(RValue& result, const CInstance* instance) {
    result = RValue_MakeReal(instance != nullptr ? instance->id : kTargetNoone);
}

void SetTruth(RValue& result, bool truth) {
    result = RValue_MakeReal(truth ? 1 : 0);
}

/// The id that -1 and -2 stand for in place_meeting and position_meeting; noone without one.
std::int32_t IdOfTarget(CInstance* self, CInstance* other, std::int32_t target) {
    if (target != kTargetSelf && target != kTargetOther) return target;
    const CInstance* instance = target == kTargetSelf ? self : other;
    return instance != nullptr ? instance->id : kTargetNoone;
}

/// A query's shape: its x, y arguments (and more), and the reference point of its ordered
/// list form.
struct Shape {
    // Holds x and y for a point, or two corners or end points for the other shapes.
    float a[4];
    double refX, refY;
};

/// Runs a query into the reused hit list (null without one) and answers the first hit.
using Query = CInstance* (*)(CInstance* self, const Shape& shape, std::int32_t target, bool precise,
                             bool notme, CollisionHits* hits);

/// The ds_list argument of a `_list` form; a missing list is reported first, before any query
/// runs, and the built-in then sets no result.
CDS_List* ResultList(BuiltinArgs args, std::int32_t listArg) {
    // Callers must stop on null without touching the result.
    CDS_List* list = DS_ListTable().Get(args.Int32(listArg));
    if (list == nullptr) Ds_ReportBadIndex();
    return list;
}

/// The `_list` forms: the hits, nearest to the reference point first when ordered, are
/// appended to the list (not cleared first); the result is their number.
void ListResult(RValue& result, CDS_List& list, bool ordered, const Shape& shape, CollisionHits& hits) {
    if (ordered) {
        // Squared distances sort the same as real ones and save the root: dx 3 and dy 4 give 25.
        // The distance runs to the instance's own x and y, not to the nearest edge of its shape.
        auto squared = [&](const CInstance* i) {
            const double dx = i->GetX() - shape.refX;
            const double dy = i->GetY() - shape.refY;
            return dx * dx + dy * dy;
        };
        // The sort is stable, so instances at equal distance keep the order in which the query
        // found them.
        std::stable_sort(hits.begin(), hits.end(),
                         [&](const CInstance* a, const CInstance* b) { return squared(a) < squared(b); });
    }
    for (const CInstance* instance : hits) {
        const RValue id = RValue_MakeReal(instance->id);
        list.Add(&id);
    }
    // Counts the hits of this query only, not entries the list held before.
    result = RValue_MakeReal(static_cast<double>(hits.size()));
}

// One buffer serves all list forms and keeps its capacity between calls. Each call clears it, so a
// result must be used up before the next request.
CollisionHits& ReusedHits() {
    static CollisionHits hits;
    hits.clear();
    return hits;
}

/// The collision_* built-ins: `shapeArgs` shape arguments, then object, precise, notme and,
/// for the list form, list and ordered.
void Collide(RValue& result, CInstance* self, BuiltinArgs args, std::int32_t shapeArgs, bool listForm,
             Query query, Shape shape) {
    // Positions follow from the number of shape arguments. For a rectangle with 4, the object is
    // argument 4, precise 5, notme 6, list 7 and ordered 8.
    const std::int32_t target = args.Int32(shapeArgs);
    const bool precise = args.Bool(shapeArgs + 1);
    const bool notme = args.Bool(shapeArgs + 2);
    if (!listForm) {
        SetId(result, query(self, shape, target, precise, notme, nullptr));
        return;
    }
    CDS_List* list = ResultList(args, shapeArgs + 3);
    if (list == nullptr) return;
    CollisionHits& hits = ReusedHits();
    query(self, shape, target, precise, notme, &hits);
    ListResult(result, *list, args.Bool(shapeArgs + 4), shape, hits);
}

Shape PointShape(BuiltinArgs args) {
    const float x = args.Float(0), y = args.Float(1);
    return {{x, y, 0, 0}, x, y};
}
// Ordered lists measure from the centre: corners (10, 20) and (30, 60) give (20, 40). The cast
// makes the sum run in double, so it is not rounded to float first.
Shape BoxShape(BuiltinArgs args) {
    const float x1 = args.Float(0), y1 = args.Float(1), x2 = args.Float(2), y2 = args.Float(3);
    return {{x1, y1, x2, y2}, (static_cast<double>(x1) + x2) / 2, (static_cast<double>(y1) + y2) / 2};
}
// Ordered lists measure from the first end point, so hits near the start of the line come first.
Shape LineShape(BuiltinArgs args) {
    const float x1 = args.Float(0), y1 = args.Float(1);
    return {{x1, y1, args.Float(2), args.Float(3)}, x1, y1};
}
// Stored as the box around the circle, which QueryEllipse can take: centre (100, 50) with radius
// 10 becomes (90, 40) to (110, 60). The reference point stays the centre.
Shape CircleShape(BuiltinArgs args) {
    const float x = args.Float(0), y = args.Float(1), r = args.Float(2);
    return {{x - r, y - r, x + r, y + r}, x, y};
}

CInstance* QueryPoint(CInstance* self, const Shape& s, std::int32_t target, bool precise, bool notme,
                      CollisionHits* hits) {
    return Collision_Point(self, s.a[0], s.a[1], target, precise, notme, hits);
}
CInstance* QueryRectangle(CInstance* self, const Shape& s, std::int32_t target, bool precise, bool notme,
                          CollisionHits* hits) {
    return Collision_Rectangle(self, s.a[0], s.a[1], s.a[2], s.a[3], target, precise, notme, hits);
}
CInstance* QueryEllipse(CInstance* self, const Shape& s, std::int32_t target, bool precise, bool notme,
                        CollisionHits* hits) {
    return Collision_Ellipse(self, s.a[0], s.a[1], s.a[2], s.a[3], target, precise, notme, hits);
}
CInstance* QueryLine(CInstance* self, const Shape& s, std::int32_t target, bool precise, bool notme,
                     CollisionHits* hits) {
    return Collision_Line(self, s.a[0], s.a[1], s.a[2], s.a[3], target, precise, notme, hits);
}

/// instance_place and instance_position with their list forms: (x, y, object[, list, ordered]).
void PlaceOrPosition(RValue& result, CInstance* self, BuiltinArgs args, bool place, bool listForm) {
    const Shape shape = PointShape(args);
    const std::int32_t target = args.Int32(2);
    CDS_List* list = listForm ? ResultList(args, 3) : nullptr;
    // ResultList has already reported the bad list; the query does not run and the result is left
    // as it was.
    if (listForm && list == nullptr) return;
    CollisionHits* hits = listForm ? &ReusedHits() : nullptr;
    CInstance* first = nullptr;
    if (place) {
        // Without a self there is nothing to place, so no query runs: the plain form answers noone
        // and the list form 0.
        if (self != nullptr) first = Instance_Place(self, shape.a[0], shape.a[1], target, hits);
    } else {
        first = Instance_Position(shape.a[0], shape.a[1], target, hits);
    }
    if (listForm) {
        ListResult(result, *list, args.Bool(4), shape, *hits);
    } else {
        SetId(result, first);
    }
}

// Compares the value with its nearest multiple of snap. For 47.9995 and 16 the multiple is 48 and
// the gap 0.0005, so it counts as snapped; 40 is 8 away from 32 and does not. A snap of zero or
// less accepts any value and avoids the division.
bool Snapped(double value, double snap) {
    if (snap <= 0) return true;
    return std::fabs(value - std::nearbyint(value / snap) * snap) < kSnapTolerance;
}

} // namespace

VORNAK_BUILTIN(collision_point) {
    const BuiltinArgs args(argc, argv);
    Collide(result, self, args, 2, false, QueryPoint, PointShape(args));
}
VORNAK_BUILTIN(collision_point_list) {
    const BuiltinArgs args(argc, argv);
    Collide(result, self, args, 2, true, QueryPoint, PointShape(args));
}
VORNAK_BUILTIN(collision_rectangle) {
    const BuiltinArgs args(argc, argv);
    Collide(result, self, args, 4, false, QueryRectangle, BoxShape(args));
}
VORNAK_BUILTIN(collision_rectangle_list) {
    const BuiltinArgs args(argc, argv);
    Collide(result, self, args, 4, true, QueryRectangle, BoxShape(args));
}
// The 3 counts script arguments (x, y, radius), not the four coordinates CircleShape makes of
// them; with 4, Collide would read the object from the wrong argument.
VORNAK_BUILTIN(collision_circle) {
    const BuiltinArgs args(argc, argv);
    Collide(result, self, args, 3, false, QueryEllipse, CircleShape(args));
}
VORNAK_BUILTIN(collision_circle_list) {
    const BuiltinArgs args(argc, argv);
    Collide(result, self, args, 3, true, QueryEllipse, CircleShape(args));
}
VORNAK_BUILTIN(collision_ellipse) {
    const BuiltinArgs args(argc, argv);
    Collide(result, self, args, 4, false, QueryEllipse, BoxShape(args));
}
VORNAK_BUILTIN(collision_ellipse_list) {
    const BuiltinArgs args(argc, argv);
    Collide(result, self, args, 4, true, QueryEllipse, BoxShape(args));
}
VORNAK_BUILTIN(collision_line) {
    const BuiltinArgs args(argc, argv);
    Collide(result, self, args, 4, false, QueryLine, LineShape(args));
}
VORNAK_BUILTIN(collision_line_list) {
    const BuiltinArgs args(argc, argv);
    Collide(result, self, args, 4, true, QueryLine, LineShape(args));
}

// Position forms do not use self for the query, so they work without a calling instance.
VORNAK_BUILTIN(instance_position) {
    const BuiltinArgs args(argc, argv);
    PlaceOrPosition(result, self, args, false, false);
}
VORNAK_BUILTIN(instance_position_list) {
    const BuiltinArgs args(argc, argv);
    PlaceOrPosition(result, self, args, false, true);
}
VORNAK_BUILTIN(instance_place) {
    const BuiltinArgs args(argc, argv);
    PlaceOrPosition(result, self, args, true, false);
}
VORNAK_BUILTIN(instance_place_list) {
    const BuiltinArgs args(argc, argv);
    PlaceOrPosition(result, self, args, true, true);
}

VORNAK_BUILTIN(place_free) {
    const BuiltinArgs args(argc, argv);
    const auto [x, y] = args.Read<float, float>();
    SetTruth(result, Place_Free(self, x, y));
}

VORNAK_BUILTIN(place_empty) {
    const BuiltinArgs args(argc, argv);
    // The object argument is optional; without it every instance is considered.
    const std::int32_t target = argc > 2 ? args.Int32(2) : kTargetAll;
    // Without a self the answer stays false, even if the place holds nothing.
    bool empty = false;
    if (self != nullptr) {
        const auto [x, y] = args.Read<float, float>();
        empty = Place_Empty(self, x, y, target);
    }
    SetTruth(result, empty);
}

VORNAK_BUILTIN(place_meeting) {
    const BuiltinArgs args(argc, argv);
    // self and other are turned into ids first, so a missing instance becomes noone and the answer
    // is false without a query.
    const std::int32_t target = IdOfTarget(self, other, args.Int32(2));
    bool meeting = false;
    if (self != nullptr && target != kTargetNoone) {
        const auto [x, y] = args.Read<float, float>();
        meeting = Place_Meeting(self, target, x, y);
    }
    SetTruth(result, meeting);
}

VORNAK_BUILTIN(place_snapped) {
    const BuiltinArgs args(argc, argv);
    // Both axes must fit their own snap size; without a self the answer is false and no position
    // is read.
    SetTruth(result,
             self != nullptr && Snapped(self->GetX(), args.Real(0)) && Snapped(self->GetY(), args.Real(1)));
}

VORNAK_BUILTIN(position_empty) {
    const BuiltinArgs args(argc, argv);
    const auto [x, y] = args.Read<float, float>();
    // Any instance at the point makes this false. No hit list is needed, as only the first hit
    // matters.
    SetTruth(result, Instance_Position(x, y, kTargetAll, nullptr) == nullptr);
}

VORNAK_BUILTIN(position_meeting) {
    const BuiltinArgs args(argc, argv);
    const std::int32_t target = IdOfTarget(self, other, args.Int32(2));
    bool meeting = false;
    if (target != kTargetNoone) {
        const auto [x, y] = args.Read<float, float>();
        meeting = Position_Meeting(x, y, target);
    }
    // The result is a bool value here, while place_meeting gives a real 0 or 1; scripts that look
    // at the type see the difference.
    result = RValue_MakeBool(meeting);
}

VORNAK_BUILTIN(position_destroy) {
    const BuiltinArgs args(argc, argv);
    const auto [x, y] = args.Read<float, float>();
    Position_Destroy(x, y);
}

VORNAK_BUILTIN(position_change) {
    const BuiltinArgs args(argc, argv);
    const auto [x, y, objectIndex, performEvents] = args.Read<float, float, std::int32_t, bool>();
    Position_Change(x, y, objectIndex, performEvents);
}

VORNAK_BUILTIN(distance_to_point) {
    const BuiltinArgs args(argc, argv);
    // Without a self the result is not written, so it keeps what the caller put there.
    if (self == nullptr) return;
    const auto [x, y] = args.Read<double, double>();
    result = RValue_MakeReal(Distance_ToPoint(self, x, y));
}

VORNAK_BUILTIN(distance_to_object) {
    const BuiltinArgs args(argc, argv);
    // `other` goes along so that the query can resolve a target that refers to it.
    if (self != nullptr) result = RValue_MakeReal(Distance_ToObject(self, other, args.Int32(0)));
}

} // namespace vornak
