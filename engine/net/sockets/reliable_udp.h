#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

/// Reliable datagrams for UDP sockets switched to it: each framed datagram carries a checksum and
/// a sequence number and is sent again until the receiver acknowledges it; the receiver drops
/// duplicates and acknowledges what it saw in batches. Order is not restored. Main thread only.
namespace vornak {

/// Sends a payload reliably from a socket; the payload bytes sent, or a negative code.
int32_t Reliable_Send(int32_t socketId, const std::string& host, int32_t port,
                      std::span<const uint8_t> payload);
/// Checks a datagram a reliable socket read; where its payload starts, or none when nothing is
/// to be delivered (corrupt, duplicate or an acknowledgement).
std::optional<size_t> Reliable_Receive(int32_t socketId, std::span<const uint8_t> datagram,
                                       const std::string& address, int32_t port);
/// The timers, once per step: acknowledgements flushed after a second, one datagram sent again
/// when three seconds passed without its acknowledgement.
void Reliable_Tick();
/// Forgets every peer and pending datagram (a new run).
void Reliable_Reset();

} // namespace vornak
