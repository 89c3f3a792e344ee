#pragma once

#include "platform/dialog/dialog.h"

namespace vornak {

/// SDL message boxes. A box that SDL cannot show (no video device) answers Cancelled.
class Sdl2DialogProvider final : public DialogProvider {
  public:
    /// Fails when no display is present: a box would have nowhere to show.
    static PlatformResult<std::unique_ptr<DialogProvider>> Make();

    DialogChoice ShowError(const std::string& caption, const std::string& text, bool allowIgnore) override;
    bool ShowMessage(const std::string& caption, const std::string& text) override;
    std::optional<bool> ShowQuestion(const std::string& caption, const std::string& text) override;
};

/// True when SDL has a video driver that can put a window on a screen.
bool Sdl2_DisplayPresent();

} // namespace vornak
