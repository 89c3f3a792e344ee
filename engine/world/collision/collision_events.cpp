/*
 * Runs a step's collision events in two phases that share one PassState. The first drains the
 * collision list, searches the index with each active instance's box and only records pairs; the
 * second tests each pair again and performs its events. Keeping them apart means no event runs
 * while the list and the tree are being walked.
 */
#include "engine/world/collision/collision_events.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/world/collision/collision_index.h"
#include "engine/world/collision/collision_queries.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/objects/event_services.h"
#include "engine/world/paths/path_step.h"
#include "engine/world/rooms/sprite_services.h"

namespace vornak {
namespace {

struct PassState {
    std::vector<std::pair<CInstance*, CInstance*>> pairs;
    std::vector<CInstance*> keptAside;
    std::int32_t passNumber = 0;
    PassState() {
        pairs.reserve(32);
        keptAside.reserve(32);
    }
};

PassState& Pass() {
    static PassState state;
    return state;
}

bool HaveCollisionEvent(const CInstance* a, const CInstance* b) {
    EventServices& events = Events();
    return events.Object_HasEvent(a->GetObjectIndex(), EV_COLLISION, b->GetObjectIndex()) ||
           events.Object_HasEvent(b->GetObjectIndex(), EV_COLLISION, a->GetObjectIndex());
}

/// Precise instances with animated masks are tested again next step even when still.
bool AnimatedPrecise(const CInstance* instance) {
    if ((instance->instanceFlags & kInstancePreciseMask) == 0) return false;
    SpriteShape sprite;
    return Sprites().Sprite_Get(instance->GetMaskSpriteIndex(), &sprite) && sprite.frameCount > 1;
}

void GoBack(CInstance* instance) {
    instance->SetPosition(instance->xprevious, instance->yprevious);
    if (const InstancePathState* path = instance->GetPathState())
        instance->SetPathPosition(path->pathPositionPrevious);
}

void StepAgain(CInstance* instance) {
    CInstance_PathStep(instance);
    instance->SetPosition(instance->GetX() + instance->GetHSpeed(), instance->GetY() + instance->GetVSpeed());
}

/// Searches the index for the instance's collision partners and records the pairs.
void FindPairs(RTree& tree, CInstance* instance, PassState& pass) {
    struct Context {
        CInstance* instance;
        PassState* pass;
    } context{instance, &pass};
    tree.Search(
        Collision_Rect(instance->GetBoundingBox()),
        [](CInstance* hit, void* raw) {
            auto* c = static_cast<Context*>(raw);
            // A hit stamped with this pass already had its own search. With A and B overlapping,
            // A's search records (A, B) and stamps A, so B's search skips A and the pair runs
            // once.
            if (hit != c->instance && hit->collisionSearchPass != c->pass->passNumber &&
                HaveCollisionEvent(c->instance, hit))
                c->pass->pairs.emplace_back(c->instance, hit);
            return true;
        },
        &context);
    // Set aside rather than relinked here: the caller's loop runs until the collision list is
    // empty and would never end.
    if (AnimatedPrecise(instance)) pass.keptAside.push_back(instance);
    instance->collisionSearchPass = pass.passNumber;
}

void RunPair(CInstance* p, CInstance* q) {
    // Tested afresh, as the events of earlier pairs may have moved, destroyed or deactivated
    // either side since the pair was recorded.
    if (!CInstance_CollidesWith(p, q, true, true) ||
        ((p->instanceFlags | q->instanceFlags) & kInstanceDeactivated) != 0)
        return;
    Collision_LinkInstance(q);
    // Read before the events, so an event that changes the solid flag does not alter how this pair
    // is finished.
    const bool solid = ((p->instanceFlags | q->instanceFlags) & kInstanceSolid) != 0;
    if (solid) {
        GoBack(p);
        GoBack(q);
    }
    Events().Event_Perform(p, q, EV_COLLISION, q->GetObjectIndex());
    Events().Event_Perform(q, p, EV_COLLISION, p->GetObjectIndex());
    if (!solid) return;
    // The events may have changed the speeds. Without a path, an instance that went from x 96 to
    // 100 is back at 96; with hspeed still 4 it reaches 100 again, with -4 it ends at 92.
    StepAgain(p);
    StepAgain(q);
    if (CInstance_CollidesWith(p, q, true, true)) {
        GoBack(p);
        GoBack(q);
    }
}

} // namespace

void Collision_DoEvents() {
    PassState& pass = Pass();
    pass.pairs.clear();
    pass.keptAside.clear();
    if (RTree* tree = Collision_Tree()) {
        Collision_FlushChanged();
        while (CInstance* instance = Collision_ListHead()) {
            Collision_UnlinkFromCollisionList(instance);
            if (Instance_IsActive(instance)) FindPairs(*tree, instance, pass);
        }
    }
    // Raised only after the last search, so that this pass's stamps no longer match in the next.
    ++pass.passNumber;
    for (CInstance* instance : pass.keptAside)
        Collision_MoveToCollisionListHead(instance);
    // Events may destroy instances, but nothing is freed inside a pass, so the pairs stay valid.
    for (std::size_t i = 0; i < pass.pairs.size(); ++i)
        RunPair(pass.pairs[i].first, pass.pairs[i].second);
}

} // namespace vornak
