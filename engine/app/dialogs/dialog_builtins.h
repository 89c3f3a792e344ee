#pragma once

#include <string>

namespace vornak {

/// Registers the dialog built-ins (show_message, show_question, their asynchronous forms,
/// get_string, get_integer, get_string_async, get_integer_async, get_login_async and the file
/// name requests), first taking the dialog caption from the game's display name.
void Builtins_RegisterDialogs();

/// The caption every dialog shows: the display name, or "Made with Tarvex: Korvel" without one.
void Dialog_SetCaption(const std::string& displayName);

} // namespace vornak
