/*
 * Stores an instance's path and timeline settings in a state object made on first write, and
 * starts the instance on a path. PathStart goes through the same setters as outside callers, so
 * clamping and creation of the state happen in one place.
 */
#include <algorithm>

#include "engine/world/instances/instance.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {

// Setters must go through here, since m_pathState stays null until the first of them runs.
InstancePathState& CInstance::PathState() {
    if (m_pathState == nullptr) m_pathState = std::make_unique<InstancePathState>();
    return *m_pathState;
}

void CInstance::SetPathIndex(std::int32_t index) {
    PathState().pathIndex = index;
}

void CInstance::SetPathPosition(float position) {
    // Path positions are fractions of the length, hence the clamp; timeline positions are stored
    // as given.
    PathState().pathPosition = std::clamp(position, 0.0f, 1.0f);
}

void CInstance::SetPathPositionPrevious(float position) {
    PathState().pathPositionPrevious = std::clamp(position, 0.0f, 1.0f);
}

void CInstance::SetTimelineIndex(std::int32_t index) {
    PathState().timelineIndex = index;
}

void CInstance::SetTimelinePosition(float position) {
    PathState().timelinePosition = position;
}

void CInstance::SetTimelineSpeed(float speed) {
    PathState().timelineSpeed = speed;
}

void CInstance::SetTimelinePrevious(float position) {
    PathState().timelinePrevious = position;
}

void CInstance::SetPathSpeed(float speed) {
    PathState().pathSpeed = speed;
}

void CInstance::SetPathScale(float scale) {
    PathState().pathScale = scale;
}

void CInstance::SetPathOrientation(float orientation) {
    PathState().pathOrientation = orientation;
}

void CInstance::SetPathEndAction(std::int32_t action) {
    PathState().pathEndAction = action;
}

void CInstance::SetPathStartX(float x) {
    PathState().pathStartX = x;
}

void CInstance::SetPathStartY(float y) {
    PathState().pathStartY = y;
}

void CInstance::PathStart(std::int32_t pathIndex, float speed, float scale, float orientation, bool relative,
                          std::int32_t endAction) {
    // Comes first because it also creates the state that later lines read directly through
    // m_pathState. A negative index is stored and ends the call with the other settings untouched.
    SetPathIndex(pathIndex);
    if (pathIndex < 0) return;
    const CPath* path = Rooms().Path_Get(pathIndex);
    // Written as a negation so that a NaN length is refused along with zero.
    if (path == nullptr || !(path->Length() > 0)) {
        SetPathIndex(-1);
        return;
    }
    SetPathSpeed(speed);
    // A negative speed runs the path backwards, so it begins at the end.
    SetPathPosition(speed >= 0 ? 0.0f : 1.0f);
    SetPathPositionPrevious(m_pathState->pathPosition);
    SetPathScale(scale);
    // By now speed, position and scale are already stored; orientation, end action and start point
    // keep their old values.
    if (scale < 0) {
        SetPathIndex(-1);
        return;
    }
    SetPathOrientation(orientation);
    SetPathEndAction(endAction);
    if (relative) {
        SetPathStartX(m_x);
        SetPathStartY(m_y);
    } else {
        const float position = m_pathState->pathPosition;
        SetPosition(path->GetX(position), path->GetY(position));
        // The start point is the path's beginning even for a backward run, where the instance
        // itself was just placed at the end.
        SetPathStartX(path->GetX(0));
        SetPathStartY(path->GetY(0));
    }
}

} // namespace vornak
