#pragma once

#include <memory>
#include <string>

/// The platform's modal message boxes, in place of the original's Win32 dialogs. Backends:
/// sdl2/ (an SDL message box where there is a display) and null/ (answers Cancelled at once, so
/// nothing waits for input). All calls are main-thread only.
namespace vornak {

enum class DialogChoice {
    Abort,
    Ignore,
    Cancelled, ///< no dialog could be shown
};

class DialogProvider {
  public:
    virtual ~DialogProvider() = default;
    /// Shows `text` with the buttons Abort, Ignore (only when `allowIgnore`) and Copy (puts the
    /// text on the clipboard and keeps the dialog open). Blocks until a choice is made.
    virtual DialogChoice ShowError(const std::string& caption, const std::string& text, bool allowIgnore) = 0;
};

/// The null backend when `headless` or when no display is present, else the SDL backend.
std::unique_ptr<DialogProvider> Dialog_CreateProvider(bool headless);

/// The process-wide provider used by Dialog_ShowErrorChoice (initially the null backend).
void Dialog_SetProvider(std::unique_ptr<DialogProvider> provider);
/// Shows the error dialog ("Code Error") through the process-wide provider: 1 for Abort, 0 for
/// Ignore or when no dialog could be shown; the engine's error report takes this as its dialog.
int Dialog_ShowErrorChoice(const char* text, bool allowIgnore);

} // namespace vornak
