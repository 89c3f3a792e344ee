#include "engine/app/dialogs/dialogs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <deque>
#include <mutex>

#include "engine/app/window/window_operations.h"
#include "engine/core/report/console.h"
#include "engine/ds/ds_map.h"
#include "engine/net/async/async_request.h"
#include "platform/dialog/dialog.h"

namespace vornak {
namespace {

enum class DialogKind : int32_t { Input = 0, Question = 1, Message = 2, Login = 3 };

/// One asynchronous dialog. The request queue owns it; its destructor takes it off the pending
/// list, so a request deleted without its event (shutdown) leaves no dangling entry.
class DialogRequest final : public HTTP_REQ_CONTEXT {
  public:
    DialogRequest(DialogKind kind, std::string caption, std::string prompt, std::string defaultText);
    ~DialogRequest() override;

    const DialogKind kind;
    const std::string caption;
    const std::string prompt;
    std::string defaultText; ///< the initial password for the login dialog: wiped with the record
    // The answer, written under HttpMutex when the dialog closes.
    bool accepted = false;
    std::string text;     ///< input: the entered text; login: the user name
    std::string password; ///< login only; wiped once the event map holds it
    bool shown = false;
};

/// Oldest first; the front is the dialog being shown or answered.
std::deque<DialogRequest*>& Pending() {
    static std::deque<DialogRequest*> pending;
    return pending;
}

void Answer(DialogRequest& request) {
    DialogProvider& provider = Dialog_Provider();
    switch (request.kind) {
    case DialogKind::Input: {
        std::optional<std::string> entered =
            provider.InputText(request.caption, request.prompt, request.defaultText);
        std::lock_guard http(HttpMutex());
        request.accepted = entered.has_value();
        request.text = entered.value_or(std::string());
        break;
    }
    case DialogKind::Question: {
        const bool yes = provider.ShowQuestion(request.caption, request.prompt).value_or(false);
        DebugConsole().Output(yes ? "Finished dialog - IDOK\n" : "Finished dialog - IDCANCEL\n");
        std::lock_guard http(HttpMutex());
        request.accepted = yes;
        break;
    }
    case DialogKind::Message:
        provider.ShowMessage(request.caption, request.prompt);
        request.accepted = true;
        break;
    case DialogKind::Login: {
        std::optional<LoginAnswer> login =
            provider.Login(request.caption, request.prompt, request.defaultText);
        Dialog_WipeText(request.defaultText);
        std::lock_guard http(HttpMutex());
        request.accepted = login.has_value();
        if (login) {
            request.text = std::move(login->userName);
            request.password = std::move(login->password);
            Dialog_WipeText(login->password);
        }
        break;
    }
    }
    request.status = REQUEST_DONE;
}

/// Shows the oldest pending dialog unless it was shown already. The provider blocks, so this
/// also answers it.
void ShowOldest() {
    if (Pending().empty() || Pending().front()->shown) return;
    Pending().front()->shown = true;
    Answer(*Pending().front());
}

/// Each walk of the queue: a dialog that became the oldest since the last walk opens now, after
/// the event of the one before it ran.
void ShowWhenOldest(HTTP_REQ_CONTEXT* record) {
    if (!Pending().empty() && Pending().front() == record) ShowOldest();
}

double Status(bool accepted) {
    return accepted ? 1.0 : 0.0;
}

int32_t CompletionMap(DialogRequest& request) {
    const double id = request.id;
    switch (request.kind) {
    case DialogKind::Input: {
        const DsMapPair pairs[] = {{"id", id, nullptr},
                                   {"result", 0, request.text.c_str()},
                                   {"value", Dialog_TextToNumber(request.text), nullptr},
                                   {"status", Status(request.accepted), nullptr}};
        return DS_CreateMapFromPairs(pairs, 4);
    }
    case DialogKind::Question: {
        const DsMapPair pairs[] = {{"id", id, nullptr},
                                   {"result", 0, request.accepted ? "1" : ""},
                                   {"value", Status(request.accepted), nullptr},
                                   {"status", Status(request.accepted), nullptr}};
        return DS_CreateMapFromPairs(pairs, 4);
    }
    case DialogKind::Message: {
        const DsMapPair pairs[] = {{"id", id, nullptr}, {"status", 1, nullptr}};
        return DS_CreateMapFromPairs(pairs, 2);
    }
    case DialogKind::Login: {
        // The user name's byte length plus 1, so an accepted login is never mistaken for 1 ("OK").
        const double status =
            request.accepted && !request.text.empty() ? static_cast<double>(request.text.size()) + 1 : 0;
        const DsMapPair pairs[] = {{"id", id, nullptr},
                                   {"username", 0, request.text.c_str()},
                                   {"password", 0, request.password.c_str()},
                                   {"status", status, nullptr}};
        return DS_CreateMapFromPairs(pairs, 4);
    }
    }
    return -1;
}

/// The completion handler: the map; the next pending dialog opens in the next walk.
int32_t CompleteDialog(HTTP_REQ_CONTEXT* record, void*, int32_t* mapIndex) {
    auto& request = static_cast<DialogRequest&>(*record);
    *mapIndex = CompletionMap(request);
    Dialog_WipeText(request.password);
    std::erase(Pending(), &request);
    return ev_dialog;
}

DialogRequest::DialogRequest(DialogKind kind, std::string caption, std::string prompt,
                             std::string defaultText)
    : HTTP_REQ_CONTEXT(nullptr, 0, &CompleteDialog, nullptr, nullptr, false), kind(kind),
      caption(std::move(caption)), prompt(std::move(prompt)), defaultText(std::move(defaultText)) {
    stepHook = &ShowWhenOldest;
}

DialogRequest::~DialogRequest() {
    std::erase(Pending(), this);
    Dialog_WipeText(defaultText);
    Dialog_WipeText(password);
}

int32_t Start(DialogKind kind, const std::string& caption, const std::string& prompt,
              const std::string& defaultText) {
    auto* request = new DialogRequest(kind, caption, prompt, defaultText); // the queue owns it
    const int32_t id = request->id;
    Pending().push_back(request);
    if (Pending().size() == 1) ShowOldest();
    return id;
}

} // namespace

std::optional<std::string> Dialog_Input(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) {
    return Dialog_Provider().InputText(caption, prompt, defaultText);
}

bool Dialog_Question(const std::string& caption, const std::string& text) {
    return Dialog_Provider().ShowQuestion(caption, text).value_or(false);
}

void Dialog_Message(const std::string& caption, const std::string& text) {
    Dialog_Provider().ShowMessage(caption, text);
}

bool Run_MessageBox(const std::string& text) {
    // The console too: a run without a display has only that, and a log keeps what the box said.
    ReleaseConsole().Output("%s\n", text.c_str());
    return Dialog_Provider().ShowMessage(Window_GetCaption(), text);
}

int32_t Dialog_StartInput(const std::string& caption, const std::string& prompt,
                          const std::string& defaultText) {
    return Start(DialogKind::Input, caption, prompt, defaultText);
}
int32_t Dialog_StartQuestion(const std::string& caption, const std::string& text) {
    return Start(DialogKind::Question, caption, text, {});
}
int32_t Dialog_StartMessage(const std::string& caption, const std::string& text) {
    return Start(DialogKind::Message, caption, text, {});
}
int32_t Dialog_StartLogin(const std::string& caption, const std::string& userName,
                          const std::string& password) {
    return Start(DialogKind::Login, caption, userName, password);
}

int32_t Dialog_PendingCount() {
    return static_cast<int32_t>(Pending().size());
}

double Dialog_TextToNumber(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const char* end = text.data() + text.size();
    const char* begin = std::find_if_not(text.data(), end, isSpace);
    bool negative = false;
    if (begin != end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    if (begin != end && (*begin == '+' || *begin == '-')) return 0; // a second sign is no number
    double value = 0;
    if (std::from_chars(begin, end, value, std::chars_format::general).ec != std::errc()) return 0;
    return negative ? -value : value;
}

} // namespace vornak
