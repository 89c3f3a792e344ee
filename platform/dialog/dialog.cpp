/*
 * Reaches the process's one dialog provider, which is a NullDialogProvider until
 * Dialog_SetProvider installs another. DialogProvider_Make only builds a provider or reports why
 * it could not; the caller must install the result for it to take effect. The base-class bodies
 * show nothing and return false or an empty optional.
 */
#include "platform/dialog/dialog.h"

#include "platform/base/process_wide.h"
#include "platform/dialog/null/null_dialog.h"
#include "platform/dialog/sdl2/sdl2_dialog.h"

namespace vornak {
namespace {

std::unique_ptr<DialogProvider> DefaultProvider() {
    return std::make_unique<NullDialogProvider>();
}

using Provider = ProcessWide<DialogProvider, DefaultProvider>;

} // namespace

bool DialogProvider::ShowMessage(const std::string&, const std::string&) {
    return false;
}
std::optional<bool> DialogProvider::ShowQuestion(const std::string&, const std::string&) {
    return std::nullopt;
}
std::optional<std::string> DialogProvider::InputText(const std::string&, const std::string&,
                                                     const std::string&) {
    return std::nullopt;
}
std::optional<LoginAnswer> DialogProvider::Login(const std::string&, const std::string&, const std::string&) {
    return std::nullopt;
}
std::optional<std::string> DialogProvider::OpenFile(const FileDialogRequest&) {
    return std::nullopt;
}
std::optional<std::string> DialogProvider::SaveFile(const FileDialogRequest&) {
    return std::nullopt;
}

void Dialog_WipeText(std::string& text) {
    // Volatile writes: the compiler may not drop stores to memory that is about to be released.
    volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        bytes[i] = '\0';
    // Must follow the loop: clear() sets size() to 0 without erasing the characters, so run first
    // it would leave the loop nothing to overwrite.
    text.clear();
}

// The reference lasts until the next Dialog_SetProvider, which destroys the provider it replaces,
// so fetch it anew instead of storing it.
DialogProvider& Dialog_Provider() {
    return Provider::Get();
}

PlatformResult<std::unique_ptr<DialogProvider>> DialogProvider_Make(DialogBackend backend) {
    switch (backend) {
    case DialogBackend::Sdl2:
        return Sdl2DialogProvider::Make();
    case DialogBackend::Null:
        // The conversion to the base pointer is spelled out because the return allows only one
        // implicit user-defined conversion, and PlatformResult's constructor uses it.
        return std::unique_ptr<DialogProvider>(std::make_unique<NullDialogProvider>());
    }
    return PlatformStatus::Failure("Unknown dialog backend");
}

void Dialog_SetProvider(std::unique_ptr<DialogProvider> provider) {
    // Passing null installs a fresh default provider, so there is still one to call.
    Provider::Install(std::move(provider));
}

// Answers 1 for Abort and 0 for any other choice; null text is shown as empty.
int Dialog_ShowErrorChoice(const char* text, bool allowIgnore) {
    return Provider::Get().ShowError("Code Error", text != nullptr ? text : "", allowIgnore) ==
                   DialogChoice::Abort
               ? 1
               : 0;
}

} // namespace vornak
