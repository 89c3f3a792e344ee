/*
 * Describes the listener to game code as freshly created maps, built from arrays of key, number
 * and text, where a null text marks a numeric entry.
 */
#include "engine/audio/audio_listener.h"
#include "engine/ds/ds_map.h"

namespace vornak {

int32_t Audio_GetListenerInfo(int32_t index) {
    if (index != 0) return -1;
    const DsMapPair pairs[] = {{"name", 0.0, "default"}, {"mask", 1.0, nullptr}, {"index", 0.0, nullptr}};
    return DS_CreateMapFromPairs(pairs, 3);
}

int32_t Audio_GetListenerData(int32_t index) {
    // Folding a wrong index and a missing listener into one null pointer lets a single test refuse
    // both.
    const AudioListener* listener = index == 0 ? Audio_Listener() : nullptr;
    if (listener == nullptr) return -1;
    const DsMapPair pairs[] = {
        {"x", listener->position[0], nullptr},      {"y", listener->position[1], nullptr},
        {"z", listener->position[2], nullptr},      {"vx", listener->velocity[0], nullptr},
        {"vy", listener->velocity[1], nullptr},     {"vz", listener->velocity[2], nullptr},
        {"lookat_x", listener->lookAt[0], nullptr}, {"lookat_y", listener->lookAt[1], nullptr},
        {"lookat_z", listener->lookAt[2], nullptr}, {"up_x", listener->up[0], nullptr},
        {"up_y", listener->up[1], nullptr},         {"up_z", listener->up[2], nullptr},
    };
    // The count must match the rows above, so adding a key means raising it too.
    return DS_CreateMapFromPairs(pairs, 12);
}

} // namespace vornak
