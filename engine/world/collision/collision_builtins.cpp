#include "engine/world/collision/collision_builtins.h"

#include <algorithm>
#include <cmath>

#include "engine/core/arg_accessors.h"
#include "engine/ds/ds_builtin_support.h"
#include "engine/ds/ds_tables.h"
#include "engine/world/collision/collision_queries.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/instances/instance_queries.h"
#include "engine/world/instances/instance_targets.h"

namespace vornak {
namespace {

constexpr double kSnapTolerance = 0.001;

float F(const RValue* args, std::int32_t i) {
    return Arg_GetFloat(args, i);
}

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
    float a[4];
    double refX, refY;
};

/// Runs a query into the reused hit list (null without one) and answers the first hit.
using Query = CInstance* (*)(CInstance* self, const Shape& shape, std::int32_t target, bool precise,
                             bool notme, CollisionHits* hits);

/// The ds_list argument of a `_list` form; a missing list is reported first, before any query
/// runs, and the built-in then sets no result.
CDS_List* ResultList(const RValue* args, std::int32_t listArg) {
    CDS_List* list = DS_ListTable().Get(Arg_GetInt32(args, listArg));
    if (list == nullptr) Ds_ReportBadIndex();
    return list;
}

/// The `_list` forms: the hits, nearest to the reference point first when ordered, are
/// appended to the list (not cleared first); the result is their number.
void ListResult(RValue& result, CDS_List& list, bool ordered, const Shape& shape, CollisionHits& hits) {
    if (ordered) {
        auto squared = [&](const CInstance* i) {
            const double dx = i->GetX() - shape.refX;
            const double dy = i->GetY() - shape.refY;
            return dx * dx + dy * dy;
        };
        std::stable_sort(hits.begin(), hits.end(),
                         [&](const CInstance* a, const CInstance* b) { return squared(a) < squared(b); });
    }
    for (const CInstance* instance : hits) {
        const RValue id = RValue_MakeReal(instance->id);
        list.Add(&id);
    }
    result = RValue_MakeReal(static_cast<double>(hits.size()));
}

CollisionHits& ReusedHits() {
    static CollisionHits hits;
    hits.clear();
    return hits;
}

/// The collision_* built-ins: `shapeArgs` shape arguments, then object, precise, notme and,
/// for the list form, list and ordered.
void Collide(RValue& result, CInstance* self, const RValue* args, std::int32_t shapeArgs, bool listForm,
             Query query, Shape shape) {
    const std::int32_t target = Arg_GetInt32(args, shapeArgs);
    const bool precise = Arg_GetBool(args, shapeArgs + 1);
    const bool notme = Arg_GetBool(args, shapeArgs + 2);
    if (!listForm) {
        SetId(result, query(self, shape, target, precise, notme, nullptr));
        return;
    }
    CDS_List* list = ResultList(args, shapeArgs + 3);
    if (list == nullptr) return;
    CollisionHits& hits = ReusedHits();
    query(self, shape, target, precise, notme, &hits);
    ListResult(result, *list, Arg_GetBool(args, shapeArgs + 4), shape, hits);
}

Shape PointShape(const RValue* args) {
    const float x = F(args, 0), y = F(args, 1);
    return {{x, y, 0, 0}, x, y};
}
Shape BoxShape(const RValue* args) {
    const float x1 = F(args, 0), y1 = F(args, 1), x2 = F(args, 2), y2 = F(args, 3);
    return {{x1, y1, x2, y2}, (static_cast<double>(x1) + x2) / 2, (static_cast<double>(y1) + y2) / 2};
}
Shape LineShape(const RValue* args) {
    const float x1 = F(args, 0), y1 = F(args, 1);
    return {{x1, y1, F(args, 2), F(args, 3)}, x1, y1};
}
Shape CircleShape(const RValue* args) {
    const float x = F(args, 0), y = F(args, 1), r = F(args, 2);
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
void PlaceOrPosition(RValue& result, CInstance* self, const RValue* args, bool place, bool listForm) {
    const Shape shape = PointShape(args);
    const std::int32_t target = Arg_GetInt32(args, 2);
    CDS_List* list = listForm ? ResultList(args, 3) : nullptr;
    if (listForm && list == nullptr) return;
    CollisionHits* hits = listForm ? &ReusedHits() : nullptr;
    CInstance* first = nullptr;
    if (place) {
        if (self != nullptr) first = Instance_Place(self, shape.a[0], shape.a[1], target, hits);
    } else {
        first = Instance_Position(shape.a[0], shape.a[1], target, hits);
    }
    if (listForm) {
        ListResult(result, *list, Arg_GetBool(args, 4), shape, *hits);
    } else {
        SetId(result, first);
    }
}

bool Snapped(double value, double snap) {
    if (snap <= 0) return true;
    return std::fabs(value - std::nearbyint(value / snap) * snap) < kSnapTolerance;
}

} // namespace

VORNAK_WORLD_BUILTIN(collision_point) {
    Collide(result, self, args, 2, false, QueryPoint, PointShape(args));
}
VORNAK_WORLD_BUILTIN(collision_point_list) {
    Collide(result, self, args, 2, true, QueryPoint, PointShape(args));
}
VORNAK_WORLD_BUILTIN(collision_rectangle) {
    Collide(result, self, args, 4, false, QueryRectangle, BoxShape(args));
}
VORNAK_WORLD_BUILTIN(collision_rectangle_list) {
    Collide(result, self, args, 4, true, QueryRectangle, BoxShape(args));
}
VORNAK_WORLD_BUILTIN(collision_circle) {
    Collide(result, self, args, 3, false, QueryEllipse, CircleShape(args));
}
VORNAK_WORLD_BUILTIN(collision_circle_list) {
    Collide(result, self, args, 3, true, QueryEllipse, CircleShape(args));
}
VORNAK_WORLD_BUILTIN(collision_ellipse) {
    Collide(result, self, args, 4, false, QueryEllipse, BoxShape(args));
}
VORNAK_WORLD_BUILTIN(collision_ellipse_list) {
    Collide(result, self, args, 4, true, QueryEllipse, BoxShape(args));
}
VORNAK_WORLD_BUILTIN(collision_line) {
    Collide(result, self, args, 4, false, QueryLine, LineShape(args));
}
VORNAK_WORLD_BUILTIN(collision_line_list) {
    Collide(result, self, args, 4, true, QueryLine, LineShape(args));
}

VORNAK_WORLD_BUILTIN(instance_position) {
    PlaceOrPosition(result, self, args, false, false);
}
VORNAK_WORLD_BUILTIN(instance_position_list) {
    PlaceOrPosition(result, self, args, false, true);
}
VORNAK_WORLD_BUILTIN(instance_place) {
    PlaceOrPosition(result, self, args, true, false);
}
VORNAK_WORLD_BUILTIN(instance_place_list) {
    PlaceOrPosition(result, self, args, true, true);
}

VORNAK_WORLD_BUILTIN(place_free) {
    SetTruth(result, Place_Free(self, F(args, 0), F(args, 1)));
}

VORNAK_WORLD_BUILTIN(place_empty) {
    const std::int32_t target = argc > 2 ? Arg_GetInt32(args, 2) : kTargetAll;
    SetTruth(result, self != nullptr && Place_Empty(self, F(args, 0), F(args, 1), target));
}

VORNAK_WORLD_BUILTIN(place_meeting) {
    const std::int32_t target = IdOfTarget(self, other, Arg_GetInt32(args, 2));
    SetTruth(result, self != nullptr && target != kTargetNoone &&
                         Place_Meeting(self, target, F(args, 0), F(args, 1)));
}

VORNAK_WORLD_BUILTIN(place_snapped) {
    SetTruth(result, self != nullptr && Snapped(self->GetX(), Arg_GetReal(args, 0)) &&
                         Snapped(self->GetY(), Arg_GetReal(args, 1)));
}

VORNAK_WORLD_BUILTIN(position_empty) {
    SetTruth(result, Instance_Position(F(args, 0), F(args, 1), kTargetAll, nullptr) == nullptr);
}

VORNAK_WORLD_BUILTIN(position_meeting) {
    const std::int32_t target = IdOfTarget(self, other, Arg_GetInt32(args, 2));
    result = RValue_MakeBool(target != kTargetNoone && Position_Meeting(F(args, 0), F(args, 1), target));
}

VORNAK_WORLD_BUILTIN(position_destroy) {
    Position_Destroy(F(args, 0), F(args, 1));
}

VORNAK_WORLD_BUILTIN(position_change) {
    Position_Change(F(args, 0), F(args, 1), Arg_GetInt32(args, 2), Arg_GetBool(args, 3));
}

VORNAK_WORLD_BUILTIN(distance_to_point) {
    if (self != nullptr)
        result = RValue_MakeReal(Distance_ToPoint(self, Arg_GetReal(args, 0), Arg_GetReal(args, 1)));
}

VORNAK_WORLD_BUILTIN(distance_to_object) {
    if (self != nullptr) result = RValue_MakeReal(Distance_ToObject(self, other, Arg_GetInt32(args, 0)));
}

} // namespace vornak
