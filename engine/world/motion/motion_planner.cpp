/*
 * Moves an instance towards a goal, straight or by turning around obstacles, and plans whole paths
 * by repeating such steps. The path forms move the instance itself, record each position it takes,
 * store the points in the path and then put the instance's pose back. Every move is first tested
 * with Motion_PlaceIsFree. The turning steps share one set of settings, so a change to it affects
 * all instances from their next step.
 */
#include "engine/world/motion/motion_planner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/world/collision/collision_queries.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_targets.h"
#include "engine/world/motion/motion_constants.h"
#include "engine/world/paths/path.h"

namespace vornak {
namespace {

// Turning on the spot adds no length, so a path needs some patience before it counts as stuck: at
// 10 degrees a turn, a full circle takes 36 steps.
constexpr std::int32_t kMaxStalledSteps = 101;

PotentialSettings g_settings;

/// The instance's x, y and direction, put back when the path forms end.
class SavedPose {
  public:
    explicit SavedPose(CInstance* instance)
        : m_instance(instance), m_x(instance->GetX()), m_y(instance->GetY()),
          m_direction(instance->GetDirection()) {}
    // Runs on every way out of the path forms, so no exit needs its own restore. The instance must
    // outlive this object.
    ~SavedPose() {
        m_instance->SetPosition(m_x, m_y);
        m_instance->SetDirection(m_direction);
    }
    // A copy would restore the pose a second time, possibly after later moves.
    SavedPose(const SavedPose&) = delete;
    SavedPose& operator=(const SavedPose&) = delete;

  private:
    CInstance* m_instance;
    float m_x, m_y, m_direction;
};

/// The points a path form records; becomes the straight open path at the end.
class PathRecorder {
  public:
    void Add(double x, double y) {
        const PathPoint point{static_cast<float>(x), static_cast<float>(y), kPlannedPointSpeed};
        // The first point has no predecessor and adds no length. A repeated position adds exactly
        // 0, which is how Motion_PotentialPath notices a stall.
        if (!m_points.empty()) {
            // The same sum as the path's own length.
            const float dx = point.x - m_points.back().x;
            const float dy = point.y - m_points.back().y;
            m_length += std::sqrt(dx * dx + dy * dy);
        }
        m_points.push_back(point);
    }
    void AddPosition(const CInstance* instance) { Add(instance->GetX(), instance->GetY()); }
    float Length() const { return m_length; }
    // Gives the points away, so it must be the last call on the recorder.
    void StoreInto(GamePath* path) { path->SetPoints(std::move(m_points), 0, false); }

  private:
    std::vector<PathPoint> m_points;
    float m_length = 0;
};

double Distance(const CInstance* instance, double x, double y) {
    return std::hypot(x - instance->GetX(), y - instance->GetY());
}

/// Turns the instance towards (x, y) and moves it there.
void MoveTo(CInstance* instance, double x, double y) {
    // The direction is taken from the old position and so must be set before the move; afterwards
    // both points would coincide and the answer would be 0.
    instance->SetDirection(
        static_cast<float>(Motion_PointDirection(instance->GetX(), instance->GetY(), x, y)));
    instance->SetPosition(static_cast<float>(x), static_cast<float>(y));
}

/// One try of the potential step at angle `a` (degrees).
bool TryDirection(CInstance* instance, double a, double step, std::int32_t object, bool checkAll) {
    // Only the comparison uses the normalised angle. The move and the new direction use `a` as
    // given, which may be negative, such as 10 - 30 = -20.
    double angle = a;
    while (angle <= 0)
        angle += 360;
    while (angle >= 360)
        angle -= 360;
    double direction = instance->GetDirection();
    while (direction < 0)
        direction += 360;
    while (direction >= 360)
        direction -= 360;
    double difference = std::fabs(direction - angle);
    // Takes the shorter way round: 350 and 10 differ by 340, which becomes a turn of 20.
    if (difference > 180) difference = 360 - difference;
    // Too sharp a turn fails even if the place is free, so an instance facing away from every free
    // direction stays where it is.
    if (difference > g_settings.maxRotation) return false;
    const double c = std::cos(a * kMotionPi / 180);
    const double s = std::sin(a * kMotionPi / 180);
    const double x = instance->GetX();
    const double y = instance->GetY();
    // The place further ahead is tested as well as the step itself, so the instance turns before
    // it touches an obstacle. The sine is subtracted because y grows downwards: 90 degrees lowers
    // y.
    const double ahead = g_settings.aheadFactor * step;
    if (!Motion_PlaceIsFree(instance, x + c * ahead, y - s * ahead, object, checkAll)) return false;
    if (!Motion_PlaceIsFree(instance, x + c * step, y - s * step, object, checkAll)) return false;
    instance->SetDirection(static_cast<float>(a));
    instance->SetPosition(static_cast<float>(x + c * step), static_cast<float>(y - s * step));
    return true;
}

} // namespace

const PotentialSettings& Motion_GetPotentialSettings() {
    return g_settings;
}

void Motion_SetPotentialSettings(double maxRotation, double rotationStep, double aheadFactor,
                                 bool rotateOnSpot) {
    g_settings.maxRotation = std::max(maxRotation, 1.0);
    // Motion_PotentialStep adds this to its loop counter, so 0 would never end the loop. At the
    // minimum of 1 the loop runs at most 180 rounds.
    g_settings.rotationStep = std::max(rotationStep, 1.0);
    // Below 1 the look-ahead would fall short of the step itself.
    g_settings.aheadFactor = std::max(aheadFactor, 1.0);
    g_settings.rotateOnSpot = rotateOnSpot;
}

double Motion_PointDirection(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Vertical directions are answered apart so that they are exactly 90 or 270, which the rounded
    // kMotionPi would miss slightly. Two equal points give 0.
    if (dx == 0) {
        if (dy > 0) return 270;
        return dy < 0 ? 90 : 0;
    }
    const double a = std::atan2(dy, dx) * 180 / kMotionPi;
    // Turns the angle counter-clockwise for a downward y: an offset of (10, -10) gives -45 and
    // answers 45, while (10, 10) gives 45 and answers 315.
    return a <= 0 ? -a : 360 - a;
}

bool Motion_PlaceIsFree(CInstance* instance, double x, double y, std::int32_t object, bool checkAll) {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // checkAll matters only for kTargetAll. A particular object is tested by Place_Meeting
    // whatever the flag says.
    if (object == kTargetAll) {
        return checkAll ? Place_Empty(instance, fx, fy, kTargetAll) : Place_FreeWorker(instance, fx, fy);
    }
    return !Place_Meeting(instance, object, fx, fy);
}

bool Motion_LinearStep(CInstance* instance, double xg, double yg, double step, std::int32_t object,
                       bool checkAll) {
    const double x = instance->GetX();
    const double y = instance->GetY();
    if (x == xg && y == yg) return true;
    const double distance = Distance(instance, xg, yg);
    // True means the goal is within one step; whether the instance moves there still depends on
    // the place being free.
    const bool reached = step >= distance;
    // From (0, 0) to (30, 40) the distance is 50, so a step of 10 aims at (6, 8). The last step
    // takes the goal's own coordinates and cannot overshoot. The distance is not 0 here, since
    // equal positions returned above.
    const double tx = reached ? xg : x + (xg - x) * step / distance;
    const double ty = reached ? yg : y + (yg - y) * step / distance;
    if (Motion_PlaceIsFree(instance, tx, ty, object, checkAll)) MoveTo(instance, tx, ty);
    return reached;
}

bool Motion_LinearPath(CInstance* instance, GamePath* path, double xg, double yg, double step,
                       std::int32_t object, bool checkAll) {
    if (path == nullptr || step <= 0) return false;
    SavedPose saved(instance);
    PathRecorder recorder;
    bool reached = false;
    for (;;) {
        recorder.AddPosition(instance);
        const float x = instance->GetX();
        const float y = instance->GetY();
        if (Motion_LinearStep(instance, xg, yg, step, object, checkAll)) {
            recorder.Add(xg, yg);
            reached = true;
            break;
        }
        // A straight step tries a single place, so one that did not move would fail the same way
        // again, and the path ends at once.
        if (instance->GetX() == x && instance->GetY() == y) break;
    }
    // Stored even when the goal was not reached; the path then ends at the last position.
    recorder.StoreInto(path);
    return reached;
}

bool Motion_PotentialStep(CInstance* instance, double xg, double yg, double step, std::int32_t object,
                          bool checkAll) {
    const double x = instance->GetX();
    const double y = instance->GetY();
    if (x == xg && y == yg) return true;
    // The final step goes straight to the goal, without the turning limit or the look-ahead.
    if (step >= Distance(instance, xg, yg)) {
        if (Motion_PlaceIsFree(instance, xg, yg, object, checkAll)) MoveTo(instance, xg, yg);
        return true;
    }
    const double direction = Motion_PointDirection(x, y, xg, yg);
    // Widens the search on both sides of the goal's direction. With direction 90 and a rotation
    // step of 30 it tries 90, then 60 and 120, then 30 and 150, so the smaller deviation wins, and
    // the clockwise side wins a tie.
    for (double s = 0; s < 180; s += g_settings.rotationStep) {
        if (TryDirection(instance, direction - s, step, object, checkAll) ||
            TryDirection(instance, direction + s, step, object, checkAll)) {
            return false;
        }
    }
    if (g_settings.rotateOnSpot) {
        // Turning in place can bring a free direction within maxRotation for a later step.
        instance->SetDirection(static_cast<float>(instance->GetDirection() + g_settings.maxRotation));
    }
    return false;
}

bool Motion_PotentialPath(CInstance* instance, GamePath* path, double xg, double yg, double step,
                          double factor, std::int32_t object, bool checkAll) {
    // Refused before anything is touched. A factor below 1 would allow less than the straight
    // distance.
    if (path == nullptr || factor < 1 || step <= 0) return false;
    SavedPose saved(instance);
    // Measured once from the starting place: 100 away with a factor of 4 allows a length of 400.
    // This limit also ends a path that keeps circling, which the stall count would not catch.
    const double maxLength = Distance(instance, xg, yg) * factor;
    PathRecorder recorder;
    recorder.AddPosition(instance);
    std::int32_t stalled = 0;
    float lastLength = 0;
    bool reached = false;
    for (;;) {
        if (Motion_PotentialStep(instance, xg, yg, step, object, checkAll)) {
            recorder.Add(xg, yg);
            reached = true;
            break;
        }
        recorder.AddPosition(instance);
        if (recorder.Length() > maxLength) break;
        // Any growth in length clears the count, so only steps without movement in a row add up to
        // a stall.
        if (recorder.Length() != lastLength) {
            stalled = 0;
            lastLength = recorder.Length();
        } else if (++stalled >= kMaxStalledSteps) {
            break;
        }
    }
    recorder.StoreInto(path);
    return reached;
}

} // namespace vornak
