#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"

namespace vornak {

/// Shows nothing: answers every dialog from queues that tests fill beforehand, and cancelled once
/// a queue is empty (so always, unless a test scripts an answer), so nothing waits for input.
/// With `record` set (tests set it), keeps what each dialog was shown; a headless run keeps
/// nothing, so no dialog text (a login's password among them) stays in memory or piles up.
class NullDialogProvider final : public DialogProvider {
  public:
    /// One dialog as it was asked: its kind ("error", "message", "question", "input", "login",
    /// "open", "save") and its texts in call order.
    struct Shown {
        std::string kind;
        std::vector<std::string> texts;
        bool operator==(const Shown&) const = default;
    };

    std::deque<DialogChoice> errors;
    std::deque<bool> messages; ///< false: the box could not be shown
    std::deque<std::optional<bool>> questions;
    std::deque<std::optional<std::string>> inputs;
    std::deque<std::optional<LoginAnswer>> logins;
    std::deque<std::optional<std::string>> openFiles;
    std::deque<std::optional<std::string>> saveFiles;
    bool record = false;
    std::vector<Shown> shown;
    /// Runs inside every dialog, after it was recorded (e.g. to start another dialog meanwhile).
    void (*whileShown)(NullDialogProvider& self) = nullptr;

    DialogChoice ShowError(const std::string& caption, const std::string& text, bool allowIgnore) override;
    bool ShowMessage(const std::string& caption, const std::string& text) override;
    std::optional<bool> ShowQuestion(const std::string& caption, const std::string& text) override;
    std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                         const std::string& defaultText) override;
    std::optional<LoginAnswer> Login(const std::string& caption, const std::string& userName,
                                     const std::string& password) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;

  private:
    template <typename T>
    T Answer(std::deque<T>& queue, T cancelled, std::string kind, std::vector<std::string> texts);
};

} // namespace vornak
