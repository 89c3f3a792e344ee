/*
 * Passes the saved game's camera section to the camera manager; cameras read wait in m_read, and
 * the live ones stay untouched until Apply.
 */
#include "engine/gfx/cameras/camera_save_section.h"

namespace vornak {

bool CamerasSection::Write(BufferValueWriter& out) {
    return CameraManager_WriteSaved(out);
}

bool CamerasSection::Read(BufferValueReader& in, std::string* error) {
    if (CameraManager_ReadSaved(in, &m_read)) return true;
    m_read.clear();
    *error = "a camera slot is short or names an id outside the slots";
    return false;
}

void CamerasSection::Apply() {
    CameraManager_ApplySaved(m_read);
}

} // namespace vornak
