/*
 * Writes one screenshot when an object's first instance is the same in two successive checks. Arm
 * resets all progress; Check is meant to run once per presented frame.
 */
#include "engine/app/frame/screenshot_trigger.h"

#include "engine/app/frame/screenshot.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_queries.h"
#include "engine/world/objects/object_table.h"

namespace vornak {

void ScreenshotTrigger::Arm(const std::string& path, const std::string& object) {
    m_path = path;
    m_object = object;
    m_objectIndex = -1;
    m_resolved = false;
    m_previousId = -1;
    m_written = false;
}

void ScreenshotTrigger::Check() {
    if (!Armed() || m_written || m_path.empty()) return;
    if (!m_resolved) {
        // Looked up once only; a name that is not found is not tried again until Arm.
        m_objectIndex = Object_FindByName(m_object);
        m_resolved = true;
    }
    const CInstance* first = m_objectIndex >= 0 ? Instance_Find(nullptr, nullptr, m_objectIndex, 0) : nullptr;
    const int32_t previous = m_previousId;
    m_previousId = first != nullptr ? first->id : -1;
    // With first ids none, 7, 7 the third check writes; with 7, 8 the wait starts again from 8.
    if (first == nullptr || first->id != previous) return;
    // Set before writing, so a failed write is not repeated every frame.
    m_written = true;
    (void)Screenshot_WriteBackBuffer(m_path);
}

ScreenshotTrigger& Runner_ScreenshotTrigger() {
    static ScreenshotTrigger trigger;
    return trigger;
}

} // namespace vornak
