#pragma once

/// Built-ins of other platforms' services that exist here only so that game code written for
/// those platforms runs: each answers a fixed result and, for most, writes one line on the
/// debug console. Registered at start-up on the main thread.
namespace vornak {

/// The Windows 8 and UWP shell built-ins (tiles, app bars, sharing, settings, search).
void LiveTile_Register();
/// The local push-notification built-ins; writes "InitPushFunctions..." first.
void Push_Register();
/// The console-platform built-ins, taking any number of arguments: those the console service
/// serves (engine/net/console_service_builtins.h) ask it, every other name answers -1.
void ConsoleStubs_Register();
/// The store, advertising, social, achievement-service and phone-tile built-ins.
void InertServices_Register();

} // namespace vornak
