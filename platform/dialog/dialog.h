#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/platform_result.h"

/// The platform's modal dialogs. Backends: sdl2/ (SDL message boxes where there is a display:
/// errors, messages and questions) and null/ (answers at once, cancelled unless a test scripted
/// an answer, so nothing waits for input). A dialog a backend cannot show answers cancelled.
/// All calls are main-thread only and block until the dialog closes.
namespace vornak {

enum class DialogChoice {
    Abort,
    Ignore,
    Cancelled, ///< no dialog could be shown
};

/// What a login dialog answers after "OK". The password is the caller's to wipe
/// (Dialog_WipeText) once used; it is never joined to the user name nor logged.
struct LoginAnswer {
    std::string userName;
    std::string password;
};

/// The file dialogs' texts, all optional (empty: the platform's default).
struct FileDialogRequest {
    std::string filter;
    std::string defaultName;
    std::string folder;
    std::string title;
};

/// Every dialog but the error box answers cancelled unless a backend overrides it.
class DialogProvider {
  public:
    virtual ~DialogProvider() = default;
    /// Shows `text` with the buttons Abort, Ignore (only when `allowIgnore`) and Copy (puts the
    /// text on the clipboard and keeps the dialog open). Blocks until a choice is made.
    virtual DialogChoice ShowError(const std::string& caption, const std::string& text, bool allowIgnore) = 0;
    /// A message with "OK"; false when it could not be shown.
    virtual bool ShowMessage(const std::string& caption, const std::string& text);
    /// A question with "Yes" and "No": true for "Yes"; nothing when it could not be shown.
    virtual std::optional<bool> ShowQuestion(const std::string& caption, const std::string& text);
    /// A text field under `prompt` holding `defaultText`: the text after "OK", nothing after
    /// "Cancel".
    virtual std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                                 const std::string& defaultText);
    /// User name and password fields, filled with the initial texts: nothing after "Cancel".
    virtual std::optional<LoginAnswer> Login(const std::string& caption, const std::string& userName,
                                             const std::string& password);
    /// The chosen path, nothing when cancelled.
    virtual std::optional<std::string> OpenFile(const FileDialogRequest& request);
    virtual std::optional<std::string> SaveFile(const FileDialogRequest& request);
};

/// Overwrites the text's bytes before emptying it, so a secret leaves no copy in that buffer.
void Dialog_WipeText(std::string& text);

/// The process-wide provider (never null).
DialogProvider& Dialog_Provider();

enum class DialogBackend : uint8_t { Sdl2, Null };

/// Makes the dialog provider of the given backend. The SDL backend needs a display to show its
/// boxes on and fails without one.
PlatformResult<std::unique_ptr<DialogProvider>> DialogProvider_Make(DialogBackend backend);

/// Installs the process-wide provider, which Dialog_ShowErrorChoice uses too; null installs the
/// null backend again (the one there at start).
void Dialog_SetProvider(std::unique_ptr<DialogProvider> provider);
/// Shows the error dialog ("Code Error") through the process-wide provider: 1 for Abort, 0 for
/// Ignore or when no dialog could be shown; the engine's error report takes this as its dialog.
int Dialog_ShowErrorChoice(const char* text, bool allowIgnore);

} // namespace vornak
