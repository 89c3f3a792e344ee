#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Modal and asynchronous dialogs over the process-wide dialog provider (platform/dialog).
///
/// An asynchronous dialog is a request in the asynchronous request queue. Pending dialogs are
/// shown one at a time, oldest first: a new one is shown at once when no other is pending,
/// otherwise in the first walk of the queue after every older one was answered and its
/// `ev_dialog` event delivered. The provider's dialogs block while shown, so "showing" a dialog
/// also answers it; its request is then done and the walk raises the event with the
/// completion map. (With a blocking provider the next dialog must not open before the previous
/// answer reached the game, so it waits for the walk rather than opening inside the completion.)
///
/// Main thread only; request fields are written under HttpMutex.
namespace vornak {

/// Asks for a text: the entered text after "OK", nothing after "Cancel".
std::optional<std::string> Dialog_Input(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText);
/// A yes/no question: true for "Yes"; a question that could not be shown counts as "No".
bool Dialog_Question(const std::string& caption, const std::string& text);
/// A message with "OK".
void Dialog_Message(const std::string& caption, const std::string& text);

/// The runner's own message: `text` on the release console, and, where there is a display, in a
/// box with "OK" under the window's caption until it is closed. Whether a box was shown.
bool Run_MessageBox(const std::string& text);

/// Start an asynchronous dialog; each answers its request id. Completion maps ("id" and, per
/// kind): input "result", "value", "status"; question "result" ("1" or ""), "value", "status";
/// message "status" 1; login "username", "password", "status" (0 after "Cancel" or for an empty
/// user name, else the user name's length in bytes plus 1).
int32_t Dialog_StartInput(const std::string& caption, const std::string& prompt,
                          const std::string& defaultText);
int32_t Dialog_StartQuestion(const std::string& caption, const std::string& text);
int32_t Dialog_StartMessage(const std::string& caption, const std::string& text);
int32_t Dialog_StartLogin(const std::string& caption, const std::string& userName,
                          const std::string& password);

/// The number of asynchronous dialogs not yet delivered.
int32_t Dialog_PendingCount();

/// The number at the start of a text, as the C library reads one in the "C" locale (leading
/// white space, a sign, digits with '.' as the decimal point, an exponent); 0 when it holds none.
/// Independent of the process locale.
double Dialog_TextToNumber(std::string_view text);

} // namespace vornak
