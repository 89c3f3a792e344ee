/*
 * Builds the ds_maps for gesture events by collecting key and value pairs in a fixed array and
 * creating the map in one call. Window positions are the input; Room and Gui derive the other two
 * coordinate systems from them. Both builders return the index of the new map, which the caller
 * then has to look after.
 */
#include "engine/input/gesture_event_maps.h"

#include <array>
#include <string>

#include "engine/app/window/view_source.h"
#include "engine/app/window/window_coordinates.h"
#include "engine/ds/ds_map.h"

namespace vornak {

namespace {

struct Point {
    double x = 0, y = 0;
};

/// At most the 23 keys of a two-finger map.
class PairList {
  public:
    // The count is not tested, so a builder must stay within the 24 places; the two-finger map
    // already uses 23. Keys are held as pointers and must stay alive until Create has run.
    void Add(const char* key, double value) { m_pairs[m_count++] = {key, value, nullptr}; }
    void Add(const char* keyX, const char* keyY, Point point) {
        Add(keyX, point.x);
        Add(keyY, point.y);
    }
    int32_t Create() const { return DS_CreateMapFromPairs(m_pairs.data(), m_count); }

  private:
    std::array<DsMapPair, 24> m_pairs{};
    int32_t m_count = 0;
};

// The conversions work on whole pixels, so fractions are cut off toward zero first: a pinch centre
// at 100.5 is converted as 100, although its raw and GUI values keep the half.
Point Room(int32_t view, double windowX, double windowY) {
    const auto wx = static_cast<int32_t>(windowX), wy = static_cast<int32_t>(windowY);
    int32_t rx = wx, ry = wy;
    if (view < 0)
        Window_ToRoomCoords(wx, wy, rx, ry);
    else
        Window_ToViewRoomCoords(view, wx, wy, rx, ry);
    return {static_cast<double>(rx), static_cast<double>(ry)};
}

Point Gui(double windowX, double windowY) {
    const std::array<float, 16> m = Window_ViewSource().windowToGui();
    // The matrix is stored by columns: 0 and 1 scale x, 4 and 5 scale y, 12 and 13 shift. With
    // m[0] = m[5] = 0.5, m[12] = 10 and the rest 0, window (200, 100) becomes (110, 50).
    return {m[0] * windowX + m[4] * windowY + m[12], m[1] * windowX + m[5] * windowY + m[13]};
}

Point Raw(GesturePixel pixel) {
    return {static_cast<double>(pixel.x), static_cast<double>(pixel.y)};
}

Point Minus(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

} // namespace

int32_t Gesture_MakeSingleFingerMap(const SingleFingerMapArgs& args) {
    const Point raw = Raw(args.position), rawPrevious = Raw(args.previous), rawStart = Raw(args.start);
    PairList pairs;
    pairs.Add("gesture", args.gestureId);
    pairs.Add("touch", args.device);
    pairs.Add("posX", "posY", Room(args.view, raw.x, raw.y));
    pairs.Add("rawposX", "rawposY", raw);
    pairs.Add("guiposX", "guiposY", Gui(raw.x, raw.y));
    // Both positions are converted before subtracting, so offsets cancel and only scale and
    // rotation remain. Converting the raw difference itself would wrongly add the view's offset.
    pairs.Add("diffX", "diffY",
              Minus(Room(args.view, raw.x, raw.y), Room(args.view, rawPrevious.x, rawPrevious.y)));
    pairs.Add("rawdiffX", "rawdiffY", Minus(raw, rawPrevious));
    pairs.Add("guidiffX", "guidiffY", Minus(Gui(raw.x, raw.y), Gui(rawPrevious.x, rawPrevious.y)));
    pairs.Add("rawstartposX", "rawstartposY", rawStart);
    pairs.Add("guistartposX", "guistartposY", Gui(rawStart.x, rawStart.y));
    pairs.Add("viewstartposX", "viewstartposY", Room(args.view, rawStart.x, rawStart.y));
    if (args.extra.key != nullptr) pairs.Add(args.extra.key, args.extra.value);
    return pairs.Create();
}

int32_t Gesture_MakeTwoFingerMap(const TwoFingerMapArgs& args) {
    static const std::array<const char*, 12> kFingerKeys = {"posX1",    "posY1",    "rawposX1", "rawposY1",
                                                            "guiposX1", "guiposY1", "posX2",    "posY2",
                                                            "rawposX2", "rawposY2", "guiposX2", "guiposY2"};
    PairList pairs;
    pairs.Add("gesture", args.gestureId);
    pairs.Add("touch1", args.device1);
    pairs.Add("touch2", args.device2);
    const GesturePixel fingers[] = {args.position1, args.position2};
    for (int32_t finger = 0; finger < 2; ++finger) {
        const Point raw = Raw(fingers[finger]);
        // Each finger owns six consecutive keys, so the second finger starts at index 6, "posX2".
        const char* const* keys = &kFingerKeys[static_cast<size_t>(finger) * 6];
        pairs.Add(keys[0], keys[1], Room(args.view, raw.x, raw.y));
        pairs.Add(keys[2], keys[3], raw);
        pairs.Add(keys[4], keys[5], Gui(raw.x, raw.y));
    }
    // The keys live until the map is made: DS_CreateMapFromPairs copies them.
    const std::string name = args.centreName;
    // For "midpoint" this gives "midpointX", "rawmidpointX" and "guimidpointX" with their Y
    // partners. The centre name must not be null, since a std::string is built from it.
    const std::string keys[] = {name + "X",         name + "Y",         "raw" + name + "X",
                                "raw" + name + "Y", "gui" + name + "X", "gui" + name + "Y"};
    pairs.Add(keys[0].c_str(), keys[1].c_str(), Room(args.view, args.centreX, args.centreY));
    pairs.Add(keys[2].c_str(), keys[3].c_str(), Point{args.centreX, args.centreY});
    pairs.Add(keys[4].c_str(), keys[5].c_str(), Gui(args.centreX, args.centreY));
    pairs.Add(args.first.key, args.first.value);
    pairs.Add(args.second.key, args.second.value);
    return pairs.Create();
}

} // namespace vornak
