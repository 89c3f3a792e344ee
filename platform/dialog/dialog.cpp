#include "platform/dialog/dialog.h"

#include "platform/dialog/null/null_dialog.h"
#include "platform/dialog/sdl2/sdl2_dialog.h"

namespace vornak {
namespace {

std::unique_ptr<DialogProvider>& Provider() {
    static std::unique_ptr<DialogProvider> provider = std::make_unique<NullDialogProvider>();
    return provider;
}

} // namespace

std::unique_ptr<DialogProvider> Dialog_CreateProvider(bool headless) {
    if (headless || !Sdl2_DisplayPresent()) {
        return std::make_unique<NullDialogProvider>();
    }
    return std::make_unique<Sdl2DialogProvider>();
}

void Dialog_SetProvider(std::unique_ptr<DialogProvider> provider) {
    Provider() = provider != nullptr ? std::move(provider) : std::make_unique<NullDialogProvider>();
}

int Dialog_ShowErrorChoice(const char* text, bool allowIgnore) {
    return Provider()->ShowError("Code Error", text != nullptr ? text : "", allowIgnore) ==
                   DialogChoice::Abort
               ? 1
               : 0;
}

} // namespace vornak
