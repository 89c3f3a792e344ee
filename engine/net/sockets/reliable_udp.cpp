/*
 * Adds acknowledgement, resending and duplicate detection on top of plain datagram sends. Outgoing
 * data gets a checksum and a sequence number and waits in a pending list; incoming data is
 * checked, and its number is noted in a ring kept for each sender. The noted numbers go back in
 * batches, and a batch that arrives removes the datagrams it names from the pending list.
 * Reliable_Tick has to run regularly, since it sends both the late batches and the repeats. All of
 * this shares one state object without a lock.
 */
#include "engine/net/sockets/reliable_udp.h"

#include <array>
#include <cstring>
#include <list>
#include <vector>

#include "engine/core/hash/crc32.h"
#include "engine/core/report/console.h"
#include "engine/core/timing/timing.h"
#include "engine/net/sockets/packet_header.h"
#include "engine/net/sockets/socket_table.h"
#include "engine/net/sockets/wz_socket.h"

namespace vornak {
namespace {

enum DatagramType : uint32_t { kPlain = 0, kData = 1, kAck = 2 };
// Three words: checksum, type and sequence number. A plain datagram has only the first two, so its
// payload starts at byte 8.
constexpr size_t kHeader = 12;
constexpr size_t kPlainHeader = 8;
constexpr int kRing = 255;
// Both limits are in the microseconds of Timing_Time: one second and three seconds.
constexpr int64_t kFlushAfter = 1000000;
constexpr int64_t kResendAfter = 3000000;

struct Peer {
    std::string address;
    int32_t port;
    int32_t socketId;
    std::array<uint32_t, kRing> ring{};
    // An entry never written holds no number: a first datagram numbered 0 is no duplicate.
    std::array<bool, kRing> written{};
    // Numbers from head up to, but not including, tail still wait to be acknowledged; equal
    // indices mean none do.
    int head = 0;
    int tail = 0;
    int64_t lastFlush;

    // Adding kRing before the remainder keeps a wrapped range positive: head 250 and tail 3 give
    // (3 - 250 + 255) % 255 = 8.
    int Unacknowledged() const { return (tail - head + kRing) % kRing; }
};

// Holds the finished bytes, so a repeat has the same sequence number and checksum as the first
// send and the receiver can recognise it.
struct Pending {
    uint32_t sequence;
    std::vector<uint8_t> datagram;
    std::string address;
    int32_t port;
    int32_t socketId;
    int64_t lastSent;
};

struct State {
    // One counter serves all sockets and destinations, so a single receiver may see gaps in the
    // numbers.
    uint32_t nextSequence = 0;
    std::list<Peer> peers;
    std::list<Pending> pending;
};

State& TheState() {
    static State state;
    return state;
}

/// The datagram of a type and sequence number with its checksum in front.
std::vector<uint8_t> Datagram(uint32_t type, uint32_t sequence, std::span<const uint8_t> body) {
    std::vector<uint8_t> datagram(kHeader + body.size());
    const uint32_t words[3] = {0, type, sequence};
    std::memcpy(datagram.data(), words, sizeof words);
    if (!body.empty()) std::memcpy(datagram.data() + kHeader, body.data(), body.size());
    // The checksum covers everything after its own word, so it can only be computed once type,
    // sequence number and body are in place.
    const uint32_t checksum = Crc32_Compute(datagram.data() + 4, datagram.size() - 4);
    std::memcpy(datagram.data(), &checksum, 4);
    return datagram;
}

/// Sends a datagram unframed from a socket of the table; the sender's result, or -1 without one.
int SendFrom(int32_t socketId, const std::string& host, int32_t port, const std::vector<uint8_t>& datagram) {
    SocketSlot* slot = Network_UsedSlot(socketId);
    if (slot == nullptr || !slot->socket) return -1;
    return slot->socket->SendDatagram(host, port, datagram.data(), static_cast<int>(datagram.size()), false);
}

/// Sends a datagram and keeps it until it is acknowledged.
int SendHeld(int32_t socketId, const std::string& host, int32_t port, uint32_t type,
             std::span<const uint8_t> body) {
    State& state = TheState();
    const uint32_t sequence = state.nextSequence++;
    std::vector<uint8_t> datagram = Datagram(type, sequence, body);
    const int sent = SendFrom(socketId, host, port, datagram);
    // The datagram is held even when the send failed, which leaves the next try to Reliable_Tick.
    state.pending.push_back({sequence, std::move(datagram), host, port, socketId, Timing_Time()});
    return sent;
}

// Sends the waiting numbers as one kAck datagram, four bytes each. It goes through SendHeld, so
// the batch has a sequence number of its own and is repeated until the other side acknowledges it.
// That covers a lost batch, because a duplicate does not queue its number again.
void FlushAcks(Peer& peer) {
    if (peer.head == peer.tail) return;
    std::vector<uint8_t> numbers;
    for (int at = peer.head; at != peer.tail; at = (at + 1) % kRing) {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&peer.ring[static_cast<size_t>(at)]);
        numbers.insert(numbers.end(), bytes, bytes + 4);
    }
    SendHeld(peer.socketId, peer.address, peer.port, kAck, numbers);
    peer.head = peer.tail;
    peer.lastFlush = Timing_Time();
}

/// Notes a sequence number from a sender; false when it was seen before.
bool NoteReceived(int32_t socketId, const std::string& address, int32_t port, uint32_t sequence) {
    State& state = TheState();
    Peer* peer = nullptr;
    for (Peer& known : state.peers) {
        if (known.address == address && known.port == port && known.socketId == socketId) peer = &known;
    }
    if (peer != nullptr) {
        // The whole ring is searched, not just head to tail: numbers already acknowledged stay
        // until overwritten, so a repeat that arrives after the flush is still caught. Only the
        // last 255 numbers are remembered.
        for (int i = 0; i < kRing; ++i) {
            if (peer->written[static_cast<size_t>(i)] && peer->ring[static_cast<size_t>(i)] == sequence) {
                DebugConsole().Output("Already received packet %d from %s:%d\n", static_cast<int>(sequence),
                                      address.c_str(), port);
                return false;
            }
        }
    } else {
        peer = &state.peers.emplace_back(Peer{address, port, socketId, {}, {}, 0, 0, Timing_Time()});
    }
    peer->ring[static_cast<size_t>(peer->tail)] = sequence;
    peer->written[static_cast<size_t>(peer->tail)] = true;
    peer->tail = (peer->tail + 1) % kRing;
    // Flushing at 254 waiting numbers keeps tail from catching up with head, which would make a
    // full ring look empty.
    if (peer->Unacknowledged() == kRing - 1) FlushAcks(*peer);
    return true;
}

/// Removes the pending datagram an acknowledgement names, when it came from where it was sent.
void Acknowledge(uint32_t sequence, const std::string& address, int32_t port) {
    // Sequence numbers alone are not enough: the sender's address and port must match too, so one
    // peer cannot clear what was sent to another.
    std::erase_if(TheState().pending, [&](const Pending& held) {
        return held.sequence == sequence && held.address == address && held.port == port;
    });
}

} // namespace

int32_t Reliable_Send(int32_t socketId, const std::string& host, int32_t port,
                      std::span<const uint8_t> payload) {
    const int sent = SendHeld(socketId, host, port, kData, payload);
    // The header is taken off the count: 112 bytes sent report 100. A result from 0 to 12 holds no
    // payload byte and becomes -4; negative codes pass through.
    if (sent >= static_cast<int>(kHeader) + 1) return sent - static_cast<int>(kHeader);
    return sent < 0 ? sent : -4;
}

std::optional<size_t> Reliable_Receive(int32_t socketId, std::span<const uint8_t> datagram,
                                       const std::string& address, int32_t port) {
    if (datagram.size() < kPlainHeader) return std::nullopt;
    // Only the low byte of the word selects the type. The length is tested again below because the
    // sequence number lies beyond the plain header.
    const uint32_t type = Packet_Word(datagram, 1) & 0xFF;
    if (type != kPlain && datagram.size() < kHeader) return std::nullopt;
    if (Crc32_Compute(datagram.data() + 4, datagram.size() - 4) != Packet_Word(datagram, 0)) {
        DebugConsole().Output("RELY: crc on incoming packet from %s:%d does not match, discarding!\n",
                              address.c_str(), port);
        return std::nullopt;
    }
    const uint32_t sequence = Packet_Word(datagram, 2);
    switch (type) {
    case kPlain:
        return kPlainHeader;
    case kData:
        if (!NoteReceived(socketId, address, port, sequence)) return std::nullopt;
        return kHeader;
    case kAck:
        if (!NoteReceived(socketId, address, port, sequence)) return std::nullopt;
        // Each whole word after the header is one acknowledged number, so a 20-byte datagram names
        // two; one to three trailing bytes are ignored.
        for (size_t at = kHeader; at + 4 <= datagram.size(); at += 4)
            Acknowledge(Packet_Word(datagram.subspan(at), 0), address, port);
        return std::nullopt;
    default:
        DebugConsole().Output("RELY: malformed packet from %s:%d (unknown type).  discarding!\n",
                              address.c_str(), port);
        return std::nullopt;
    }
}

void Reliable_Tick() {
    State& state = TheState();
    for (Peer& peer : state.peers) {
        if (Timing_Time() - peer.lastFlush > kFlushAfter && peer.head != peer.tail) FlushAcks(peer);
    }
    const int64_t now = Timing_Time();
    // New and repeated datagrams both join at the back with the current time, so the front has
    // waited longest and the loop can stop at the first that is not due.
    while (!state.pending.empty() && now - state.pending.front().lastSent > kResendAfter) {
        Pending held = std::move(state.pending.front());
        state.pending.pop_front();
        // A successful repeat goes to the back and ends this tick. If the send fails, for instance
        // because the slot has been freed, the datagram is dropped and the next due one is tried.
        if (SendFrom(held.socketId, held.address, held.port, held.datagram) >= 0) {
            held.lastSent = now;
            state.pending.push_back(std::move(held));
            return;
        }
    }
}

void Reliable_Reset() {
    // Replaces the whole state, so sequence numbers start again at 0.
    TheState() = State{};
}

} // namespace vornak
