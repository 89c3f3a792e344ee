#pragma once

#include "engine/gfx/cameras/camera_manager.h"
#include "engine/world/saved/saved_game.h"

/// The cameras' section of a saved game: every camera slot in the camera manager's saved form.
/// Main thread only.
namespace vornak {

class CamerasSection final : public SavedGameSection {
  public:
    bool Write(BufferValueWriter& out) override;
    bool Read(BufferValueReader& in, std::string* error) override;
    /// Replaces every camera by the ones read.
    void Apply() override;

  private:
    SavedCameras m_read;
};

} // namespace vornak
