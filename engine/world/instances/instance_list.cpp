/*
 * Maintains doubly linked lists threaded through the instances' own listNext and listPrevious, so
 * an instance can be in only one of them at a time. InstanceList_InsertByDepth keeps ascending
 * depth, and lastPlaced lets a run of equal depths skip the search.
 */
#include "engine/world/instances/instance_list.h"

#include "engine/world/instances/instance.h"

namespace vornak {

void InstanceList_InsertByDepth(InstanceList* list, CInstance* instance) {
    ++list->count;
    const float depth = instance->GetDepth();
    CInstance* after = list->tail;
    if (list->lastPlaced != nullptr && depth == list->lastPlaced->sortDepth) {
        after = list->lastPlaced;
    } else {
        // Walks back from the tail and stops at an equal depth, so newcomers go behind their
        // equals: 20 put into 10, 20, 30 lands just before 30.
        while (after != nullptr && depth < after->sortDepth)
            after = after->listPrevious;
    }
    instance->listPrevious = after;
    instance->listNext = after != nullptr ? after->listNext : list->head;
    (after != nullptr ? after->listNext : list->head) = instance;
    (instance->listNext != nullptr ? instance->listNext->listPrevious : list->tail) = instance;
    instance->sortDepth = depth;
    list->lastPlaced = instance;
}

void InstanceList_Append(InstanceList* list, CInstance* instance) {
    ++list->count;
    instance->listPrevious = list->tail;
    instance->listNext = nullptr;
    (list->tail != nullptr ? list->tail->listNext : list->head) = instance;
    list->tail = instance;
    list->lastPlaced = nullptr;
}

void InstanceList_Remove(InstanceList* list, CInstance* instance) {
    // Otherwise the next insertion could read an instance that has left the list.
    if (instance == list->lastPlaced) list->lastPlaced = nullptr;
    (instance->listPrevious != nullptr ? instance->listPrevious->listNext : list->head) = instance->listNext;
    (instance->listNext != nullptr ? instance->listNext->listPrevious : list->tail) = instance->listPrevious;
    instance->listNext = nullptr;
    instance->listPrevious = nullptr;
    --list->count;
}

} // namespace vornak
