/*
 * Turns each dialog call into a lookup in a scripted queue. The overrides pick the queue, the
 * cancelled value and the texts, and Answer does the rest. The queues, the record and the hook are
 * public fields shared by all calls.
 */
#include "platform/dialog/null/null_dialog.h"

namespace vornak {

// The hook runs before the queue is looked at, so a dialog started inside it takes its answer
// first: with inputs "a" and "b", an InputText call in the hook gets "a" and the outer one "b".
// The hook runs for such inner dialogs too, so it must stop by itself.
template <typename T>
T NullDialogProvider::Answer(std::deque<T>& queue, T cancelled, std::string kind,
                             std::vector<std::string> texts) {
    if (record) shown.push_back({std::move(kind), std::move(texts)});
    if (whileShown != nullptr) whileShown(*this);
    if (queue.empty()) return cancelled;
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

DialogChoice NullDialogProvider::ShowError(const std::string& caption, const std::string& text,
                                           bool allowIgnore) {
    // The third text keeps `allowIgnore` in the record, where a test can compare it.
    return Answer(errors, DialogChoice::Cancelled, "error",
                  {caption, text, allowIgnore ? "ignore" : "abort only"});
}

bool NullDialogProvider::ShowMessage(const std::string& caption, const std::string& text) {
    return Answer(messages, false, "message", {caption, text});
}

std::optional<bool> NullDialogProvider::ShowQuestion(const std::string& caption, const std::string& text) {
    // T is spelled out because std::nullopt has its own type and would clash with the T deduced
    // from the queue.
    return Answer<std::optional<bool>>(questions, std::nullopt, "question", {caption, text});
}

std::optional<std::string> NullDialogProvider::InputText(const std::string& caption,
                                                         const std::string& prompt,
                                                         const std::string& defaultText) {
    return Answer<std::optional<std::string>>(inputs, std::nullopt, "input", {caption, prompt, defaultText});
}

std::optional<LoginAnswer> NullDialogProvider::Login(const std::string& caption, const std::string& userName,
                                                     const std::string& password) {
    return Answer<std::optional<LoginAnswer>>(logins, std::nullopt, "login", {caption, userName, password});
}

std::optional<std::string> NullDialogProvider::OpenFile(const FileDialogRequest& request) {
    return Answer<std::optional<std::string>>(
        openFiles, std::nullopt, "open",
        {request.filter, request.defaultName, request.folder, request.title});
}

std::optional<std::string> NullDialogProvider::SaveFile(const FileDialogRequest& request) {
    return Answer<std::optional<std::string>>(
        saveFiles, std::nullopt, "save",
        {request.filter, request.defaultName, request.folder, request.title});
}

} // namespace vornak
