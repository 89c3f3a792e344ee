#pragma once

#include <string>

/// The modal error dialog: the report converted for display, shown through the installed
/// dialog (see ErrorReportHooks). Main thread only.
namespace vornak {

/// The dialog's form of `text`: "\r\n", 43 '_' and "\r\n", then the text with each line break
/// ("\r\n", "\n\r" and "\n\n" count as one) as "\r\n" and each tab as 7 blanks; cut at
/// 2 * length + 255 characters.
std::string ErrorDialog_ConvertText(const char* text);

/// Shows the converted text; true when the user chose Abort.
bool ErrorDialog_Show(const char* text, bool allowIgnore);

} // namespace vornak
