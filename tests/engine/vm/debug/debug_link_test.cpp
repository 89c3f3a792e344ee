/*
 * Drives the debugger link through a real loopback connection, with the client and the served side
 * usually on one thread. The fixture starts a server and connects a client. The client writes
 * request packets and then calls the link's tick while it reads, so replies arrive without a
 * second thread. A request that answers nothing is followed by an empty batch, whose reply shows
 * that the earlier ones were handled. Halts inside running code block the test, so there a message
 * pump callback plays the debugger and finds its instructions in globals. A login has to come
 * before the requests, and hooks, clocks and services that a test replaces are put back at its
 * end.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_context.h"
#include "engine/core/report/error_dialog.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/timing/fake_clock.h"
#include "engine/core/timing/timing.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/net/sockets/packet_header.h"
#include "engine/net/sockets/socket_table.h"
#include "engine/vm/bytecode/vm_breakpoints.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/bytecode/vm_source_lines.h"
#include "engine/vm/debug/debug_hooks.h"
#include "engine/vm/debug/debug_link.h"
#include "engine/vm/debug/debug_messages.h"
#include "engine/vm/debug/debug_ping.h"
#include "engine/vm/debug/debug_start_wait.h"
#include "engine/vm/debug/debug_state.h"
#include "engine/vm/debug/debug_thread.h"
#include "engine/vm/profiler/profiler.h"
#include "engine/vm/stack/vm_frame.h"
#include "engine/vm/vm_execute.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/variables/variable_services.h"
#include "platform/socket/socket_api.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak::test {
namespace {

using WordList = std::vector<uint32_t>;

/// Bounded waits for loopback traffic: each round serves the link once and waits at most 10 ms
/// for the client's socket.
constexpr int kRounds = 500;

/// A debugger on the other end of a loopback connection, driving the link from this thread.
class DebugClient {
  public:
    // The connect result is not examined here. A connection that failed shows up later as LogIn
    // returning false, because no greeting arrives. INADDR_LOOPBACK is defined in host byte order
    // and is passed on in that form.
    explicit DebugClient(uint16_t port) {
        m_socket = Socket_Api().Create(true);
        Socket_Api().Connect(m_socket, {INADDR_LOOPBACK, port});
    }
    ~DebugClient() { Socket_Api().Close(m_socket); }
    DebugClient(const DebugClient&) = delete;
    DebugClient& operator=(const DebugClient&) = delete;

    // Sends the words in the host's byte order and adds no header, so the caller supplies the
    // framing. The handshake answer has none of the packet headers that Request adds, and
    // deliberately wrong packets also need this route.
    void SendRaw(const WordList& words) {
        Socket_Api().Send(m_socket, reinterpret_cast<const uint8_t*>(words.data()),
                          static_cast<int>(words.size() * 4));
    }
    /// A debugger request in a packet: the debugger header (command, a spare word), then `payload`.
    void Request(uint32_t command, const std::vector<uint8_t>& payload = {}) {
        // Builds the inner 16-byte header first and puts the payload behind it. With a four-byte
        // payload this vector holds 20 bytes, and 32 go out once the 12-byte outer header is in
        // front.
        std::vector<uint8_t> bytes(16);
        const uint32_t header[4] = {kDebugPacketMagic, kDebugPacketHeaderSize, command, 0};
        std::memcpy(bytes.data(), header, 16);
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        // The size must be taken before the outer header is inserted, because it counts the
        // debugger header and the payload but not these 12 bytes.
        const uint32_t packet[3] = {kPacketMagic, kPacketHeaderSize, static_cast<uint32_t>(bytes.size())};
        bytes.insert(bytes.begin(), reinterpret_cast<const uint8_t*>(packet),
                     reinterpret_cast<const uint8_t*>(packet) + 12);
        Socket_Api().Send(m_socket, bytes.data(), static_cast<int>(bytes.size()));
    }
    /// Exactly `count` bytes, serving the link meanwhile; fewer when they did not come.
    std::vector<uint8_t> Read(size_t count) {
        // Collects the bytes over up to 500 rounds, so silence ends the wait after about five
        // seconds instead of hanging the test. Callers compare the size of the result to notice a
        // short read.
        std::vector<uint8_t> bytes;
        for (int round = 0; round < kRounds && bytes.size() < count; ++round) {
            // The tick comes before the wait, so that a request just sent can be served and its
            // reply can be what ends the wait.
            if (m_serve) Debug_Tick();
            std::array<bool, 1> ready{};
            if (Socket_Api().WaitReadable(std::array{m_socket}, ready, 10) <= 0) continue;
            // Asking only for what is still lacking leaves the bytes of a following reply in the
            // socket for the next Read.
            std::vector<uint8_t> chunk(count - bytes.size());
            const int got = Socket_Api().Receive(m_socket, chunk.data(), static_cast<int>(chunk.size()));
            // Zero means the other side closed and a negative result is an error. Neither will
            // bring more bytes, so the remaining rounds are skipped.
            if (got <= 0) break;
            bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
        }
        return bytes;
    }
    /// The payload of the next reply packet (the debugger reply).
    std::vector<uint8_t> Reply() {
        // The third word of the 12-byte outer header tells how many bytes follow. The returned
        // vector starts after that header, so its word 0 is the debugger magic, word 1 the length,
        // word 2 the command and word 3 normally the first field.
        const std::vector<uint8_t> header = Read(12);
        if (header.size() < 12) return {};
        return Read(Packet_Word(header, 2));
    }
    bool LogIn() {
        // The greeting has to be consumed in full, or its remaining bytes would be taken for the
        // 12-byte answer below. The connected flag is looked at last, after that answer shows that
        // the link has handled the login.
        if (Read(kHandshakeGreetingSize).size() != kHandshakeGreetingSize) return false;
        SendRaw({kAnswerFirstWord, kAnswerSecondWord, 16, 0});
        return Read(12).size() == 12 && Debugger_IsConnected();
    }
    /// Serves the link until it has dropped this client (bounded).
    bool Dropped() {
        // Ticks first and then checks the flag, so the result is also true for a client that never
        // logged in. Callers therefore assert LogIn beforehand.
        for (int round = 0; round < kRounds; ++round) {
            Debug_Tick();
            if (!Debugger_IsConnected()) return true;
            std::array<bool, 1> ready{};
            // The result does not matter here. The wait only gives the loopback traffic up to a
            // millisecond before the next tick.
            Socket_Api().WaitReadable(std::array{m_socket}, ready, 1);
        }
        return false;
    }
    /// Waits until the link has served every request sent so far: an empty batch is answered
    /// after them.
    bool Served() {
        // The payload is one word, a batch count of zero. Its 16-byte reply holds magic, length,
        // command and count. A reply still unread from an earlier request would be taken for this
        // one, so those must be read first.
        Request(19, {0, 0, 0, 0});
        return Reply().size() == 16;
    }

    /// Whether reading serves the link from this thread (off while another thread serves it).
    void ServeWhileReading(bool on) { m_serve = on; }

  private:
    SocketHandle m_socket = kNoSocket;
    // Must be false while the debugger thread runs, or Read would tick the link from two threads.
    // Dropped does not consult it and ticks regardless.
    bool m_serve = true;
};

// Copies the words in host byte order, the same way SendRaw and PutWord do, so the pieces of a
// request can be joined freely.
std::vector<uint8_t> Bytes(const WordList& words) {
    std::vector<uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

// The index counts words, not bytes: index 3 reads bytes 12 to 15. Tests assert the reply's size
// before they use it.
uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t index) {
    return Packet_Word(bytes, index);
}

/// A breakpoint request: the four spare words, then {address; set; no condition bytes} records.
std::vector<uint8_t> BreakpointRecords(const std::vector<std::pair<uint64_t, uint32_t>>& records) {
    // An address has the code's index in its high half and a byte offset in its low half, and the
    // low half is sent first. Offset 16 in code 7 goes out as 16, 7, then the set flag and a
    // condition size of 0.
    WordList words = {0, 0, 0, 0, static_cast<uint32_t>(records.size())};
    for (const auto& [address, set] : records) {
        words.push_back(static_cast<uint32_t>(address));
        words.push_back(static_cast<uint32_t>(address >> 32));
        words.push_back(set);
        words.push_back(0);
    }
    return Bytes(words);
}

/// A code block as the debugger sends it for a watch or a breakpoint condition.
struct CodeBlock {
    // Raw instruction bytes as assembled. The offsets in the lists below are byte offsets into
    // this vector.
    std::vector<uint8_t> code;
    /// Function fix-ups: each name with the offsets of the instructions it is called from.
    std::vector<std::pair<std::string, std::vector<uint32_t>>> functions;
    // Texts that belong to the block itself, so a watch can push a string the game's data does not
    // have.
    std::vector<std::string> strings;
    // These offsets name the operand and not the instruction: a push at offset 0 has its operand
    // at 4, so it is listed as 4. Function fix-ups differ, since they give the offset of the call
    // instruction itself.
    std::vector<uint32_t> stringPushes;
    /// Variable fix-ups: each name with {kind, offset} pairs.
    std::vector<std::pair<std::string, std::vector<std::pair<uint32_t, uint32_t>>>> variables;
};

// Adds no padding, so a word that follows a text can land on an odd offset. Readers have to copy
// it out instead of reading it in place.
void PutWord(std::vector<uint8_t>& bytes, uint32_t word) {
    const auto* at = reinterpret_cast<const uint8_t*>(&word);
    bytes.insert(bytes.end(), at, at + 4);
}

// The length counts the closing zero. "watch_two" is written as 10 followed by 10 bytes, 14 in
// all, and an empty text as length 1 and a single zero byte.
void PutText(std::vector<uint8_t>& bytes, const std::string& text) {
    PutWord(bytes, static_cast<uint32_t>(text.size() + 1));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
}

// The order of the sections is the format: name, code, variables, functions, strings, string
// pushes. An empty list still writes its count of 0, since nothing else marks where the next
// section starts. A block with 12 bytes of code and one call of "watch_two" comes to 75 bytes.
std::vector<uint8_t> BlockBytes(const CodeBlock& block) {
    std::vector<uint8_t> bytes;
    PutText(bytes, "watch expression");
    PutWord(bytes, static_cast<uint32_t>(block.code.size()));
    bytes.insert(bytes.end(), block.code.begin(), block.code.end());
    PutWord(bytes, static_cast<uint32_t>(block.variables.size()));
    for (const auto& [name, uses] : block.variables) {
        PutText(bytes, name);
        PutWord(bytes, static_cast<uint32_t>(uses.size()));
        for (const auto& [kind, offset] : uses) {
            // The kind goes before the offset, in the order of the pair.
            PutWord(bytes, kind);
            PutWord(bytes, offset);
        }
    }
    PutWord(bytes, static_cast<uint32_t>(block.functions.size()));
    for (const auto& [name, offsets] : block.functions) {
        PutText(bytes, name);
        PutWord(bytes, static_cast<uint32_t>(offsets.size()));
        for (uint32_t offset : offsets)
            PutWord(bytes, offset);
    }
    PutWord(bytes, static_cast<uint32_t>(block.strings.size()));
    for (const std::string& text : block.strings)
        PutText(bytes, text);
    PutWord(bytes, static_cast<uint32_t>(block.stringPushes.size()));
    for (uint32_t offset : block.stringPushes)
        PutWord(bytes, offset);
    return bytes;
}

/// A game whose data has the version-2 header, so breakpoints carry conditions.
class Version2Shell : public ShellVariableServices {
  public:
    bool HeaderVersion2() override { return true; }
};

// Gives each test a server, a client that is connected but not yet logged in, and a debug log of
// its own. Leaving out the login lets tests try a wrong one or none.
class DebugLinkTest : public VMTest {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side from writing to the same log.
        m_log = ::testing::TempDir() + "debug_link_test_" + std::to_string(getpid()) + ".log";
        std::remove(m_log.c_str());
        // Set before the server starts, so that messages about the connection and the login reach
        // the log as well.
        Console_SetDebugOutputFile(m_log);
        Debugger_Install();
        // Port 0 lets the system choose a free port, and the return value is the port to connect
        // to. If the assertion fails, the test body is skipped but TearDown still runs with a null
        // client, which reset accepts.
        const int32_t port = Debugger_StartServer(0);
        ASSERT_GT(port, 0);
        client = std::make_unique<DebugClient>(static_cast<uint16_t>(port));
    }
    void TearDown() override {
        // The client closes before the server stops, and the link's state is cleared after that.
        // The log file is removed last, once debug output no longer goes to it.
        client.reset();
        Debugger_StopServer();
        Debugger_ClearState();
        Network_FreeAll();
        Buffer_FreeAll();
        Console_SetDebugOutputFile("");
        std::remove(m_log.c_str());
    }

    std::string Log() const {
        // Opens the file anew for each call, so it sees what has been written up to now. A file
        // that does not exist gives an empty text, and a search in it then fails.
        std::ifstream file(m_log);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::vector<uint8_t> CodeBytes(const std::vector<std::string>& lines) {
        // The bytes are copied out because the assembled buffer is freed when this function
        // returns.
        const std::unique_ptr<VMBuffer> buffer = Assemble(lines);
        return {buffer->code, buffer->code + buffer->size};
    }

    /// A code record with index `index` running `lines`.
    CCode* AddCode(int32_t index, const std::vector<std::string>& lines) {
        // The code record receives a raw pointer to the buffer, so the fixture keeps both. The
        // returned pointer is owned by the fixture and must not be deleted by the test.
        m_buffers.push_back(Assemble(lines));
        m_codes.push_back(std::make_unique<CCode>(index, 0));
        // The name is the same for every record made here, and the game data test expects exactly
        // this text.
        m_codes.back()->SetBytecode(m_buffers.back().get(), "gml_Object_obj_test_Create_0");
        return m_codes.back().get();
    }

    std::unique_ptr<DebugClient> client;
    std::string m_log;
};

TEST_F(DebugLinkTest, LoginWithTheHandshakeConnects) {
    ASSERT_TRUE(client->LogIn());
}

TEST_F(DebugLinkTest, WrongLoginDropsTheClient) {
    ASSERT_EQ(client->Read(kHandshakeGreetingSize).size(), static_cast<size_t>(kHandshakeGreetingSize));
    // Only the first two words differ from what LogIn sends, so it is they that make the login
    // fail.
    client->SendRaw({1, 2, 16, 0});
    for (int round = 0; round < 20; ++round)
        Debug_Tick();
    EXPECT_FALSE(Debugger_IsConnected());
    // The flag above would also be false if the answer had never been looked at. The log line
    // proves that the link read it and refused it.
    EXPECT_THAT(Log(), ::testing::HasSubstr("ERROR: login failed\n"));
}

TEST_F(DebugLinkTest, EmptyBatchIsAnsweredWithACountOfZero) {
    ASSERT_TRUE(client->LogIn());
    client->Request(19, Bytes({0}));
    const std::vector<uint8_t> reply = client->Reply();
    ASSERT_EQ(reply.size(), 16u);
    EXPECT_EQ(WordAt(reply, 0), kDebugPacketMagic);
    // This length counts from the debugger magic to the end of the payload, four words here, and
    // leaves out the 12 bytes of the outer header.
    EXPECT_EQ(WordAt(reply, 1), 16u) << "the reply's length";
    EXPECT_EQ(WordAt(reply, 2), 19u);
    EXPECT_EQ(WordAt(reply, 3), 0u);
}

TEST_F(DebugLinkTest, ASecondWordOtherThan44IsNoDebuggerRequest) {
    ASSERT_TRUE(client->LogIn());
    // A quit request under the wrong header word is ignored; the same request then counts.
    const uint32_t packet[7] = {kPacketMagic, kPacketHeaderSize, 16, kDebugPacketMagic, 40, 20, 0};
    // The outer header is correct and announces the 16 bytes that follow. The 40 in the second
    // inner word is the only difference from the quit request sent below, so it alone decides the
    // outcome.
    client->SendRaw(WordList(std::begin(packet), std::end(packet)));
    // Besides waiting, this shows that the client was not dropped for the odd packet, unlike for a
    // truncated request.
    ASSERT_TRUE(client->Served());
    EXPECT_FALSE(Debug_QuitRequested());
    client->Request(20);
    ASSERT_TRUE(client->Served());
    EXPECT_TRUE(Debug_QuitRequested());
    EXPECT_TRUE(Debugger_IsConnected());
}

TEST_F(DebugLinkTest, TruncatedRequestsDropTheClientAndChangeNothing) {
    // Many payloads start with a count that promises more than follows. Under command 16, {2, 0,
    // 0} announces two pairs of id and window but holds one. Under 19, {1, 16} names a sub-command
    // and ends before its payload.
    const std::vector<std::pair<uint32_t, std::vector<uint8_t>>> requests = {
        {16, Bytes({2, 0, 0})},                       // buffers: the second item is missing
        {9, Bytes({0, 0, 0, 0, 1, 0})},               // breakpoints: a record cut short
        {9, Bytes({0, 0, 0, 0, 1, 16, 7, 1, 64, 1})}, // a condition longer than the request
        {19, Bytes({1, 16})},                         // a batch whose buffers request is missing
        {19, Bytes({0x7FFFFFFF})},                    // a batch count no request can hold
        {1, Bytes({5})},                              // an update without its flags
        {10, Bytes({1, 5, 3})},                       // a watch whose name is cut short
        {12, Bytes({1, 5})},                          // an array identity cut short
        {17, Bytes({0, 0, 0, 0, 1, 9})},              // a written text longer than the request
        {7, Bytes({2, 5})},                           // instances: the second id is missing
        {19, Bytes({1, 5})},                          // a batched sub-command this link does not serve
        {8, Bytes({2, 1, 0})},                        // script objects: the second identity is missing
        {18, Bytes({1, 3})},                          // surfaces: the texture switch is missing
    };
    for (const auto& [command, payload] : requests) {
        // Each row needs a fresh client because the link dropped the one before. The server call
        // is evaluated first, while the old socket is still open; the assignment then closes that
        // socket.
        client = std::make_unique<DebugClient>(static_cast<uint16_t>(Debugger_StartServer(0)));
        ASSERT_TRUE(client->LogIn()) << command;
        client->Request(command, payload);
        EXPECT_TRUE(client->Dropped()) << command;
        EXPECT_FALSE(Debug_IsPaused());
    }
}

TEST_F(DebugLinkTest, BuffersAreSentInWindowsAndAnEmptyOneSendsNoBytes) {
    ASSERT_TRUE(client->LogIn());
    const int32_t big = Buffer_Create(2500, 0, 1);
    const int32_t empty = Buffer_Create(0, 1, 1);
    // Marks the first byte of the last window. It turns up as the first data byte of the reply for
    // that window and so ties the reported offset to the data sent.
    Buffer_Get(big)->Data()[2048] = 0xAB;
    struct Case {
        int32_t id;
        uint32_t window;
        uint32_t offset, count; ///< expected
    };
    // A window covers 1024 bytes, and a number past the end falls back to the last one. For 2500
    // bytes, window 1 starts at 1024 and is full, while window 9 becomes window 2: it starts at
    // 2048 and has 2500 - 2048 = 452 bytes. An empty buffer gives offset 0 and count 0 whatever
    // the window.
    const Case cases[] = {{big, 1, 1024, 1024}, {big, 9, 2048, 452}, {empty, 0, 0, 0}, {empty, 3, 0, 0}};
    for (const Case& c : cases) {
        client->Request(16, Bytes({1, static_cast<uint32_t>(c.id), c.window}));
        const std::vector<uint8_t> reply = client->Reply();
        ASSERT_GE(reply.size(), 40u) << c.id << " " << c.window;
        EXPECT_EQ(WordAt(reply, 3), 1u);
        EXPECT_EQ(WordAt(reply, 4), static_cast<uint32_t>(c.id));
        EXPECT_EQ(WordAt(reply, 9), c.offset) << c.id << " " << c.window;
        EXPECT_EQ(WordAt(reply, 10), c.count) << c.id << " " << c.window;
        // Eleven words come before the data: the three header words, the number of buffers, the
        // id, four more words, the offset and the byte count.
        EXPECT_EQ(reply.size(), 44u + c.count);
        if (c.offset == 2048) {
            EXPECT_EQ(reply[44], 0xAB);
        }
    }
    // No buffer with id 77 was created. Its record shrinks to the id and a word with all bits set,
    // which makes 24 bytes with the header and the count.
    client->Request(16, Bytes({1, 77, 0}));
    const std::vector<uint8_t> missing = client->Reply();
    ASSERT_EQ(missing.size(), 24u);
    EXPECT_EQ(WordAt(missing, 5), 0xFFFFFFFFu);
}

TEST_F(DebugLinkTest, BreakpointsKeepTheFirstSlotAndIgnoreForgedAddresses) {
    ASSERT_TRUE(client->LogIn());
    CCode* code = AddCode(7, {"push.i 3", "push.i 4", "add.i.i", "ret.i"});
    // The two pushes take 8 bytes each, so the add is at offset 16 of code 7.
    const uint64_t add = (uint64_t{7} << 32) | 16;
    uint8_t* word = const_cast<uint8_t*>(code->Bytecode()->code) + 16;
    // Read before the request goes out, since arming replaces this word in the code itself.
    const uint32_t addWord = VM_ReadWord(word);
    // Twice at one address, then a word inside an operand, an unknown code and a far offset.
    client->Request(9, BreakpointRecords({{add, 1},
                                          {add, 1},
                                          {(uint64_t{7} << 32) | 4, 1},
                                          {(uint64_t{99} << 32) | 0, 1},
                                          {(uint64_t{7} << 32) | 4096, 1}}));
    ASSERT_TRUE(client->Served());
    ASSERT_NE(VM_FindBreakpoint(word), nullptr);
    // A second slot would have saved the break word that the first record had already written.
    // Clearing the breakpoint would then put a break back in place of the add.
    EXPECT_EQ(VM_FindBreakpoint(word)->savedWord, addWord) << "the first record's slot is kept";
    EXPECT_EQ(VM_ReadWord(word), kVMArmedBreakWord);
    // Twelve bytes before the add is offset 4, the operand of the first push. A break word written
    // there would change the pushed value and stop nothing.
    EXPECT_EQ(VM_FindBreakpoint(word - 12), nullptr);

    // The same address with a set flag of 0 removes the breakpoint.
    client->Request(9, BreakpointRecords({{add, 0}}));
    ASSERT_TRUE(client->Served());
    EXPECT_EQ(VM_FindBreakpoint(word), nullptr);
    EXPECT_NE(VM_ReadWord(word), kVMArmedBreakWord) << "the instruction is put back";
}

TEST_F(DebugLinkTest, The256thBreakpointIsIgnored) {
    ASSERT_TRUE(client->LogIn());
    // Both instructions are 4 bytes long, so 128 pairs give 256 instructions at offsets 0, 4 and
    // so on up to 1020. Every record below therefore names a valid place, and only the number of
    // slots can refuse one.
    std::vector<std::string> lines;
    for (int i = 0; i < 128; ++i)
        lines.insert(lines.end(), {"push.e 1", "popz.i"});
    CCode* code = AddCode(8, lines);
    std::vector<std::pair<uint64_t, uint32_t>> records;
    for (uint64_t i = 0; i < 256; ++i)
        records.emplace_back((uint64_t{8} << 32) | (i * 4), 1);
    client->Request(9, BreakpointRecords(records));
    ASSERT_TRUE(client->Served());
    // Index 254 is the 255th breakpoint and the last to find a slot. The next one, at offset 1020,
    // has none and its instruction stays as it was.
    EXPECT_NE(VM_FindBreakpoint(code->Bytecode()->code + 254 * 4), nullptr);
    EXPECT_EQ(VM_FindBreakpoint(code->Bytecode()->code + 255 * 4), nullptr);
    EXPECT_NE(VM_ReadWord(code->Bytecode()->code + 255 * 4), kVMArmedBreakWord);
}

/// The debugger's side of a halt, run from the break loop's message pump: at each new halt it
/// notes where the game stopped and sends the next command of its script.
struct HaltScript {
    // Borrowed from the fixture, so the script must not outlive the test's client.
    DebugClient* client = nullptr;
    // Offsets of the halts in the order they happened. The length also tells which command is
    // next.
    std::vector<int32_t> halts;
    std::vector<uint32_t> commands; ///< one per halt: 6 step, 4 resume
};
// The pump callback takes no arguments, so the script reaches it through this pointer. Null makes
// the callback do nothing.
HaltScript* g_script = nullptr;

/// The line information the halted code gets (the game data's debug file would give it).
const CodePositionTable* g_lineTable = nullptr;
// Null stands for code without source. The buffer keeps the bare pointer, so the text has to live
// as long as the code may run.
const char* g_source = nullptr;

void ScriptedDebugger() {
    VMFrame* frame = VM_CurrentFrame();
    // The pump may also be called when nothing is halted, and a command sent then would be out of
    // step with the script.
    if (g_script == nullptr || frame == nullptr || !Debug_IsPaused()) return;
    // Written before the command goes out, because a step needs the line table to tell where the
    // next line starts.
    frame->buffer->lines = g_lineTable != nullptr ? *g_lineTable : CodePositionTable{};
    frame->buffer->source = g_source;
    // The pump runs many times during one halt, and an unchanged offset means that the halt was
    // already answered. Two halts in a row at the same offset would count as one.
    if (!g_script->halts.empty() && g_script->halts.back() == frame->currentOffset) return;
    g_script->halts.push_back(frame->currentOffset);
    const size_t step = g_script->halts.size() - 1;
    // A halt beyond the script is answered with a resume, so the code runs on to its end instead
    // of waiting forever. An empty command list thus means resuming at every halt.
    if (step >= g_script->commands.size()) {
        g_script->client->Request(4);
        return;
    }
    const uint32_t command = g_script->commands[step];
    // The step request carries one word of payload and the resume request none.
    g_script->client->Request(command, command == 6 ? Bytes({0}) : std::vector<uint8_t>{});
}

/// Runs `code` with `script` answering its halts; answers the code's result.
RValue RunUnderDebugger(CCode* code, HaltScript& script) {
    // The script belongs to the caller, so the pointer and the pump are set just for this run and
    // cleared afterwards. VM_Execute returns only when the code has finished; the halts are served
    // inside that call through the pump.
    g_script = &script;
    Timing_SetMessagePump(ScriptedDebugger);
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    VM_Execute(code, nullptr, nullptr, &result, nullptr, 0, nullptr);
    Timing_SetMessagePump(nullptr);
    g_script = nullptr;
    return result;
}

TEST_F(DebugLinkTest, PauseStepAndResumeAtAnArmedBreakpoint) {
    ASSERT_TRUE(client->LogIn());
    // Offsets 0 and 8 push, 16 adds, 20 returns; the source has a line of two characters each.
    CCode* code = AddCode(7, {"push.i 3", "push.i 4", "add.i.i", "ret.i"});
    // One breakpoint serves all the cases, since it is armed again after every halt.
    client->Request(9, BreakpointRecords({{(uint64_t{7} << 32) | 16, 1}}));
    ASSERT_TRUE(client->Served());
    const char* source = "a\nb\nc\nd\n";
    // Pairs of code offset and position in the source text. A line such as "a" and its newline
    // takes two characters, so the four lines start at 0, 2, 4 and 6.
    const CodePosition ownLines[] = {{0, 0}, {8, 2}, {16, 4}, {20, 6}};
    // Without an entry for offset 20 the return belongs to the line that starts at 16. A step from
    // the add then finds no new line and the code runs to its end.
    const CodePosition sharedLine[] = {{0, 0}, {8, 2}, {16, 4}};
    const CodePositionTable eachLine{ownLines, 4}, lastTwoShare{sharedLine, 3};
    struct Case {
        const CodePositionTable* lines;
        const char* source;
        std::vector<int32_t> halts;
    };
    const Case cases[] = {
        {&eachLine, source, {16, 20}}, // the breakpoint, then the step to the next line
        {&lastTwoShare, source, {16}}, // the step does not stop on its own line
        {nullptr, nullptr, {16}},      // nor in code without source
    };
    for (const Case& c : cases) {
        g_lineTable = c.lines;
        g_source = c.source;
        // Step at the first halt, resume at the second. With one line per instruction the halts
        // are 16 and then 20; in the other cases the second command is never sent.
        HaltScript script{client.get(), {}, {6, 4}};
        const RValue result = RunUnderDebugger(code, script);
        EXPECT_EQ(script.halts, c.halts);
        EXPECT_EQ(RValue_Kind(&result), KIND_NUMBER);
        // 3 + 4 shows that the add under the breakpoint was carried out and not skipped.
        EXPECT_EQ(result.real, 7.0);
        // A step that found no line to stop at leaves the game paused until the debugger resumes.
        EXPECT_EQ(Debug_IsPaused(), c.halts.size() == 1);
        EXPECT_EQ(VM_ReadWord(code->Bytecode()->code + 16), kVMArmedBreakWord) << "armed again";
        // Ends the pause that a step without a target leaves behind, so that the next case starts
        // with a running game.
        client->Request(4);
        ASSERT_TRUE(client->Served());
    }
    // The line table pointer refers to locals of this test, so it must not stay behind.
    g_lineTable = nullptr;
    g_source = nullptr;
}

/// Built-ins that watches and conditions call: each answers its number; the failing one raises
/// a runtime error.
void AddWatchBuiltins() {
    Function_Add(
        "watch_zero",
        [](RValue& result, CInstance*, CInstance*, int32_t, RValue*) { result = RValue_MakeReal(0.0); }, 0,
        false);
    // The test blocks are assembled with a call of this one, and fix-ups put another name in its
    // place. An answer of 1 would therefore reveal a fix-up that did nothing.
    Function_Add(
        "watch_one",
        [](RValue& result, CInstance*, CInstance*, int32_t, RValue*) { result = RValue_MakeReal(1.0); }, 0,
        false);
    Function_Add(
        "watch_two",
        [](RValue& result, CInstance*, CInstance*, int32_t, RValue*) { result = RValue_MakeReal(2.0); }, 0,
        false);
    Function_Add(
        "watch_fails",
        [](RValue&, CInstance*, CInstance*, int32_t, RValue*) { Code_RuntimeError("the watch failed"); }, 0,
        false);
}

/// A block that calls `called` in place of the watch_one the code was assembled with.
CodeBlock CallBlock(std::vector<uint8_t> callsOne, const std::string& called, uint32_t at = 0) {
    // The offset defaults to 0 because the call is the first instruction of the code that the
    // tests pass in. Another offset makes it possible to aim a fix-up outside the code.
    CodeBlock block;
    block.code = std::move(callsOne);
    block.functions = {{called, {at}}};
    return block;
}

/// A value as the reply writes it, shown as a number or a quoted text.
std::string ValueAt(const std::vector<uint8_t>& reply, size_t& at) {
    // Moves the offset past whatever it reads, so that calls can be chained. The number 2 takes 12
    // bytes, kind and double, and the text "hello" takes 14: kind, length and six bytes with the
    // closing zero.
    const uint32_t kind = Packet_Word(std::span(reply).subspan(at), 0);
    at += 4;
    if (kind == KIND_NUMBER) {
        double number;
        std::memcpy(&number, reply.data() + at, 8);
        at += 8;
        // The cast drops a fraction, so this form suits whole numbers only.
        return std::to_string(static_cast<int>(number));
    }
    if (kind == KIND_STRING) {
        const uint32_t length = Packet_Word(std::span(reply).subspan(at), 0);
        // The text is read up to its zero while the offset moves by the stated length. If the two
        // disagree, the next field read goes wrong and the test notices.
        std::string text(reinterpret_cast<const char*>(reply.data() + at + 4));
        at += 4 + length;
        return "'" + text + "'";
    }
    // For other kinds only the kind word has been consumed.
    return "kind " + std::to_string(kind);
}

TEST_F(DebugLinkTest, WatchesAnswerTheirValuesAndUnrunnableOnesFail) {
    ASSERT_TRUE(client->LogIn());
    AddWatchBuiltins();
    const std::vector<uint8_t> callsOne = CodeBytes({"call.i watch_one(0)", "ret.v"});
    CodeBlock pushesText;
    pushesText.code = CodeBytes({"push.i 0", "conv.s.v", "ret.v"});
    pushesText.strings = {"hello"};
    // The push at offset 0 has its operand at 4, and that operand is 0, which goes with the
    // block's one string.
    pushesText.stringPushes = {4};
    CodeBlock unknownVariable = CallBlock(callsOne, "watch_one");
    unknownVariable.variables = {{"nowhere", {{0, 0}}}};
    CodeBlock refused;
    refused.code = CodeBytes({"push.i 1", "ret.v"});
    const std::pair<CodeBlock, std::string> watches[] = {
        {CallBlock(callsOne, "watch_two"), "2"}, // the fix-up replaced the called function
        {pushesText, "'hello'"},                 // a push of the block's own string
        {CallBlock(callsOne, "no_such_function"), "'Unable to evaluate'"},
        {CallBlock(callsOne, "watch_two", 400), "'Unable to evaluate'"}, // a fix-up past the code
        {unknownVariable, "'Unable to evaluate'"},
        {refused, "'Unable to evaluate'"},                            // preparation refuses it
        {CallBlock(callsOne, "watch_fails"), "'Unable to evaluate'"}, // its run raises an error
    };
    std::vector<uint8_t> request;
    PutWord(request, std::size(watches));
    for (size_t i = 0; i < std::size(watches); ++i) {
        // Ids start at 100 so that they cannot be confused with a position in the list. The reply
        // repeats them in the same order.
        PutWord(request, static_cast<uint32_t>(100 + i));
        const std::vector<uint8_t> block = BlockBytes(watches[i].first);
        request.insert(request.end(), block.begin(), block.end());
    }
    client->Request(10, request);
    const std::vector<uint8_t> reply = client->Reply();
    ASSERT_GE(reply.size(), 16u);
    ASSERT_EQ(WordAt(reply, 3), std::size(watches));
    // The answers start after magic, length, command and count.
    size_t at = 16;
    for (size_t i = 0; i < std::size(watches); ++i) {
        ASSERT_LE(at + 8, reply.size());
        EXPECT_EQ(Packet_Word(std::span(reply).subspan(at), 0), 100 + i);
        at += 4;
        EXPECT_EQ(ValueAt(reply, at), watches[i].second) << "watch " << i;
    }
    // Ending exactly on the last byte shows that every answer had the expected length, the failed
    // ones included.
    EXPECT_EQ(at, reply.size());
    EXPECT_FALSE(Code_ErrorFlag()) << "a failed watch leaves the game's error state alone";
    EXPECT_TRUE(Debugger_IsConnected());
}

/// A breakpoint request for one address whose record carries `condition` (version-2 layout).
std::vector<uint8_t> ConditionalBreakpoint(uint64_t address, const std::vector<uint8_t>& condition) {
    // Nine words precede the condition, 36 bytes. With a condition of 75 bytes the payload is 111
    // bytes. An empty condition gives a size of 0, the same record that BreakpointRecords writes.
    std::vector<uint8_t> bytes =
        Bytes({0, 0, 0, 0, 1, static_cast<uint32_t>(address), static_cast<uint32_t>(address >> 32), 1,
               static_cast<uint32_t>(condition.size())});
    bytes.insert(bytes.end(), condition.begin(), condition.end());
    return bytes;
}

TEST_F(DebugLinkTest, BreakpointConditionsRunAsCodeBlocks) {
    Version2Shell shell;
    // The shell is a local object, so the previous services are kept and put back before it goes
    // out of scope.
    ShellVariableServices* previous = Variable_SetShellServices(&shell);
    ASSERT_TRUE(client->LogIn());
    AddWatchBuiltins();
    const std::vector<uint8_t> callsOne = CodeBytes({"call.i watch_one(0)", "ret.v"});
    CCode* code = AddCode(7, {"push.i 3", "push.i 4", "add.i.i", "ret.i"});
    struct Case {
        std::vector<uint8_t> condition;
        std::vector<int32_t> halts;
    };
    const Case cases[] = {
        {BlockBytes(CallBlock(callsOne, "watch_zero")), {}},
        {BlockBytes(CallBlock(callsOne, "watch_two")), {16}},
        {BlockBytes(CallBlock(callsOne, "watch_fails")), {16}}, // a broken condition still stops
        {{}, {16}},                                             // no condition
    };
    for (const Case& c : cases) {
        // A repeated record for an address keeps the first slot, so without this the second case
        // would still run under the condition of the first. The client stays logged in.
        Debugger_ClearState();
        client->Request(9, ConditionalBreakpoint((uint64_t{7} << 32) | 16, c.condition));
        ASSERT_TRUE(client->Served());
        // With no commands listed, every halt is answered with a resume.
        HaltScript script{client.get(), {}, {}};
        const RValue result = RunUnderDebugger(code, script);
        EXPECT_EQ(script.halts, c.halts) << c.condition.size();
        EXPECT_EQ(result.real, 7.0) << "the instruction under the breakpoint ran";
        EXPECT_EQ(VM_ReadWord(code->Bytecode()->code + 16), kVMArmedBreakWord) << "armed again";
    }
    Variable_SetShellServices(previous);
}

// The dialog hook is a plain function, so its count lives outside the test. The test sets it back
// to zero before use.
int g_dialogsShown = 0;
DebugClient* g_errorClient = nullptr;
// Doubles as a flag: once it holds a text, the pump has answered the stop and sends nothing more.
std::string g_errorSeen;

int CountingDialog(const char*, bool) {
    ++g_dialogsShown;
    return 1;
}

/// The debugger's side of a stop at a runtime error: notes the pending error and resumes.
void ResumeAfterError() {
    // The break loop can call the pump again before the resume is served. The second condition
    // keeps it from sending another one.
    if (!Debug_IsPaused() || !g_errorSeen.empty()) return;
    g_errorSeen = Debugger_PendingError();
    g_errorClient->Request(4);
}

TEST_F(DebugLinkTest, ARuntimeErrorStopsTheGameForAnAttachedDebugger) {
    ErrorReportHooks hooks{};
    hooks.dialog = CountingDialog;
    const ErrorReportHooks previous = Error_SetHooks(hooks);
    // Setting the hooks has replaced those in place since SetUp, so the link is installed again on
    // top of the counting dialog.
    Debugger_Install();
    g_dialogsShown = 0;
    EXPECT_TRUE(ErrorDialog_Show("boom", true)) << "without a debugger the dialog answers";
    EXPECT_EQ(g_dialogsShown, 1);

    ASSERT_TRUE(client->LogIn());
    g_errorClient = client.get();
    // A text left from before would make the pump return at once, and the stop below would never
    // be resumed.
    g_errorSeen.clear();
    Timing_SetMessagePump(ResumeAfterError);
    // Returns only after the pump has sent the resume and the link has served it. The counting
    // dialog would have led to true, as it did above, so false also shows that it was not asked.
    EXPECT_FALSE(ErrorDialog_Show("boom", true)) << "the error counts as ignored";
    Timing_SetMessagePump(nullptr);
    EXPECT_EQ(g_dialogsShown, 1) << "no dialog while a debugger is attached";
    EXPECT_THAT(g_errorSeen, ::testing::HasSubstr("boom"));
    EXPECT_TRUE(Debugger_PendingError().empty()) << "cleared once resumed";
    EXPECT_FALSE(Debug_IsPaused());
    Error_SetHooks(previous);
}

TEST_F(DebugLinkTest, TheDebuggerThreadServesWhileTheMainThreadWaits) {
    ASSERT_TRUE(client->LogIn());
    Profiler_Init(nullptr, 0, "game.win");
    // Profiling has to be on beforehand, otherwise the inactive frame below would prove nothing.
    Profiler_SetEnabled(true);
    Debugger_StartThread();
    Debugger_StartThread(); // already running: nothing
    // From here the debugger thread does the ticking, and this thread may only read the socket.
    client->ServeWhileReading(false);
    client->Request(19, Bytes({0}));
    EXPECT_EQ(client->Reply().size(), 16u) << "answered by the thread";
    Profiler_FrameBegin();
    EXPECT_FALSE(Profiler_ActiveThisFrame()) << "profiling pauses while the thread serves";
    Profiler_FrameEnd();
    Debugger_StopThread();
    Debugger_StopThread(); // already stopped: nothing
    Profiler_FrameBegin();
    EXPECT_TRUE(Profiler_ActiveThisFrame());
    Profiler_FrameEnd();
    Profiler_Free();
    // Turned on only after the thread has stopped, so that two threads never tick the link
    // together.
    client->ServeWhileReading(true);
    EXPECT_TRUE(client->Served()) << "the main thread serves again";
}

/// Reads a reply's fields in order.
class ReplyReader {
  public:
    // Keeps a reference to the reply, so the vector must live as long as the reader. Tests hold
    // the reply in a named variable for this reason.
    explicit ReplyReader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
    // Reading past the end gives 0 but still moves the position. A check for 0 may then pass by
    // accident, yet AtEnd fails afterwards.
    uint32_t U32() {
        const uint32_t word =
            m_at + 4 <= m_bytes.size() ? Packet_Word(std::span(m_bytes).subspan(m_at), 0) : 0;
        m_at += 4;
        return word;
    }
    // The low word comes first. Two statements fix the order of the reads, which a single
    // expression with both calls would leave open.
    uint64_t U64() {
        const uint64_t low = U32();
        return low | (uint64_t{U32()} << 32);
    }
    // The length includes the closing zero, so an empty text has length 1 and a length of 0 is
    // reported as bad. That separates an empty text from a name that was left out, which tests
    // read as a plain 0 word.
    std::string Text() {
        const uint32_t length = U32();
        if (length == 0 || m_at + length > m_bytes.size()) return "<bad text>";
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_at), length - 1);
        m_at += length;
        return text;
    }
    std::string Value() { return ValueAt(m_bytes, m_at); }
    /// A bytes field: its length, the bytes and zeros up to a multiple of 4.
    std::vector<uint8_t> BytesField() {
        // The position moves over the padding but the result leaves it out: 12 bytes take 12, and
        // 5 bytes would take (5 + 3) / 4 * 4 = 8.
        const uint32_t length = U32();
        if (m_at + length > m_bytes.size()) return {};
        std::vector<uint8_t> bytes(m_bytes.begin() + static_cast<ptrdiff_t>(m_at),
                                   m_bytes.begin() + static_cast<ptrdiff_t>(m_at + length));
        m_at += (length + 3) / 4 * 4;
        return bytes;
    }
    // Equality catches both bytes left over and reads beyond the end.
    bool AtEnd() const { return m_at == m_bytes.size(); }

  private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_at = 12; // after the magic, the length and the command
};

TEST_F(DebugLinkTest, RunningStateSendsEachGlobalNameOnce) {
    Version2Shell shell;
    ShellVariableServices* previous = Variable_SetShellServices(&shell);
    CodeVariable_Reset(4, 4);
    // The resolved number lies 100000 above the slot id. The reply names the global by the slot
    // id, so that is what the test keeps.
    const int32_t score = CodeVariable_Resolve("score", kVariableKindGlobal, 1) - 100000;
    *Variable_GlobalObject()->GetSlotById(score) = RValue_MakeReal(12);
    ASSERT_TRUE(client->LogIn());
    // The same request is sent twice. The second pass expects everything to be equal except the
    // name, which has turned into a zero length.
    for (const char* name : {"score", ""}) {
        client->Request(11, Bytes({kDebugStateGlobals | kDebugStateInstances}));
        const std::vector<uint8_t> reply = client->Reply();
        ReplyReader read(reply);
        EXPECT_EQ(read.U32(), 0u) << "running";
        ASSERT_EQ(read.U32(), 1u) << "one global is set";
        EXPECT_EQ(static_cast<int32_t>(read.U32()), score);
        if (*name != 0)
            EXPECT_EQ(read.Text(), name);
        else
            EXPECT_EQ(read.U32(), 0u) << "the name went with the first send";
        EXPECT_EQ(read.Value(), "12");
        // Six words between the globals and the instances are stepped over without a check of
        // their values.
        for (int table = 0; table < 6; ++table)
            read.U32();
        EXPECT_EQ(read.U32(), 0u) << "no room, no instances";
        EXPECT_TRUE(read.AtEnd());
    }
    EXPECT_THAT(Log(), ::testing::HasSubstr("Sending global name: varind:1 name:score\n"));
    Variable_SetShellServices(previous);
}

TEST_F(DebugLinkTest, GameDataCataloguesCodeAndNamesAndSendsGlobalNamesOnce) {
    Version2Shell shell;
    ShellVariableServices* previous = Variable_SetShellServices(&shell);
    CodeVariable_Reset(4, 4);
    const int32_t score = CodeVariable_Resolve("score", kVariableKindGlobal, 0) - 100000;
    *Variable_GlobalObject()->GetSlotById(score) = RValue_MakeReal(3);
    Function_Add(
        "catalogued_builtin", [](RValue&, CInstance*, CInstance*, int32_t, RValue*) {}, 0, false);
    // Two instructions of 8 and 4 bytes, which is why 12 bytes of code are expected in the
    // catalogue.
    CCode* code = AddCode(7, {"push.i 3", "ret.i"});
    ASSERT_TRUE(client->LogIn());

    client->Request(2);
    const std::vector<uint8_t> reply = client->Reply();
    // The sections are read in a fixed order, each with its tag word ahead of its count. The
    // counts are exact, so another code record or built-in in the setup would change what this
    // test has to expect.
    ReplyReader read(reply);
    EXPECT_EQ(read.U32(), 0x5645525Fu);
    EXPECT_EQ(read.U32(), 9u);
    EXPECT_EQ(read.U32(), 0u);
    EXPECT_EQ(read.U32(), 0x434F4445u) << "CODE";
    ASSERT_EQ(read.U32(), 1u);
    EXPECT_EQ(read.U32(), 7u);
    EXPECT_EQ(read.Text(), "gml_Object_obj_test_Create_0");
    EXPECT_EQ(read.BytesField(), std::vector<uint8_t>(code->Bytecode()->code, code->Bytecode()->code + 12));
    EXPECT_EQ(read.U32(), 0x4F424A5Fu) << "OBJ_";
    EXPECT_EQ(read.U32(), 0u);
    EXPECT_EQ(read.U32(), 0x53435254u) << "SCRT";
    EXPECT_EQ(read.U32(), 0u);
    EXPECT_EQ(read.U32(), 0x46554E43u) << "FUNC";
    ASSERT_EQ(read.U32(), 1u);
    EXPECT_EQ(read.Text(), "catalogued_builtin");
    ASSERT_EQ(read.U32(), 1u) << "one named global";
    EXPECT_EQ(static_cast<int32_t>(read.U32()), score);
    EXPECT_EQ(read.Text(), "score");
    EXPECT_EQ(read.U32(), 0u) << "no instance names";
    EXPECT_EQ(read.U32(), 0u) << "no scripts";
    EXPECT_EQ(read.U32(), 0x43434F44u) << "CCOD";
    EXPECT_EQ(read.U32(), 0u);
    EXPECT_EQ(read.U32(), 0x544D4C4Eu) << "TMLN";
    EXPECT_EQ(read.U32(), 0u);
    EXPECT_TRUE(read.AtEnd());

    // The catalogue sent the global's name, so the state sends its value without it.
    client->Request(11, Bytes({kDebugStateGlobals}));
    const std::vector<uint8_t> state = client->Reply();
    ReplyReader globals(state);
    EXPECT_EQ(globals.U32(), 0u);
    ASSERT_EQ(globals.U32(), 1u);
    EXPECT_EQ(static_cast<int32_t>(globals.U32()), score);
    EXPECT_EQ(globals.U32(), 0u) << "no name the second time";
    EXPECT_EQ(globals.Value(), "3");
    Variable_SetShellServices(previous);
}

// Set while the request is still to be made. The pump clears it after sending, and null makes its
// later calls do nothing.
DebugClient* g_stateClient = nullptr;
uint32_t g_stateFlags = 0;

/// At the first halt: asks for the paused state with `g_stateFlags`, then resumes.
void AskPausedStateThenResume() {
    if (!Debug_IsPaused() || g_stateClient == nullptr) return;
    // Requests are served in order, so the state is gathered while the game is still halted and
    // the resume takes effect after it.
    g_stateClient->Request(11, Bytes({g_stateFlags}));
    g_stateClient->Request(4);
    g_stateClient = nullptr;
}

/// Runs `code` with a breakpoint at `address` and answers the paused state asked for there
/// with `flags`.
std::vector<uint8_t> PausedStateAt(DebugClient& client, CCode* code, uint64_t address, uint32_t flags) {
    // The breakpoint must be armed before the code runs, hence the wait. An empty result tells the
    // caller that this failed.
    client.Request(9, BreakpointRecords({{address, 1}}));
    if (!client.Served()) return {};
    g_stateClient = &client;
    g_stateFlags = flags;
    Timing_SetMessagePump(AskPausedStateThenResume);
    VM_Execute(code, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    Timing_SetMessagePump(nullptr);
    // The pump only sends, so the reply has been waiting in the socket since the halt and is read
    // after the code has ended.
    return client.Reply();
}

/// The rest of a halted frame's record and what follows it up to the renderer state, none of
/// it asked for: no instance record, call frames, globals or instances.
void ExpectFrameTailNotAsked(ReplyReader& read) {
    EXPECT_EQ(read.U32(), 0u) << "no instance record";
    // All bits set means that call frames were not asked for, which keeps this apart from a count
    // of zero frames.
    EXPECT_EQ(read.U32(), 0xFFFFFFFFu) << "no call frames";
    EXPECT_EQ(read.U32(), 0u) << "globals not asked";
    // This is a real empty text with length 1; a zero length would read as a bad text.
    EXPECT_EQ(read.Text(), "");
    for (int table = 0; table < 6; ++table)
        read.U32();
    EXPECT_EQ(read.U32(), 0u) << "instances not asked";
}

TEST_F(DebugLinkTest, PausedStateNamesTheFrameAndItsOffset) {
    ASSERT_TRUE(client->LogIn());
    CCode* code = AddCode(7, {"push.i 3", "push.i 4", "add.i.i", "ret.i"});
    const std::vector<uint8_t> reply =
        PausedStateAt(*client, code, (uint64_t{7} << 32) | 16, kDebugStateLocals);
    ReplyReader read(reply);
    EXPECT_EQ(read.U32(), 1u) << "paused";
    read.U32(); // heap bytes
    EXPECT_EQ(read.U64(), 0u);
    EXPECT_EQ(read.U64(), uint64_t{7} << 32) << "the code, as breakpoint addresses name it";
    EXPECT_EQ(read.U32(), 16u) << "the offset of the halt";
    EXPECT_EQ(read.U32(), 0u) << "no self";
    EXPECT_EQ(read.U32(), 0u) << "no other";
    // The number of locals is taken from the reply and not fixed by the test. Each one is an id
    // followed by a value.
    const uint32_t locals = read.U32();
    for (uint32_t i = 0; i < locals; ++i) {
        read.U32();
        read.Value();
    }
    ExpectFrameTailNotAsked(read);
    // These two zeros stand where the renderer words and the surfaces appear when they are asked
    // for.
    EXPECT_EQ(read.U32(), 0u);
    EXPECT_EQ(read.U32(), 0u);
    EXPECT_EQ(read.Text(), "") << "no pending error";
    EXPECT_TRUE(read.AtEnd());
}

/// Renderer words counting up from 100; surfaces 4 and 9, the application surface 9.
void CountingRenderState(uint32_t* words) {
    // Consecutive values that differ from each other make a missing or swapped word visible in the
    // reply.
    for (int i = 0; i < kDebugRenderStateWords; ++i)
        words[i] = 100 + static_cast<uint32_t>(i);
}
void TwoSurfaces(int32_t* application, std::vector<int32_t>* ids) {
    *application = 9;
    *ids = {4, 9};
}

TEST_F(DebugLinkTest, PausedStateSendsTheRendererStateAndSurfacesWhenAsked) {
    ASSERT_TRUE(client->LogIn());
    Debugger_SetHooks({.renderState = CountingRenderState, .surfaces = TwoSurfaces});
    CCode* code = AddCode(7, {"push.i 3", "ret.i"});
    const std::vector<uint8_t> reply =
        PausedStateAt(*client, code, uint64_t{7} << 32, kDebugStateRenderState | kDebugStateSurfaces);
    // Taken out before the first check, because a failing assertion leaves the test at once and
    // would otherwise keep the hooks in place.
    Debugger_SetHooks(DebugHooks{});
    ReplyReader read(reply);
    ASSERT_EQ(read.U32(), 1u) << "paused";
    read.U32();
    read.U64();
    read.U64();
    read.U32();
    read.U32();
    read.U32();
    EXPECT_EQ(read.U32(), 0u) << "no locals asked";
    ExpectFrameTailNotAsked(read);
    // The number of renderer words precedes them, and the hook's counting makes them 100 to 137.
    ASSERT_EQ(read.U32(), 38u);
    for (uint32_t i = 0; i < 38; ++i)
        EXPECT_EQ(read.U32(), 100 + i) << i;
    // The count appears twice, once ahead of the application surface and once ahead of the list of
    // ids.
    EXPECT_EQ(read.U32(), 2u) << "surface count";
    EXPECT_EQ(read.U32(), 9u) << "the application surface";
    EXPECT_EQ(read.U32(), 2u);
    EXPECT_EQ(read.U32(), 4u);
    EXPECT_EQ(read.U32(), 9u);
    EXPECT_EQ(read.Text(), "") << "no pending error";
    EXPECT_TRUE(read.AtEnd());
}

TEST_F(DebugLinkTest, CallFramesListTheScriptCallsBelowTheHalt) {
    AddScript("inner", {"push.i 5", "ret.i"});
    // Only code records with an index can be named by a breakpoint: the script gets index 8.
    CScript* inner = Script_Get(0);
    // Shares the bytecode that was assembled for the script and adds just the index. As a local of
    // the test it outlives the run below.
    CCode indexed(8, 0);
    indexed.SetBytecode(inner->Code()->Bytecode(), "gml_Script_inner");
    inner->SetCode(&indexed);
    // push.i (8 bytes) and conv (4) pass 9 to the script; the call (8) returns to offset 20.
    CCode* code = AddCode(7, {"push.i 9", "conv.i.v", "call.i inner(1)", "ret.v"});
    ASSERT_TRUE(client->LogIn());
    const uint64_t scriptCode = uint64_t{8} << 32;
    const std::vector<uint8_t> reply = PausedStateAt(*client, code, scriptCode, kDebugStateCallFrames);
    ReplyReader read(reply);
    EXPECT_EQ(read.U32(), 1u) << "paused";
    read.U32();
    read.U64();
    EXPECT_EQ(read.U64(), scriptCode);
    EXPECT_EQ(read.U32(), 0u) << "halted at the script's first instruction";
    // One 64-bit read steps over two separate words.
    read.U64(); // self and other
    EXPECT_EQ(read.U32(), 0u) << "locals not asked";
    EXPECT_EQ(read.U32(), 0u) << "self's record not asked";
    ASSERT_EQ(read.U32(), 1u) << "the script's argument";
    EXPECT_EQ(read.Value(), "9");
    // The halted script is not counted here, since its own record has already come. Only its
    // caller is left.
    ASSERT_EQ(read.U32(), 1u) << "one call below the halt";
    EXPECT_EQ(read.U64(), uint64_t{7} << 32);
    EXPECT_EQ(read.U32(), 20u) << "where the caller goes on";
    EXPECT_EQ(read.U32(), 0u);
    EXPECT_EQ(read.U32(), 0u);
    EXPECT_EQ(read.U32(), 0u) << "the caller's arguments";
    const uint32_t locals = read.U32();
    for (uint32_t i = 0; i < locals; ++i) {
        read.U32();
        read.Value();
    }
    EXPECT_EQ(read.U32(), 0u) << "globals not asked";
}

// The raise callback is a lambda without captures, so it counts in a global.
int g_raised = 0;

TEST_F(DebugLinkTest, RestartAndResumeRunTheGameWithItsWindowInFront) {
    ASSERT_TRUE(client->LogIn());
    g_raised = 0;
    Debugger_SetWindowRaise([] { ++g_raised; });
    client->Request(3);
    ASSERT_TRUE(client->Served());
    ASSERT_TRUE(Debug_IsPaused());
    // One request does three things that are checked below: it marks the restart, ends the pause
    // and raises the window.
    client->Request(14);
    ASSERT_TRUE(client->Served());
    EXPECT_EQ(Room_PendingRoom(), -200) << "the game restarts";
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_EQ(g_raised, 1);
    // Withdraws the restart so that it does not stay pending while the resume is tested.
    Room_SetPendingRoom(-1);
    // Both requests go out without a wait between them. They are served in order, so the game is
    // paused and then resumed before Served returns.
    client->Request(3);
    client->Request(4);
    ASSERT_TRUE(client->Served());
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_EQ(g_raised, 2);
    Debugger_SetWindowRaise(nullptr);
}

TEST_F(DebugLinkTest, AHeldStartWaitsUntilTheDebuggerResumesTheGame) {
    ASSERT_TRUE(client->LogIn());
    Room_Add();
    Room_Add();
    // The order starts with room 1, so the expected pending room differs from the lowest index. A
    // start that ignored the order would give 0.
    Room_LoadOrder({1, 0});
    Room_SetPendingRoom(kPendingRoomNone);
    Debugger_HoldStart();
    EXPECT_TRUE(Debug_IsPaused()) << "the game starts paused";
    for (int round = 0; round < 5; ++round)
        Debug_Tick();
    ASSERT_TRUE(Debugger_StartHeld()) << "the link's ticks alone do not let it go";
    // Must be sent before the wait below. That call blocks this thread, and nobody else could send
    // the resume.
    client->Request(4);
    Debug_WaitForStart(); // returns once the resume has been served
    EXPECT_FALSE(Debugger_StartHeld());
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_EQ(Room_PendingRoom(), 1) << "a game without the collector enters its first room again";
    Room_SetPendingRoom(kPendingRoomNone);
    Room_FreeAll();
}

TEST_F(DebugLinkTest, AHeldStartEndsWhenTheServerGoes) {
    // No client has logged in here; a running server is enough for the hold.
    Debugger_HoldStart();
    ASSERT_TRUE(Debugger_StartHeld());
    Debugger_StopServer();
    EXPECT_FALSE(Debugger_StartHeld());
    // Would block for good if stopping the server had left the hold in place.
    Debug_WaitForStart(); // nothing left to wait for
    Debugger_HoldStart();
    EXPECT_FALSE(Debugger_StartHeld()) << "no server, no hold";
    EXPECT_FALSE(Debug_IsPaused());
}

/// A UDP socket on a free loopback port that the test reads datagrams from.
class DatagramReceiver {
  public:
    DatagramReceiver() : m_socket(socket(AF_INET, SOCK_DGRAM, 0)) {
        // The port stays 0 in the zeroed address, so bind picks a free one and getsockname then
        // reads it back. If either call fails, the member port keeps its 0, which the test asserts
        // against.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~DatagramReceiver() { close(m_socket); }
    DatagramReceiver(const DatagramReceiver&) = delete;
    DatagramReceiver& operator=(const DatagramReceiver&) = delete;

    /// The next datagram, waiting at most `waitMs`; empty when none came.
    std::string Next(int waitMs) {
        // Whether the wait succeeded is not checked. The receive does not block, so with nothing
        // there it fails at once and the result is empty.
        std::array<bool, 1> ready{};
        Socket_Api().WaitReadable(std::array{m_socket}, ready, waitMs);
        char bytes[64];
        const ssize_t got = recv(m_socket, bytes, sizeof bytes, MSG_DONTWAIT);
        return got > 0 ? std::string(bytes, static_cast<size_t>(got)) : std::string();
    }

    int32_t port = 0;

  private:
    int m_socket;
};

TEST_F(DebugLinkTest, TheDiscoveryPingGoesEveryHalfSecondUntilAClientLogsIn) {
    // Time moves only through Advance, in microseconds, so the ping interval does not depend on
    // how fast the test runs.
    FakeClock clock{1000};
    TimingClock* previous = Timing_SetClock(&clock);
    const std::string output = m_log + ".out";
    Console_SetOutputFile(output);
    DatagramReceiver receiver;
    ASSERT_GT(receiver.port, 0);

    Debug_Tick();
    // Where no ping is expected the wait is a short 50 ms, as it is spent in full. Where one is
    // expected it may last 2000 ms, since arrival ends it early.
    EXPECT_EQ(receiver.Next(50), "") << "no address is set";
    Debugger_SetPingTarget("127.0.0.1", receiver.port);
    Debug_Tick();
    EXPECT_EQ(receiver.Next(2000), "TXS:Ping");
    clock.Advance(400000);
    Debug_Tick();
    EXPECT_EQ(receiver.Next(50), "") << "less than half a second later";
    // 400000 + 100000 reaches exactly half a second, which is already enough for the next ping.
    clock.Advance(100000);
    Debug_Tick();
    EXPECT_EQ(receiver.Next(2000), "TXS:Ping");

    // The clock stands still during the login, so the many ticks in it do not fall due for another
    // ping.
    ASSERT_TRUE(client->LogIn());
    // Twice the interval, so a ping would be due if the login had not ended them.
    clock.Advance(1000000);
    Debug_Tick();
    EXPECT_EQ(receiver.Next(50), "") << "a login ends the ping";

    Debugger_SetPingTarget("", 0);
    // The fake clock is a local object and must be replaced before the test returns.
    Timing_SetClock(previous);
    Console_SetOutputFile("");
    std::ifstream file(output);
    std::stringstream text;
    text << file.rdbuf();
    const std::string printed = text.str();
    std::remove(output.c_str());
    EXPECT_THAT(printed,
                ::testing::HasSubstr("PingIP 127.0.0.1 Port:" + std::to_string(receiver.port) + "\n"));
    EXPECT_THAT(printed, ::testing::HasSubstr("DebuggerDestroyIPSocket "));
}

TEST_F(DebugLinkTest, DisconnectClearsBreakpointsAndResumes) {
    ASSERT_TRUE(client->LogIn());
    CCode* code = AddCode(7, {"push.i 3", "push.i 4", "add.i.i", "ret.i"});
    client->Request(9, BreakpointRecords({{(uint64_t{7} << 32) | 16, 1}}));
    client->Request(3);
    ASSERT_TRUE(client->Served());
    EXPECT_TRUE(Debug_IsPaused());
    // No resume request was sent, so the end of the pause below comes from the disconnect alone.
    client.reset();
    // Loopback delivers the close at once; the link sees it at its next poll.
    for (int round = 0; round < kRounds * 100 && Debugger_IsConnected(); ++round)
        Debug_Tick();
    EXPECT_FALSE(Debugger_IsConnected());
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_NE(VM_ReadWord(code->Bytecode()->code + 16), kVMArmedBreakWord);
}

TEST_F(DebugLinkTest, UpdateCarriesTheQueuedMessagesOnce) {
    ASSERT_TRUE(client->LogIn());
    // Messages are kept only while queueing is on, so this has to precede the message.
    DebugMessage_SetQueueing(true);
    DebugMessage_Add(1, "hello %d", 5);
    // The first word comes back in the reply as the echo and the second holds the flags.
    const auto update = [this] {
        client->Request(1, Bytes({0xE0E0, 0}));
        return client->Reply();
    };
    // The second round sends the same request and expects a count of 0, which shows that sending
    // empties the queue.
    for (const char* expected : {"hello 5", ""}) {
        const std::vector<uint8_t> reply = update();
        ASSERT_GE(reply.size(), 24u);
        EXPECT_EQ(WordAt(reply, 2), 1u);
        EXPECT_EQ(WordAt(reply, 3), 0u) << "running";
        EXPECT_EQ(WordAt(reply, 4), 0xE0E0u) << "the echo";
        // Frame-rate samples, fps, heap bytes and a zero u64 come before the messages.
        size_t at = 24 + 4 * WordAt(reply, 5) + 4 + 4 + 8;
        ASSERT_GE(reply.size(), at + 2);
        // The count is 16 bits wide and is put together low byte first, since it need not be
        // aligned.
        const uint16_t count = static_cast<uint16_t>(reply[at] | (reply[at + 1] << 8));
        at += 2;
        if (*expected == 0) {
            EXPECT_EQ(count, 0);
            continue;
        }
        ASSERT_EQ(count, 1);
        EXPECT_EQ(reply[at], 1) << "kind";
        // The kind takes two bytes, of which the low one was compared.
        at += 2;
        const uint32_t length = Packet_Word(std::span(reply).subspan(at), 0);
        // "hello 5" has 7 characters, so the length with its closing zero is 8.
        EXPECT_EQ(length, std::strlen(expected) + 1);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply.data() + at + 4)), expected);
    }
    DebugMessage_SetQueueing(false);
}

TEST_F(DebugLinkTest, CompanionFileIsSentRawOrAsAZero) {
    ASSERT_TRUE(client->LogIn());
    const std::vector<uint8_t> file = {'W', 'Z', 'D', 'B', 1, 2, 3};
    for (const std::vector<uint8_t>& companion : {std::vector<uint8_t>{}, file}) {
        Debugger_SetCompanionFile(companion);
        client->Request(21);
        const std::vector<uint8_t> reply = client->Reply();
        ASSERT_GE(reply.size(), 12u);
        EXPECT_EQ(WordAt(reply, 0), kDebugPacketMagic);
        EXPECT_EQ(WordAt(reply, 1), reply.size());
        // The file's bytes start right after magic and length, where other replies have the
        // command. Seven bytes give a reply of 15 without padding. With no file a single word
        // fills that place, 12 bytes in all.
        if (companion.empty())
            EXPECT_EQ(reply.size(), 12u);
        else
            EXPECT_EQ(std::vector<uint8_t>(reply.begin() + 8, reply.end()), companion);
    }
    Debugger_SetCompanionFile({});
}

// Needs neither a server nor a client, so it runs without the fixture.
TEST(DebugMessageQueue, StopsAt4096AndNotesTheOverflow) {
    DebugMessage_SetQueueing(true);
    for (int i = 0; i < 5000; ++i)
        DebugMessage_Add(1, "message %d", i);
    EXPECT_EQ(DebugMessage_Queue().size(), kDebugMessageLimit);
    EXPECT_TRUE(DebugMessage_Overflowed());
    // The newest messages are the ones lost: numbers 0 to 4095 fill the 4096 places and the other
    // 904 are discarded. This relies on the queue being empty at the start.
    EXPECT_EQ(DebugMessage_Queue().back().text, "message 4095");
    DebugMessage_Clear();
    // Queueing is global, so it is switched off again. The last message then checks that nothing
    // is stored in that state.
    DebugMessage_SetQueueing(false);
    DebugMessage_Add(1, "dropped");
    EXPECT_TRUE(DebugMessage_Queue().empty());
}

} // namespace
} // namespace vornak::test
