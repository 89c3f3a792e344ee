#pragma once

#include <cstdint>
#include <span>

#include "platform/socket/socket_api.h"

/// What the network layer writes to the debug console.
namespace vornak {

/// Logs the text of a socket failure; failures without a text log nothing.
void Network_LogSocketError(const SocketError& error);
/// Logs the text of the last socket failure.
void Network_LogLastError();
/// Sixteen bytes a line: the offset, the bytes in hex, then the letters and digits.
void Network_HexDump(std::span<const uint8_t> bytes);

/// "-networkdebug": every block sent or received is dumped.
bool Network_DebugDumps();
void Network_SetDebugDumps(bool on);

} // namespace vornak
