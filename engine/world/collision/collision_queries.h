#pragma once

#include <cstdint>
#include <vector>

namespace vornak {

class CInstance;
struct CObject;

/// Where a query looks for a target's candidates.
enum class CollisionSearch : std::int32_t { Nothing = -1, Index = 1, Direct = 2 };

/// Result lists of the `_list` forms: every hit is appended instead of ending the query at
/// the first one.
using CollisionHits = std::vector<CInstance*>;

/// Instance against instance: boxes, then the rotated-box test, then (with `precise` and a
/// precise mask on either side) the pixel test. With `refresh`, out-of-date boxes are
/// recomputed first.
bool CInstance_CollidesWith(CInstance* a, CInstance* b, bool precise, bool refresh);

/// Decides how a query finds the target's candidates. Naming an object (or all instances) for
/// the first time brings its instances into the index for good. `object` receives the named
/// object, when there is one.
CollisionSearch Collision_PrepareTarget(std::int32_t target, CObject** object);

// The query workers. Targets: -3 all, an instance id (100000 and up) or an object index
// meaning the object and its descendants. `self` may be null where no instance asks.
// Without `list` they answer the first hit; with one they append every hit and answer null.

CInstance* Collision_Point(CInstance* self, float x, float y, std::int32_t target, bool precise, bool notme,
                           CollisionHits* list);
CInstance* Collision_Ellipse(CInstance* self, float x1, float y1, float x2, float y2, std::int32_t target,
                             bool precise, bool notme, CollisionHits* list);
CInstance* Collision_Rectangle(CInstance* self, float x1, float y1, float x2, float y2, std::int32_t target,
                               bool precise, bool notme, CollisionHits* list);
CInstance* Collision_Line(CInstance* self, float x1, float y1, float x2, float y2, std::int32_t target,
                          bool precise, bool notme, CollisionHits* list);
/// The instances self would meet at (x, y); self's position and box are left as they were.
CInstance* Instance_Place(CInstance* self, float x, float y, std::int32_t target, CollisionHits* list);
CInstance* Instance_Position(float x, float y, std::int32_t target, CollisionHits* list);
bool Place_Empty(CInstance* self, float x, float y, std::int32_t target);
/// Whether self at (x, y) meets no solid instance.
bool Place_FreeWorker(CInstance* self, float x, float y);
bool Place_Meeting(CInstance* self, std::int32_t target, float x, float y);
bool Position_Meeting(float x, float y, std::int32_t target);

} // namespace vornak
