#pragma once

#include <string>

/// Opening web addresses and the game's own files with the user's default handler, through
/// xdg-open: the address is one element of its argument vector and never passes a shell. Only
/// http, https and mailto addresses are opened, and files of the game's own folder; the save
/// area, where game code and downloads write, is never handed to the default handler. Main
/// thread only.
namespace vornak {

/// Runs of slashes collapse to one, except the run right after a scheme's ":", which keeps two;
/// backslashes count as slashes.
std::string Url_NormaliseSlashes(const std::string& address);

/// Opens an http, https or mailto address: 0 when the handler was started; 1 when the address
/// is refused or the start failed (a log line and the script error "Could not launch openUrl").
int32_t Platform_OpenURL(const std::string& address);

/// The url_open built-ins' rules for `url`: a local name (no ":", or a drive letter) opens the
/// game-folder file; "file:/" addresses are refused; others go to Platform_OpenURL.
int32_t Url_Open(const std::string& url);

/// The built-ins.
void Builtins_RegisterUrls();

} // namespace vornak
