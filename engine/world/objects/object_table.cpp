/*
 * Builds the objects from game records and keeps their parent links, event maps, instance lists
 * and per-event lists in one global table. Loading fills the slots first, then links parents,
 * copies ancestors' handlers down and spreads collision handlers to the targets' descendants; a
 * change of parent repeats the last two steps for the subtree it moves. ObjectLists_Rebuild reads
 * the finished maps, so it has to run after them. Instances are listed under their object and its
 * ancestors and remember their slots. While an ObjectListWalk is held, removals leave holes, which
 * the last walk closes.
 */
#include "engine/world/objects/object_table.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/code/code_record.h"
#include "engine/core/report/console.h"
#include "engine/core/timing/timing.h"
#include "engine/data/object_chunk.h"
#include "engine/world/instances/instance.h"
#include "engine/world/objects/event_room.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/object_record.h"

namespace vornak {
namespace {

/// Table order walks index buckets of this size, as the object hash table of the data keeps them.
constexpr std::int32_t kTableBuckets = 512;
/// Per-event lists exist for subtypes below this.
constexpr std::int32_t kListedSubtypes = 256;
/// Object trees are shallow; a longer chain can only be a cycle made at run time.
constexpr int kMaxAncestorDepth = 256;

struct ObjectTable {
    std::vector<std::unique_ptr<CObject>> objects; ///< by index; null for empty slots
    std::array<std::array<std::vector<std::int32_t>, kListedSubtypes>, kEventTypeCount> lists;
    std::vector<PhysicsCollisionPair> pairs;
    /// ObjectListWalks under way, and whether instances were taken out during them.
    std::int32_t listWalks = 0;
    bool tidyAfterWalks = false;
    /// Some loaded record's sprite word carried the marker bit.
    bool spriteMarker = false;
};

/// Constant-initialised, so the dispatch path reads it without a first-use guard.
constinit ObjectTable g_table;

ObjectTable& Objects() {
    return g_table;
}

const std::vector<std::int32_t> kNoObjects;

/// Calls visit(object) in table order: buckets of index & 511, ascending within each.
template <typename Visit> void ForEachInTableOrder(Visit visit) {
    auto& objects = Objects().objects;
    const auto count = static_cast<std::int32_t>(objects.size());
    // With 600 objects the order is 0, 512, 1, 513 and so on to 87, 599, then 88, 89 up to 511.
    // The second bound ends the outer loop early when there are fewer objects than buckets.
    for (std::int32_t bucket = 0; bucket < kTableBuckets && bucket < count; ++bucket) {
        for (std::int32_t index = bucket; index < count; index += kTableBuckets) {
            if (objects[static_cast<std::size_t>(index)])
                visit(objects[static_cast<std::size_t>(index)].get());
        }
    }
}

std::unique_ptr<CObject> MakeObject(std::int32_t index) {
    auto object = std::make_unique<CObject>();
    object->index = index;
    object->flags = kObjectCollisionIndexed | kObjectVisible;
    return object;
}

void LoadObject(CObject& object, const ObjectRecord& record, bool hasEventCode) {
    object.name = std::string(record.name);
    object.spriteIndex = record.spriteIndex;
    if (record.spriteMarker) Objects().spriteMarker = true;
    // Replaces just the three bits the record decides, so kObjectCollisionIndexed from MakeObject
    // survives: flags start as 18, and a solid, invisible, persistent record gives 16 + 1 + 4 =
    // 21.
    object.flags = (object.flags & ~(kObjectSolid | kObjectVisible | kObjectPersistent)) |
                   (record.solid ? kObjectSolid : 0) | (record.visible ? kObjectVisible : 0) |
                   (record.persistent ? kObjectPersistent : 0);
    object.depth = static_cast<float>(record.depth);
    object.parentIndex = record.parentIndex;
    object.maskIndex = record.maskIndex;

    ObjectPhysicsSettings& physics = object.physics;
    physics.usesPhysics = record.physics.enabled;
    physics.settingBytes[0] = record.physics.sensor ? 1 : 0;
    physics.settingBytes[1] = record.physics.awake ? 1 : 0;
    physics.settingBytes[2] = record.physics.kinematic ? 1 : 0;
    physics.shapeKind = static_cast<PhysicsShapeKind>(record.physics.shapeKind);
    physics.properties.density = record.physics.density;
    physics.properties.restitution = record.physics.restitution;
    physics.properties.friction = record.physics.friction;
    physics.properties.linearDamping = record.physics.linearDamping;
    physics.properties.angularDamping = record.physics.angularDamping;
    physics.properties.group = record.physics.group;
    physics.shapePoints.clear();
    for (const PhysicsVertex& vertex : record.physics.vertices)
        physics.shapePoints.push_back({vertex.x, vertex.y});

    const auto typeCount = static_cast<std::int32_t>(record.events.size());
    for (std::int32_t type = 0; type < typeCount; ++type) {
        for (const ObjectEvent& entry : record.events[static_cast<std::size_t>(type)]) {
            auto event = std::make_unique<CEvent>();
            event->owner = object.index;
            if (hasEventCode) event->code = CCode_Get(CCode_Add(entry.codeId, 0));
            // The map gets a plain pointer while ownEvents keeps the event alive; the event is on
            // the heap, so the pointer holds when ownEvents grows.
            object.events.Insert(type, entry.subtype, event.get());
            object.ownEvents.push_back(std::move(event));
        }
    }
}

/// Calls visit(ancestor) nearest first, following parent indexes through the table.
template <typename Visit> void ForEachAncestor(const CObject* object, Visit visit) {
    std::int32_t index = object->parentIndex;
    for (int depth = 0; depth < kMaxAncestorDepth; ++depth) {
        CObject* ancestor = Object_Get(index);
        if (ancestor == nullptr) return;
        visit(ancestor);
        index = ancestor->parentIndex;
    }
}

/// Takes the instance out of every list it is in; the lists close up unless a walk is under way.
void Unlist(CInstance* instance) {
    ObjectListPlaces& listed = instance->objectListPlaces;
    for (const ObjectListPlace& place : listed.Places())
        place.list->Vacate(place.slot);
    if (Objects().listWalks == 0) {
        for (const ObjectListPlace& place : listed.Places())
            place.list->Tidy();
    } else {
        Objects().tidyAfterWalks = true;
    }
    listed.Clear();
}

/// Forgets where the instances of the object's own list are, before the lists are emptied.
void ForgetOwnInstances(CObject& object) {
    for (CInstance* instance : object.ownInstances)
        instance->objectListPlaces.Clear();
}

/// Before the object is freed: its own instances leave every list, and its descendants'
/// instances forget their place in its descendant-inclusive list, whose slots go with it.
void ForgetObject(CObject& object) {
    // Copied first, because Unlist takes instances out of this very list and may close it up under
    // the iteration.
    const std::vector<CInstance*> own(object.ownInstances.begin(), object.ownInstances.end());
    for (CInstance* instance : own)
        Unlist(instance);
    // With its own instances gone, what is left here belongs to descendants; they lose this one
    // place and stay listed everywhere else.
    for (CInstance* instance : object.allInstances)
        instance->objectListPlaces.Forget(&object.allInstances);
}

/// Inserts `event` under (4, child) for each descendant of `target` that lacks a collision
/// handler for it; a child that has one keeps its subtree out of this spread.
void SpreadToChildren(CObject* object, const CObject* target, CEvent* event, int depth) {
    if (depth >= kMaxAncestorDepth) return;
    for (CObject* child : target->children) {
        // Say the target has children 7 and 8 and the object already handles 7: here only 8 and
        // its descendants can get the event. The handler for 7 is spread below 7 on its own.
        if (object->events.Find(EV_COLLISION, child->index) != nullptr) continue;
        object->events.Insert(EV_COLLISION, child->index, event);
        SpreadToChildren(object, child, event, depth + 1);
    }
}

} // namespace

void Object_InitTable() {
    Object_FreeAll();
}

bool Object_LoadAll(const std::vector<std::optional<ObjectRecord>>& records, bool hasEventCode) {
    ObjectTable& table = Objects();
    table.objects.clear();
    table.objects.resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i]) continue;
        table.objects[i] = MakeObject(static_cast<std::int32_t>(i));
        LoadObject(*table.objects[i], *records[i], hasEventCode);
    }
    // Waits until every record has its object, since a parent or a collision target may have a
    // higher index than the object that names it.
    Object_PrepareCollisionEvents();
    return true;
}

void Object_LogPreparing() {
    DebugConsole().Output("Preparing %d objects:\n", Object_Count());
}

CObject* Object_Get(std::int32_t index) {
    auto& objects = Objects().objects;
    if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) return nullptr;
    return objects[static_cast<std::size_t>(index)].get();
}

bool Object_Exists(std::int32_t index) {
    return Object_Get(index) != nullptr;
}

std::int32_t Object_Count() {
    return static_cast<std::int32_t>(Objects().objects.size());
}

std::int32_t Object_NewRuntime() {
    // Object_Delete empties a slot without removing it, so an old index is not handed out again:
    // with 12 slots, some of them empty, the new object gets 12 and the name __newobject12.
    const std::int32_t index = Object_Count();
    auto object = MakeObject(index);
    object->name = "__newobject" + std::to_string(index);
    Objects().objects.push_back(std::move(object));
    return index;
}

std::int32_t Object_FindByName(std::string_view name) {
    std::int32_t found = -1;
    ForEachInTableOrder([&](const CObject* object) {
        // The walk cannot stop early, so later matches are ignored instead. The order matters for
        // duplicates: of objects 1 and 512 with the same name, 512 is met first and wins.
        if (found < 0 && object->name == name) found = object->index;
    });
    return found;
}

bool Object_Delete(std::int32_t index) {
    CObject* object = Object_Get(index);
    if (object == nullptr) return false;
    if (object->parent != nullptr) {
        auto& siblings = object->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    }
    // Only the pointer is cleared. parentIndex keeps the old number, for which Object_Get answers
    // null once the slot is reset, so ancestor walks end there.
    for (CObject* child : object->children)
        child->parent = nullptr;
    // Differs from the script: its children are unlinked and its handlers leave the other maps:
    // descendants that inherited its handlers must not keep pointers into it.
    for (auto& other : Objects().objects) {
        if (other && other.get() != object) {
            other->events.RemoveIf(
                [&](const CEventMap::Entry& entry) { return entry.event->owner == index; });
        }
    }
    // Has to come before the record is freed, because the instances' places point at lists inside
    // it.
    ForgetObject(*object);
    Objects().objects[static_cast<std::size_t>(index)].reset();
    CEventMap::NoteChange();
    return true;
}

namespace {

void Reinherit(CObject* object) {
    // Goes from the top down, clearing each object before its children inherit: a child copies
    // from its ancestors' maps, and would pick up handlers of the former parent if those were
    // still there.
    Object_RemoveInherited(object);
    Object_InheritEvents(object);
    for (CObject* child : object->children)
        Reinherit(child);
}

} // namespace

bool Object_SetParent(std::int32_t index, std::int32_t parentIndex) {
    CObject* object = Object_Get(index);
    CObject* parent = parentIndex == -1 ? nullptr : Object_Get(parentIndex);
    // Every refusal comes before the first change. An index of -1 asks for no parent, while any
    // other index without an object, such as -2, is refused.
    if (object == nullptr || (parentIndex != -1 && parent == nullptr)) return false;
    // Differs from the script: a parent below the object is refused, since it would make the
    // ancestor walks go round for ever.
    if (parent == object || (parent != nullptr && Object_IsDescendantOf(parent, index))) return false;
    if (object->parent != nullptr) {
        auto& siblings = object->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    }
    // Both links change together, before Reinherit: handlers are inherited along parentIndex,
    // while collision spreading and instance listing follow the parent pointer.
    object->parentIndex = parentIndex;
    object->parent = parent;
    if (parent != nullptr) parent->children.push_back(object);
    Reinherit(object);
    // Goes over the whole table, but objects that still carry kObjectCollisionSpread return at
    // once; Reinherit took the flag off this object and its descendants, so these are done again.
    ForEachInTableOrder(Object_SpreadCollisionEvents);
    CEventMap::NoteChange();
    ObjectLists_Rebuild(false);
    return true;
}

void Object_ClearInstanceLists() {
    for (auto& object : Objects().objects) {
        // An instance is in at most one own list, so the own lists alone reach all listed
        // instances. Their places are cleared while the lists can still name them.
        if (object) ForgetOwnInstances(*object);
    }
    for (auto& object : Objects().objects) {
        if (!object) continue;
        object->ownInstances.Clear();
        object->allInstances.Clear();
    }
}

void Object_FreeAll() {
    // Instances that outlive their objects must not reach back into freed lists.
    Object_ClearInstanceLists();
    Objects().objects.clear();
    Objects().spriteMarker = false;
    CEventMap::NoteChange();
    ObjectLists_Free();
}

bool Object_SpriteMarkerSet() {
    return Objects().spriteMarker;
}

bool Object_HasEvent(const CObject* object, std::int32_t type, std::int32_t subtype) {
    return object != nullptr && object->events.Find(type, subtype) != nullptr;
}

CEvent* Object_OwnsEvent(const CObject* object, std::int32_t type, std::int32_t subtype) {
    if (object == nullptr) return nullptr;
    CEvent* event = object->events.Find(type, subtype);
    return event != nullptr && event->owner == object->index ? event : nullptr;
}

bool Object_IsDescendantOf(const CObject* object, std::int32_t ancestor) {
    bool found = false;
    ForEachAncestor(object, [&](const CObject* a) { found = found || a->index == ancestor; });
    return found;
}

void Object_InheritEvents(CObject* object) {
    ForEachAncestor(object, [&](const CObject* ancestor) {
        for (std::int32_t slot = 0; slot < ancestor->events.Capacity(); ++slot) {
            const CEventMap::Entry& entry = ancestor->events.Slot(slot);
            if (entry.hash == 0) continue;
            const std::int32_t type = CEventMap::TypeOf(entry.key);
            const std::int32_t subtype = CEventMap::SubtypeOf(entry.key);
            // Ancestors come nearest first, so a handler already found wins: if parent and
            // grandparent both handle an event, the parent's is taken. This also makes the result
            // the same whether or not an ancestor was flattened before. The entry shares the
            // ancestor's event, whose owner stays the object that defined it.
            if (object->events.Find(type, subtype) == nullptr)
                object->events.Insert(type, subtype, entry.event);
        }
    });
}

void Object_RemoveInherited(CObject* object) {
    // Judged by the event's owner, so the object's own collision handlers stay even under subtypes
    // they were spread to.
    object->events.RemoveIf(
        [&](const CEventMap::Entry& entry) { return entry.event->owner != object->index; });
    object->flags &= ~kObjectCollisionSpread;
}

void Object_SpreadCollisionEvents(CObject* object) {
    if ((object->flags & kObjectCollisionSpread) != 0) return;
    // The parent goes first, because this object copies the parent's finished collision entries
    // further down; table order alone does not put parents ahead of children.
    if (object->parent != nullptr && (object->parent->flags & kObjectCollisionSpread) == 0) {
        Object_SpreadCollisionEvents(object->parent);
    }
    struct Aimed {
        CEvent* event;
        const CObject* target;
    };
    // Gathered before anything is inserted, because SpreadToChildren adds entries to the same map
    // the loop walks. Targets without children have nothing to spread to.
    std::vector<Aimed> aimed;
    for (std::int32_t slot = 0; slot < object->events.Capacity(); ++slot) {
        const CEventMap::Entry& entry = object->events.Slot(slot);
        if (entry.hash == 0 || CEventMap::TypeOf(entry.key) != EV_COLLISION) continue;
        const CObject* target = Object_Get(CEventMap::SubtypeOf(entry.key));
        if (target != nullptr && !target->children.empty()) aimed.push_back({entry.event, target});
    }
    for (const Aimed& a : aimed)
        SpreadToChildren(object, a.target, a.event, 0);
    // Comes after the object's own spread so that its own handlers win. If it redefines the
    // collision with object 5, and 5 has a child 9, its handler already holds 9 and the parent's
    // entry for 9 is passed over.
    if (const CObject* parent = object->parent) {
        for (std::int32_t slot = 0; slot < parent->events.Capacity(); ++slot) {
            const CEventMap::Entry& entry = parent->events.Slot(slot);
            if (entry.hash == 0 || CEventMap::TypeOf(entry.key) != EV_COLLISION) continue;
            const std::int32_t subtype = CEventMap::SubtypeOf(entry.key);
            if (Object_Exists(subtype) && object->events.Find(EV_COLLISION, subtype) == nullptr) {
                object->events.Insert(EV_COLLISION, subtype, entry.event);
            }
        }
    }
    object->flags |= kObjectCollisionSpread;
}

void Object_PrepareCollisionEvents() {
    ForEachInTableOrder([](CObject* object) {
        if (object->parentIndex < 0 || object->parentIndex > object_layout::kMaxParentIndex) return;
        CObject* parent = Object_Get(object->parentIndex);
        if (parent == nullptr || parent == object) return;
        object->parent = parent;
        parent->children.push_back(object);
    });
    const std::int64_t start = Timing_Time();
    // Inheritance is completed for all objects before spreading starts, since a collision handler
    // taken from an ancestor is spread as well. Spreading also needs the children lists finished
    // above.
    ForEachInTableOrder(Object_InheritEvents);
    ForEachInTableOrder(Object_SpreadCollisionEvents);
    DebugConsole().Output("Collision Event time(microsecs)=%ld\n", static_cast<long>(Timing_Time() - start));
}

void Object_AddInstance(CObject* object, CInstance* instance) {
    ObjectListPlaces& listed = instance->objectListPlaces;
    // Without this the old places would be mixed with the new ones, and the instance would show up
    // twice in the lists of shared ancestors.
    if (listed.object != nullptr) Unlist(instance);
    listed.object = object;
    listed.Add({&object->ownInstances, object->ownInstances.Append(instance)});
    listed.Add({&object->allInstances, object->allInstances.Append(instance)});
    int depth = 0;
    // An object with a parent and a grandparent gives four places: its own list and three
    // descendant-inclusive ones.
    for (CObject* a = object->parent; a != nullptr && depth < kMaxAncestorDepth; a = a->parent, ++depth) {
        listed.Add({&a->allInstances, a->allInstances.Append(instance)});
    }
}

void Object_RemoveInstance(CObject* object, CInstance* instance) {
    if (object != nullptr && instance->objectListPlaces.object == object) Unlist(instance);
}

ObjectListWalk::ObjectListWalk() {
    ++Objects().listWalks;
}

ObjectListWalk::~ObjectListWalk() {
    ObjectTable& table = Objects();
    // With two nested walks the inner end brings the count from 2 to 1 and leaves the holes to the
    // outer one. If nothing was taken out, the table is not gone through at all.
    if (--table.listWalks > 0 || !table.tidyAfterWalks) return;
    table.tidyAfterWalks = false;
    for (auto& object : table.objects) {
        if (!object) continue;
        object->ownInstances.Tidy();
        object->allInstances.Tidy();
    }
}

bool ObjectLists_IsListed(std::int32_t type, std::int32_t subtype) {
    switch (type) {
    case EV_CREATE:
    case EV_DESTROY:
    case EV_PRE_CREATE:
        return subtype == 0;
    case EV_ALARM:
        return subtype >= 0 && subtype < kInstanceAlarmCount;
    case EV_STEP:
        return subtype >= 0 && subtype <= EV_STEP_END;
    case EV_KEYBOARD:
    case EV_MOUSE:
    case EV_OTHER:
    case EV_KEYPRESS:
    case EV_KEYRELEASE:
    case EV_GESTURE:
        return subtype >= 0 && subtype <= 128;
    case EV_DRAW:
        return subtype >= 0 && subtype <= 77;
    default:
        return false;
    }
}

void ObjectLists_Rebuild(bool physicsPairs) {
    ObjectTable& table = Objects();
    const std::int32_t count = Object_Count();
    for (std::int32_t type = 0; type < kEventTypeCount; ++type) {
        for (std::int32_t subtype = 0; subtype < kListedSubtypes; ++subtype) {
            auto& list = table.lists[static_cast<std::size_t>(type)][static_cast<std::size_t>(subtype)];
            list.clear();
            if (!ObjectLists_IsListed(type, subtype)) continue;
            for (std::int32_t i = 0; i < count; ++i) {
                if (Object_HasEvent(Object_Get(i), type, subtype)) list.push_back(i);
            }
        }
    }
    table.pairs.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        CObject* first = Object_Get(i);
        if (first == nullptr) continue;
        for (std::int32_t j = 0; j < count; ++j) {
            CObject* second = Object_Get(j);
            // The map holds inherited and spread handlers too, so a descendant takes part through
            // its ancestor's handler.
            if (second == nullptr || first->events.Find(EV_COLLISION, j) == nullptr) continue;
            first->flags |= kObjectInCollisionEvents;
            second->flags |= kObjectInCollisionEvents;
            if (!physicsPairs) continue;
            // A pair is kept once whichever side handles it: if 2 and 5 handle each other, (2, 5)
            // is recorded at i = 2 and the match at i = 5 is dropped. An object that collides with
            // its own kind gives one pair (i, i).
            const bool known =
                std::any_of(table.pairs.begin(), table.pairs.end(), [&](const PhysicsCollisionPair& p) {
                    return (p.first == i && p.second == j) || (p.first == j && p.second == i);
                });
            if (!known) table.pairs.push_back({i, j, first, second});
        }
    }
}

const std::vector<std::int32_t>& ObjectLists_Get(std::int32_t type, std::int32_t subtype) {
    if (type < 0 || type >= kEventTypeCount || subtype < 0 || subtype >= kListedSubtypes) return kNoObjects;
    return Objects().lists[static_cast<std::size_t>(type)][static_cast<std::size_t>(subtype)];
}

void ObjectLists_Free() {
    for (auto& row : Objects().lists) {
        // Swapping with an empty vector gives the memory back, which clear() would keep for the
        // next rebuild.
        for (auto& list : row)
            std::vector<std::int32_t>().swap(list);
    }
    Objects().pairs.clear();
}

const std::vector<PhysicsCollisionPair>& ObjectLists_PhysicsPairs() {
    return Objects().pairs;
}

void ObjectTargetLists::Object_ForEachInstance(std::int32_t objectIndex, InstanceVisitFn visit,
                                               void* context) {
    const CObject* object = Object_Get(objectIndex);
    if (object == nullptr) return;
    // Walk by slot: a visit may create instances, which appends to the list.
    const ObjectListWalk walk;
    for (std::size_t i = 0; i < object->allInstances.SlotCount(); ++i) {
        CInstance* instance = object->allInstances.Slot(i);
        // Null is a hole left by an instance taken out during the walk or before it. The visit
        // ends the walk by answering false; the destructor of `walk` then runs as it does on the
        // normal path.
        if (instance != nullptr && !visit(instance, context)) return;
    }
}

CInstance* ObjectTargetLists::Object_FirstInstance(std::int32_t objectIndex) {
    const CObject* object = Object_Get(objectIndex);
    return object != nullptr ? object->allInstances.First() : nullptr;
}

std::int32_t ObjectTargetLists::Object_CountInstancesUpTo(std::int32_t objectIndex, std::int32_t limit) {
    const CObject* object = Object_Get(objectIndex);
    if (object == nullptr) return 0;
    // Counts at most one past the limit, so a caller can tell exactly the limit from more than it:
    // with limit 3, ten instances give 4 and two give 2. A negative limit counts as 0.
    const std::size_t bound = static_cast<std::size_t>(std::max(limit, 0)) + 1;
    return static_cast<std::int32_t>(std::min(object->allInstances.Count(), bound));
}

const InstanceArray* ObjectTargetLists::Room_PendingList(std::int32_t which) {
    if (which == 0) return &Instance_PendingObjectChanges();
    if (which == 1) return Event_Room().PendingActivations();
    return nullptr;
}

} // namespace vornak
