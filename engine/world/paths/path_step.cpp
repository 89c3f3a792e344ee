#include "engine/world/paths/path_step.h"

#include <cmath>

#include "engine/world/instances/instance.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {
namespace {

enum PathEndAction : std::int32_t { kEndStop = 0, kEndRestart = 1, kEndContinue = 2, kEndReverse = 3 };

/// The path's offset from its start at `position`, turned by the orientation and scaled.
void Offset(const CPath& path, float position, float cosO, float sinO, float scale, float* x, float* y) {
    const float dx = path.GetX(position) - path.GetX(0);
    const float dy = path.GetY(position) - path.GetY(0);
    *x = (sinO * dy + cosO * dx) * scale;
    *y = (cosO * dy - sinO * dx) * scale;
}

} // namespace

bool CInstance_PathStep(CInstance* instance) {
    const InstancePathState* state = instance->GetPathState();
    if (state == nullptr) return false;
    const CPath* path = Rooms().Path_Get(state->pathIndex);
    if (path == nullptr) return false;
    const float length = path->Length();
    const float scale = state->pathScale;
    // A scale of 0 would divide by zero; a negative one is refused by path_start.
    if (!(length > 0) || !(scale > 0)) return false;
    const float orientation = state->pathOrientation * 3.1415927f / 180.0f;
    const float cosO = std::cos(orientation);
    const float sinO = std::sin(orientation);
    float p = state->pathPosition;
    float v = state->pathSpeed;
    p += v * (path->GetSpeed(p) / (scale * 100)) / length;

    bool reached = false;
    bool leave = false;
    if (p <= 0 || p >= 1) {
        reached = v != 0;
        const bool backwards = p < 0 || (p == 0 && v < 0);
        const bool forwards = p > 1 || (p == 1 && v > 0);
        switch (state->pathEndAction) {
        case kEndStop:
            if (backwards || forwards) {
                p = backwards ? 0.0f : 1.0f;
                leave = true;
            }
            break;
        case kEndRestart:
        case kEndContinue:
            if (backwards || forwards) {
                p += backwards ? 1.0f : -1.0f;
                if (state->pathEndAction == kEndContinue) {
                    float ex, ey;
                    Offset(*path, 1, cosO, sinO, scale, &ex, &ey);
                    const float sign = backwards ? -1.0f : 1.0f;
                    instance->SetPathStartX(state->pathStartX + sign * ex);
                    instance->SetPathStartY(state->pathStartY + sign * ey);
                }
            }
            break;
        case kEndReverse:
            if (p <= 0) {
                p = -p;
                v = std::fabs(v);
            } else {
                p = 2 - p;
                v = -std::fabs(v);
            }
            break;
        default:
            p = 1;
            leave = true;
            break;
        }
    }
    instance->SetPathPosition(p);
    instance->SetPathSpeed(v);
    if (leave) instance->SetPathIndex(-1);

    float ox, oy;
    Offset(*path, p, cosO, sinO, scale, &ox, &oy);
    const float targetX = ox + state->pathStartX;
    const float targetY = oy + state->pathStartY;
    instance->SetHSpeed(targetX - instance->GetX());
    instance->SetVSpeed(targetY - instance->GetY());
    if (instance->GetSpeed() != 0) instance->SetSpeed(0);
    instance->SetPosition(targetX, targetY);
    return reached;
}

} // namespace vornak
