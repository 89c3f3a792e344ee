/*
 * Turns socket failures and raw bytes into lines on the debug console. A failure is mapped to a
 * fixed text, and one without a text is dropped silently, so callers can pass on a result without
 * testing it first. Byte dumps are built and written one row at a time. The dump switch is only
 * stored here: Network_HexDump does not look at it, so a caller that wants its dump to be optional
 * tests Network_DebugDumps itself, as wzSocket::SendPacket does.
 */
#include "engine/net/sockets/network_log.h"

#include <cctype>
#include <string>

#include "engine/core/report/console.h"

namespace vornak {
namespace {

// Off until Network_SetDebugDumps turns it on; a plain bool with no lock around it.
bool g_debugDumps = false;

const char* TextOf(SocketFailure failure) {
    switch (failure) {
    case SocketFailure::Interrupted:
        return "Error (WSAEINTR): interrupted system call\n";
    case SocketFailure::BadHandle:
        return "Error (WSAEBADF): bad file number\n";
    case SocketFailure::AccessDenied:
        return "Error (WSAEACCES): permission denied\n";
    case SocketFailure::BadAddress:
        return "Error (WSAEFAULT): bad address\n";
    case SocketFailure::InvalidArgument:
        return "Error (WSAEINVAL): invalid argument\n";
    case SocketFailure::TooManyFiles:
        return "Error (WSAEMFILE): too many open files\n";
    case SocketFailure::WouldBlock:
        return "Error (WSAEWOULDBLOCK): operation would block\n";
    case SocketFailure::InProgress:
        return "Error (WSAEINPROGRESS): operation now in progress\n";
    case SocketFailure::AlreadyInProgress:
        return "Error (WSAEALREADY): operation already in progress\n";
    case SocketFailure::NotASocket:
        return "Error (WSAENOTSOCK): socket operation on non-socket\n";
    case SocketFailure::DestinationRequired:
        return "Error (WSAEDESTADDRREQ): destination address required\n";
    case SocketFailure::MessageTooLong:
        return "Error (WSAEDESTADDRREQ): message too long\n";
    case SocketFailure::WrongProtocolType:
        return "Error (WSAEPROTOTYPE): protocol wrong type for socket\n";
    case SocketFailure::NoProtocolOption:
        return "Error (WSAEPROTOTYPE): bad protocol option / protocol not available\n";
    case SocketFailure::ProtocolNotSupported:
        return "Error (WSAEPROTONOSUPPORT): protocol not suppported\n";
    case SocketFailure::OperationNotSupported:
        return "Error (WSAEOPNOTSUPP): operation not supported on socket\n";
    case SocketFailure::TimedOut:
        return "Error (WSAETIMEDOUT): Connection timed out.\n";
    case SocketFailure::ConnectionRefused:
        return "Error (WSAECONNREFUSED): Connection refused.\n";
    case SocketFailure::NameNotFound:
        return "Error (WSASERVICE_NOT_FOUND): (Winsock2)\n";
    // These two share the null result that makes Network_LogSocketError write nothing. With no
    // default label, a compiler can still warn when a new enumerator is left out of the switch.
    case SocketFailure::None:
    case SocketFailure::Other:
        break;
    }
    return nullptr;
}

} // namespace

void Network_LogSocketError(const SocketError& error) {
    if (const char* text = TextOf(error.failure)) DebugConsole().Output("%s", text);
}

void Network_LogLastError() {
    Network_LogSocketError(Socket_Api().LastError());
}

void Network_HexDump(std::span<const uint8_t> bytes) {
    // A block of 20 bytes gives two rows, at offsets 00000000 and 00000010, the second with 4
    // bytes. Short rows are not padded, and an empty block writes nothing.
    for (size_t line = 0; line < bytes.size(); line += 16) {
        const std::span<const uint8_t> row = bytes.subspan(line, std::min<size_t>(16, bytes.size() - line));
        std::string text;
        char piece[16];
        std::snprintf(piece, sizeof piece, "%08x :: ", static_cast<unsigned>(line));
        text += piece;
        for (uint8_t byte : row) {
            std::snprintf(piece, sizeof piece, " %02x", byte);
            text += piece;
        }
        text += "\t";
        for (uint8_t byte : row) {
            text += ' ';
            // The byte is unsigned, so std::isalnum gets a value from 0 to 255 as it requires; a
            // plain char of 0x80 or more could be negative there.
            text += std::isalnum(byte) ? static_cast<char>(byte) : '.';
        }
        text += "\n";
        DebugConsole().Output("%s", text.c_str());
    }
}

bool Network_DebugDumps() {
    return g_debugDumps;
}

void Network_SetDebugDumps(bool on) {
    g_debugDumps = on;
}

} // namespace vornak
