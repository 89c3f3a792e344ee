#include "engine/world/instances/with_iterator.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_array.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {
namespace {

/// The visiting lists of the with-statements under way, and spare ones kept for reuse, so a
/// steady game's with-statements allocate nothing. A list is found again by its address when
/// its walk ends; walks nest only a few deep, so the search is short.
struct VisitLists {
    std::vector<std::vector<CInstance*>> inUse;
    std::vector<std::vector<CInstance*>> spare;
};

VisitLists& Lists() {
    static VisitLists lists;
    return lists;
}

/// A list of `count` entries that stays where it is until ReturnList.
CInstance** TakeList(std::size_t count) {
    VisitLists& lists = Lists();
    std::vector<CInstance*> list;
    if (!lists.spare.empty()) {
        list = std::move(lists.spare.back());
        lists.spare.pop_back();
    }
    list.resize(count);
    lists.inUse.push_back(std::move(list));
    return lists.inUse.back().data();
}

void ReturnList(CInstance** list) {
    VisitLists& lists = Lists();
    for (auto it = lists.inUse.rbegin(); it != lists.inUse.rend(); ++it) {
        if (it->data() != list) continue;
        lists.spare.push_back(std::move(*it));
        lists.inUse.erase(std::next(it).base());
        return;
    }
}

/// The body runs once, for the self already set: no list, so With_Next ends the walk.
void SingleVisit(WithIterator* iterator) {
    iterator->list = nullptr;
    iterator->position = nullptr;
}

/// The visiting list of `instances`: null followed by all but the last, which becomes self.
std::int32_t VisitAll(WithIterator* iterator, CInstance** self, CInstance** other,
                      const std::vector<CInstance*>& instances) {
    if (instances.empty()) return 0;
    const std::size_t count = instances.size();
    iterator->list = TakeList(count);
    iterator->list[0] = nullptr;
    for (std::size_t i = 1; i < count; ++i)
        iterator->list[i] = instances[i - 1];
    iterator->position = iterator->list + count;
    *other = iterator->savedSelf;
    *self = instances.back();
    return static_cast<std::int32_t>(count);
}

/// Gathering space reused by every With_Begin: the list is copied out before the body runs,
/// so nested with-statements never share it while it is in use.
std::vector<CInstance*>& GatheredForWith() {
    static std::vector<CInstance*> instances;
    instances.clear();
    return instances;
}

const std::vector<CInstance*>& ActiveRoomInstances() {
    std::vector<CInstance*>& instances = GatheredForWith();
    InstanceList* list = Rooms().Room_InstanceList();
    if (list == nullptr) return instances;
    for (CInstance* instance = list->head; instance != nullptr; instance = instance->listNext) {
        if (Instance_IsActive(instance)) instances.push_back(instance);
    }
    return instances;
}

/// The object's active instances, then those of the pending lists of that very object that
/// its list does not hold already.
const std::vector<CInstance*>& ActiveObjectInstances(std::int32_t objectIndex) {
    std::vector<CInstance*>& instances = GatheredForWith();
    Targets().Object_ForEachInstance(
        objectIndex,
        [](CInstance* instance, void* context) {
            if (Instance_IsActive(instance))
                static_cast<std::vector<CInstance*>*>(context)->push_back(instance);
            return true;
        },
        &instances);
    const std::size_t fromObjectList = instances.size();
    for (std::int32_t which = 0; which < 2; ++which) {
        const InstanceArray* pending = Targets().Room_PendingList(which);
        if (pending == nullptr) continue;
        for (std::int32_t i = 0; i < pending->Count(); ++i) {
            CInstance* instance = (*pending)[i];
            if (!Instance_IsActive(instance) || instance->GetObjectIndex() != objectIndex) continue;
            const auto end = instances.begin() + static_cast<std::ptrdiff_t>(fromObjectList);
            if (std::find(instances.begin(), end, instance) == end &&
                std::find(end, instances.end(), instance) == instances.end()) {
                instances.push_back(instance);
            }
        }
    }
    return instances;
}

} // namespace

std::int32_t With_Begin(WithIterator* iterator, CInstance** self, CInstance** other, std::int32_t target) {
    iterator->savedSelf = *self;
    iterator->savedOther = *other;
    iterator->list = nullptr;
    iterator->position = nullptr;
    switch (target) {
    case kTargetSelf:
    case kTargetSelfDeclared:
        SingleVisit(iterator);
        *other = iterator->savedSelf;
        return 1;
    case kTargetOther:
        SingleVisit(iterator);
        *self = iterator->savedOther;
        *other = iterator->savedSelf;
        return 1;
    case kTargetAll:
        return VisitAll(iterator, self, other, ActiveRoomInstances());
    case kTargetNoone:
    case kTargetGlobal:
    case kTargetLocal:
        return -1;
    default:
        break;
    }
    if (target < 0) return 0;
    if (target < kFirstInstanceId) return VisitAll(iterator, self, other, ActiveObjectInstances(target));
    CInstance* instance = Instance_FindById(target);
    if (instance == nullptr || !Instance_IsActive(instance)) return 0;
    SingleVisit(iterator);
    *other = iterator->savedSelf;
    *self = instance;
    return 1;
}

bool With_Next(WithIterator* iterator, CInstance** self) {
    if (iterator->list == nullptr || iterator->position == iterator->list) return false;
    --iterator->position;
    CInstance* next = *iterator->position;
    if (next == nullptr) return false;
    *self = next;
    return true;
}

void With_End(WithIterator* iterator, CInstance** self, CInstance** other) {
    if (iterator->list != nullptr) ReturnList(iterator->list);
    iterator->list = nullptr;
    iterator->position = nullptr;
    *self = iterator->savedSelf;
    *other = iterator->savedOther;
}

} // namespace vornak
