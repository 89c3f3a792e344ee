#pragma once

#include <cstdint>
#include <string>

/// --screenshot with --screenshot-on: instead of the last frame, the first one presented while an
/// instance of an object lives on from the frame before, so that it has run a step of its own and
/// drawn what that step made; for what shows for a frame or two only (a shot, a flash). Main thread
/// only.
namespace vornak {

class ScreenshotTrigger {
  public:
    /// Waits for an instance of the object named `object` to write `path`; an empty name arms
    /// nothing, and the frame limit's screenshot stays the last frame.
    void Arm(const std::string& path, const std::string& object);
    bool Armed() const { return !m_object.empty(); }

    /// After a presented frame: writes it once, the first time the object's first instance is
    /// one that was there after the frame before.
    void Check();

  private:
    std::string m_path;
    std::string m_object;
    int32_t m_objectIndex = -1; ///< found on the first check, once the game is loaded
    bool m_resolved = false;
    int32_t m_previousId = -1; ///< the object's first instance after the frame before; -1 none
    bool m_written = false;
};

/// The trigger of the running program (unarmed unless --screenshot-on was given).
ScreenshotTrigger& Runner_ScreenshotTrigger();

} // namespace vornak
