/*
 * Keeps the view placements in one fixed table together with a count of the active ones. The count
 * is adjusted with each change of a record's flag, so writes must go through these functions for
 * the two to agree.
 */
#include "engine/app/window/view_ports.h"

#include <array>

#include "engine/app/window/view_source.h"

namespace vornak {

namespace {

struct ViewPorts {
    std::array<ViewPortRecord, kViewPortCount> records;
    int32_t active = 0;
};

ViewPorts& Ports() {
    static ViewPorts ports;
    return ports;
}

bool InRange(int32_t index) {
    return index >= 0 && index < kViewPortCount;
}

} // namespace

void ViewPort_Set(int32_t index, const ViewPortPlacement& p) {
    if (!InRange(index)) return;
    ViewPorts& ports = Ports();
    ViewPortRecord& record = ports.records[index];
    // Only a change from inactive to active counts: setting record 3 twice in a row adds 1, not 2.
    if (!record.active) ++ports.active;
    record = {true,    p.viewX,     p.viewY,      p.viewWidth, p.viewHeight, p.portX,
              p.portY, p.portWidth, p.portHeight, p.angle,     p.flags,      p.camera};
}

void ViewPort_Clear(int32_t index) {
    if (!InRange(index)) return;
    ViewPorts& ports = Ports();
    if (ports.records[index].active) --ports.active;
    // Only the flag drops. The old placement stays in the record, so readers must test active
    // first.
    ports.records[index].active = false;
}

void ViewPort_ClearAll() {
    ViewPorts& ports = Ports();
    ports.records.fill(ViewPortRecord{});
    ports.active = 0;
    Window_ViewSource().enableAppSurfaceKeepingAspect();
}

const ViewPortRecord& ViewPort_Get(int32_t index) {
    static const ViewPortRecord kNone;
    return InRange(index) ? Ports().records[index] : kNone;
}

int32_t ViewPort_ActiveCount() {
    return Ports().active;
}

} // namespace vornak
