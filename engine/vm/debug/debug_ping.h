#pragma once

#include <cstdint>
#include <string>

/// The discovery ping: while on, "TXS:Ping" goes every half second over UDP to the development
/// environment's address and port, so that it can find the game. Nothing in the program sets an
/// address, so the ping sends nothing unless a tool points it somewhere. Main thread only.
namespace vornak {

/// Turns the ping on (the debug server started).
void Debug_StartPing();
/// Where the ping goes; an empty address sends nothing.
void Debugger_SetPingTarget(std::string address, int32_t port);
/// Sends the ping when it is on, has an address and half a second has passed since the last.
void Debug_PingIfDue();

} // namespace vornak
