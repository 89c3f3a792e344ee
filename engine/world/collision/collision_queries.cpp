#include "engine/world/collision/collision_queries.h"

#include <algorithm>
#include <cmath>

#include "engine/core/report/console.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/world/collision/collision_index.h"
#include "engine/world/collision/instance_box.h"
#include "engine/world/collision/instance_collision.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/objects/event_services.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {
namespace {

constexpr std::int32_t kMaxAncestorDepth = 64;

bool BoxesOverlap(const BoundingBox& a, const BoundingBox& b) {
    return b.left < a.right + 1 && b.right >= a.left && b.top < a.bottom + 1 && b.bottom >= a.top;
}

/// The instance's collision sprite, when it exists and has frames.
bool CollisionSprite(const CInstance& instance, SpriteShape* sprite) {
    return Sprites().Sprite_Get(instance.GetMaskSpriteIndex(), sprite) && sprite->frameCount >= 1;
}

template <typename Visit> bool Trampoline(CInstance* instance, void* context) {
    return (*static_cast<Visit*>(context))(instance);
}

/// Visits the candidates of a direct test: the room's active list for -3, the instance for an
/// id, the object's instance list for an object. `visit` answers false to stop.
template <typename Visit> void ForEachDirect(std::int32_t target, Visit&& visit) {
    if (target == kTargetAll) {
        InstanceList* list = Rooms().Room_InstanceList();
        if (list == nullptr) return;
        for (CInstance* instance = list->head; instance != nullptr;) {
            CInstance* next = instance->listNext;
            if (!visit(instance)) return;
            instance = next;
        }
    } else if (target >= kFirstInstanceId) {
        if (CInstance* instance = Instance_FindById(target)) visit(instance);
    } else if (target >= 0) {
        Targets().Object_ForEachInstance(target, &Trampoline<std::remove_reference_t<Visit>>, &visit);
    }
}

/// Whether an index hit belongs to the target.
bool MatchesTarget(const CInstance* instance, std::int32_t target) {
    if (target == kTargetAll) return true;
    if (target >= kFirstInstanceId) return instance->id == target;
    if (target < 0) DebugConsole().Output("not sure if this should happen\n");
    return Instance_IsOfObject(instance, target);
}

/// Collects hits: the first one ends the query unless a list takes them all.
class Hits {
  public:
    explicit Hits(CollisionHits* list) : m_list(list) {}
    /// Answers whether the search goes on.
    bool Add(CInstance* instance) {
        if (m_list != nullptr) {
            m_list->push_back(instance);
            return true;
        }
        m_first = instance;
        return false;
    }
    CInstance* Result() const { return m_list != nullptr ? nullptr : m_first; }

  private:
    CollisionHits* m_list;
    CInstance* m_first = nullptr;
};

/// Skips marked and deactivated candidates, and self with notme.
bool Excluded(const CInstance* candidate, const CInstance* self, bool notme) {
    return !Instance_IsActive(candidate) || (notme && candidate == self);
}

template <typename Test>
CInstance* DirectQuery(CInstance* self, std::int32_t target, bool notme, CollisionHits* list, Test test) {
    Hits hits(list);
    ForEachDirect(target, [&](CInstance* candidate) {
        if (Excluded(candidate, self, notme) || !test(candidate)) return true;
        return hits.Add(candidate);
    });
    return hits.Result();
}

/// An index search: `search` runs the tree search with the visit callback.
template <typename Search, typename Test>
CInstance* IndexQuery(CInstance* self, std::int32_t target, bool notme, CollisionHits* list, Search search,
                      Test test) {
    Collision_FlushChanged();
    RTree* tree = Collision_Tree();
    if (tree == nullptr) return nullptr;
    Hits hits(list);
    auto visit = [&](CInstance* candidate) {
        if (Excluded(candidate, self, notme) || !MatchesTarget(candidate, target) || !test(candidate))
            return true;
        return hits.Add(candidate);
    };
    search(*tree, &Trampoline<decltype(visit)>, &visit);
    return hits.Result();
}

bool HasIndexMark(const CObject& object) {
    return (object.flags & (kObjectInCollisionEvents | kObjectNamedByQuery)) != 0;
}

/// Marks the object and its descendants as named by a query; a descendant already marked
/// keeps its own subtree as it is.
void MarkObjectTree(std::int32_t root) {
    RoomServices& rooms = Rooms();
    const std::int32_t count = Events().Object_Count();
    std::vector<CObject*> marked;
    for (std::int32_t i = 0; i < count; ++i) {
        CObject* object = rooms.Object_GetByIndex(i);
        if (object == nullptr) continue;
        bool reaches = false;
        const CObject* walk = object;
        for (std::int32_t depth = 0; depth < kMaxAncestorDepth && walk != nullptr; ++depth) {
            if (walk->index == root) {
                reaches = true;
                break;
            }
            if (HasIndexMark(*walk)) break;
            walk = rooms.Object_GetByIndex(walk->parentIndex);
        }
        if (reaches) marked.push_back(object);
    }
    if (CObject* object = rooms.Object_GetByIndex(root)) marked.push_back(object);
    for (CObject* object : marked)
        object->flags |= kObjectNamedByQuery;
}

/// Enters an instance that a query newly names.
void EnterNamedInstance(CInstance* instance) {
    if ((instance->instanceFlags & kInstanceInCollisionTree) != 0 || !Instance_IsActive(instance)) return;
    Collision_InsertInstance(instance);
}

/// Brings an object that a query names for the first time, its descendants and their instances
/// into the index for good. Out of line: it runs once an object, and inlined it would make every
/// query's target check set up for it.
[[gnu::noinline]] void NameObjectForIndex(std::int32_t target) {
    MarkObjectTree(target);
    ForEachDirect(target, [](CInstance* instance) {
        EnterNamedInstance(instance);
        return true;
    });
}

/// Moves self to a probe position with its box recomputed there (without touching the index)
/// and puts position, box and list membership back on destruction. `boxCurrent` says self's box is
/// up to date where it stands: a probe there would compute the same box, so it is kept, and there
/// is nothing to put back either. The search writes nothing of a self that stays: the tests read
/// self's box, and the only one that may compute it (a skeleton candidate's) finds it current.
class ProbePlacement {
  public:
    ProbePlacement(CInstance* self, float x, float y, bool boxCurrent)
        : m_self(self),
          m_moved(!boxCurrent || self->skeleton != nullptr || x != self->GetX() || y != self->GetY()) {
        if (!m_moved) return;
        m_x = self->GetX();
        m_y = self->GetY();
        m_box = self->GetBoundingBox();
        m_shapeVersion = self->GetBoxShapeVersion();
        m_flags = self->instanceFlags;
        m_changedLinked = self->changedLink.linked;
        m_collisionLinked = self->collisionLink.linked;
        self->SetPosition(x, y);
        CInstance_ComputeBoundingBox(self, false);
    }
    ~ProbePlacement() {
        if (!m_moved) return;
        m_self->SetPosition(m_x, m_y);
        m_self->SetBoundingBox(m_box);
        m_self->SetBoxShapeVersion(m_shapeVersion);
        constexpr std::uint32_t kBoxFlags = kInstanceBoxOutOfDate | kInstancePreciseMask;
        m_self->instanceFlags = (m_self->instanceFlags & ~kBoxFlags) | (m_flags & kBoxFlags);
        // Only a list the probe joined is left (most probes join none, and leave no call).
        if (!m_changedLinked && m_self->changedLink.linked) Collision_UnlinkFromChangedList(m_self);
        if (!m_collisionLinked && m_self->collisionLink.linked) Collision_UnlinkFromCollisionList(m_self);
    }
    ProbePlacement(const ProbePlacement&) = delete;
    ProbePlacement& operator=(const ProbePlacement&) = delete;

  private:
    CInstance* m_self;
    bool m_moved;
    // Set and read only when self moved: most probes stay, and pay nothing for them.
    float m_x, m_y;
    BoundingBox m_box;
    std::uint32_t m_shapeVersion;
    std::uint32_t m_flags;
    bool m_changedLinked, m_collisionLinked;
};

/// Searches the index with self's box at (x, y); `accept` filters the candidates first.
template <typename Accept>
CInstance* PlaceInIndex(CInstance* self, float x, float y, CollisionHits* list, Accept accept) {
    Collision_FlushChanged();
    RTree* tree = Collision_Tree();
    if (tree == nullptr) return nullptr;
    if (CInstance_BoxOutOfDate(*self)) CInstance_ComputeBoundingBox(self, true);
    ProbePlacement probe(self, x, y, true);
    Hits hits(list);
    auto visit = [&](CInstance* candidate) {
        if (!Instance_IsActive(candidate) || !accept(candidate) ||
            !CInstance_CollidesWith(candidate, self, true, false))
            return true;
        return hits.Add(candidate);
    };
    tree->Search(Collision_Rect(self->GetBoundingBox()), &Trampoline<decltype(visit)>, &visit);
    return hits.Result();
}

CInstance* PlaceQuery(CInstance* self, float x, float y, std::int32_t target, CollisionHits* list,
                      bool excludeSelfId) {
    CObject* object = nullptr;
    switch (Collision_PrepareTarget(target, &object)) {
    case CollisionSearch::Nothing:
        return nullptr;
    case CollisionSearch::Index:
        return PlaceInIndex(self, x, y, list, [&](CInstance* candidate) {
            return MatchesTarget(candidate, target) && !(excludeSelfId && candidate->id == self->id);
        });
    case CollisionSearch::Direct:
        break;
    }
    ProbePlacement probe(self, x, y, !CInstance_BoxOutOfDate(*self));
    return DirectQuery(self, target, false, list, [&](CInstance* candidate) {
        return CInstance_CollidesWith(candidate, self, true, true);
    });
}

} // namespace

bool CInstance_CollidesWith(CInstance* a, CInstance* b, bool precise, bool refresh) {
    if (a == b || ((a->instanceFlags | b->instanceFlags) & kInstanceMarkedForDestroy) != 0) return false;
    const ProfileScope timed(kProfileSection, kSectionCollisionInstance);
    if (a->skeleton != nullptr && a->GetMaskIndex() < 0) return CInstance_CollisionInstance(a, b, precise);
    if (b->skeleton != nullptr && b->GetMaskIndex() < 0) return CInstance_CollisionInstance(b, a, precise);
    if (refresh) {
        if (CInstance_BoxOutOfDate(*b)) CInstance_ComputeBoundingBox(b, true);
        if (CInstance_BoxOutOfDate(*a)) CInstance_ComputeBoundingBox(a, true);
    }
    if (!BoxesOverlap(a->GetBoundingBox(), b->GetBoundingBox())) return false;
    SpriteShape spriteA, spriteB;
    if (!CollisionSprite(*a, &spriteA) || !CollisionSprite(*b, &spriteB)) return false;
    const bool rotated = spriteA.collisionKind == kCollisionKindRotatedRectangle ||
                         spriteB.collisionKind == kCollisionKindRotatedRectangle;
    const bool pixel = precise && (spriteA.collisionKind == kCollisionKindPrecise ||
                                   spriteB.collisionKind == kCollisionKindPrecise);
    if ((rotated || pixel) && !CInstance_BoundingBoxesOverlap(a, b)) return false;
    if (!pixel) return true;
    const ProfileScope pixels(kProfileSection, kSectionPreciseCollision);
    return Sprites().SpriteMask_Sprite(CInstance_MaskPose(*a), CInstance_MaskPose(*b));
}

CollisionSearch Collision_PrepareTarget(std::int32_t target, CObject** objectOut) {
    *objectOut = nullptr;
    if (target >= kFirstInstanceId) return CollisionSearch::Direct;
    RoomServices& rooms = Rooms();
    if (target == kTargetAll) {
        if (Collision_AllInstances()) return CollisionSearch::Index;
        Collision_SetAllInstances(true);
        const std::int32_t count = Events().Object_Count();
        for (std::int32_t i = 0; i < count; ++i) {
            CObject* object = rooms.Object_GetByIndex(i);
            if (object != nullptr && !HasIndexMark(*object)) object->flags |= kObjectNamedByQuery;
        }
        ForEachDirect(kTargetAll, [](CInstance* instance) {
            if (Sprites().Sprite_Exists(instance->GetMaskSpriteIndex())) EnterNamedInstance(instance);
            return true;
        });
        return CollisionSearch::Index;
    }
    CObject* object = target >= 0 ? rooms.Object_GetByIndex(target) : nullptr;
    *objectOut = object;
    if (object == nullptr) return CollisionSearch::Nothing;
    const RTree* tree = Collision_Tree();
    const std::int32_t rootLevel = tree != nullptr ? tree->Root()->level : 0;
    const std::int32_t count = Targets().Object_CountInstancesUpTo(target, rootLevel);
    if (count == 0) return CollisionSearch::Nothing;
    if (rootLevel > count) return CollisionSearch::Direct;
    if (!HasIndexMark(*object) && !Collision_AllInstances()) NameObjectForIndex(target);
    return CollisionSearch::Index;
}

CInstance* Collision_Point(CInstance* self, float x, float y, std::int32_t target, bool precise, bool notme,
                           CollisionHits* list) {
    return DirectQuery(self, target, notme, list, [&](CInstance* candidate) {
        return CInstance_CollisionPoint(candidate, x, y, precise);
    });
}

CInstance* Collision_Ellipse(CInstance* self, float x1, float y1, float x2, float y2, std::int32_t target,
                             bool precise, bool notme, CollisionHits* list) {
    return DirectQuery(self, target, notme, list, [&](CInstance* candidate) {
        return CInstance_CollisionEllipse(candidate, x1, y1, x2, y2, precise);
    });
}

CInstance* Collision_Rectangle(CInstance* self, float x1, float y1, float x2, float y2, std::int32_t target,
                               bool precise, bool notme, CollisionHits* list) {
    CObject* object = nullptr;
    const CollisionSearch search = Collision_PrepareTarget(target, &object);
    if (search == CollisionSearch::Nothing) return nullptr;
    auto test = [&](CInstance* candidate) {
        return CInstance_CollisionRectangle(candidate, x1, y1, x2, y2, precise);
    };
    if (search == CollisionSearch::Direct) return DirectQuery(self, target, notme, list, test);
    if (notme && self != nullptr && target == self->id) return nullptr;
    // Differs from the script: floor rather than truncation, so boxes at negative coordinates
    // are not missed.
    const RTreeRect rect{static_cast<std::int32_t>(std::floor(std::min(x1, x2))),
                         static_cast<std::int32_t>(std::floor(std::min(y1, y2))),
                         static_cast<std::int32_t>(std::floor(std::max(x1, x2))),
                         static_cast<std::int32_t>(std::floor(std::max(y1, y2)))};
    return IndexQuery(
        self, target, notme, list,
        [&](const RTree& tree, RTree::Callback callback, void* context) {
            tree.Search(rect, callback, context);
        },
        test);
}

CInstance* Collision_Line(CInstance* self, float x1, float y1, float x2, float y2, std::int32_t target,
                          bool precise, bool notme, CollisionHits* list) {
    CObject* object = nullptr;
    const CollisionSearch search = Collision_PrepareTarget(target, &object);
    if (search == CollisionSearch::Nothing) return nullptr;
    auto test = [&](CInstance* candidate) {
        return CInstance_CollisionLine(candidate, x1, y1, x2, y2, precise);
    };
    if (search == CollisionSearch::Direct) return DirectQuery(self, target, notme, list, test);
    return IndexQuery(
        self, target, notme, list,
        [&](const RTree& tree, RTree::Callback callback, void* context) {
            tree.SearchLine(x1, y1, x2, y2, callback, context);
        },
        test);
}

CInstance* Instance_Place(CInstance* self, float x, float y, std::int32_t target, CollisionHits* list) {
    return PlaceQuery(self, x, y, target, list, false);
}

CInstance* Instance_Position(float x, float y, std::int32_t target, CollisionHits* list) {
    return DirectQuery(nullptr, target, false, list,
                       [&](CInstance* candidate) { return CInstance_CollisionPoint(candidate, x, y, true); });
}

bool Place_Empty(CInstance* self, float x, float y, std::int32_t target) {
    return PlaceQuery(self, x, y, target, nullptr, true) == nullptr;
}

bool Place_FreeWorker(CInstance* self, float x, float y) {
    return PlaceInIndex(self, x, y, nullptr, [](CInstance* candidate) {
               return (candidate->instanceFlags & kInstanceSolid) != 0;
           }) == nullptr;
}

bool Place_Meeting(CInstance* self, std::int32_t target, float x, float y) {
    return Instance_Place(self, x, y, target, nullptr) != nullptr;
}

bool Position_Meeting(float x, float y, std::int32_t target) {
    return Instance_Position(x, y, target, nullptr) != nullptr;
}

} // namespace vornak
