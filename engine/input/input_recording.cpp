/*
 * Saves each step's input to a file as one fixed-size record and reads the records back for
 * playback. writeFrame encodes the step side into the frame buffer and writes it whole; readFrame
 * fills the same buffer and decodes it only when a full record arrived. Encode and Decode define
 * the file format between them: they must visit the same fields in the same order and widths, as
 * records carry no tags or lengths. After an error or the end of the file the handle is dropped,
 * and later calls do nothing.
 */
#include "engine/input/input_recording.h"

#include <cstring>

#include "engine/core/report/console.h"
#include "engine/core/strings/utf8_codec.h"

namespace vornak {

namespace {

// One slot more than the longest text, so that even a full text is followed by a 0.
constexpr size_t kTextSlots = KeyboardText::kMaxLength + 1;

// Appends values at a running position that is not checked against the frame's end, so Frame must
// have room for everything Encode writes.
class FrameWriter {
  public:
    explicit FrameWriter(InputRecording::Frame& frame) : m_frame(frame) {}
    void u32(uint32_t value) {
        // Lowest byte first whatever the machine: 0x01020304 is written as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            m_frame[m_pos++] = static_cast<uint8_t>(value >> (8 * i));
    }
    void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
    template <size_t N> void flags(const std::array<uint8_t, N>& values) {
        std::memcpy(m_frame.data() + m_pos, values.data(), N);
        m_pos += N;
    }
    void byte(uint8_t value) { m_frame[m_pos++] = value; }

  private:
    InputRecording::Frame& m_frame;
    size_t m_pos = 0;
};

// Mirrors FrameWriter, but brings flags and limited values into range, since a file can hold any
// bytes.
class FrameReader {
  public:
    explicit FrameReader(const InputRecording::Frame& frame) : m_frame(frame) {}
    uint32_t u32() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(m_frame[m_pos++]) << (8 * i);
        return value;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    /// A value of 0..limit, else 0.
    int32_t ranged(int32_t limit) {
        const int32_t value = i32();
        // With a limit of 3, a stored 7 or -1 reads as 0.
        return value >= 0 && value <= limit ? value : 0;
    }
    template <size_t N> void flags(std::array<uint8_t, N>& values) {
        for (auto& value : values)
            value = byte();
    }
    // Any non-zero byte becomes 1, so flags read back are always 0 or 1.
    uint8_t byte() { return m_frame[m_pos++] != 0 ? 1 : 0; }

  private:
    const InputRecording::Frame& m_frame;
    size_t m_pos = 0;
};

/// Mouse flags of all devices in the record's order: device x 3 + button - 1.
template <typename Visit> void ForEachMouseFlag(Visit visit) {
    // The button passed to visit is already the array index from 0. The right button of device 4
    // comes at position 4 x 3 + 1 = 13.
    for (int32_t device = 0; device < kMouseDeviceCount; ++device)
        for (int32_t button = 0; button < kMouseButtonCount; ++button)
            visit(device, button);
}

} // namespace

void InputRecording::open(InputRecordMode mode, const std::string& path) {
    close();
    // Set after close, which puts the mode back to Off. If the file can't be opened the mode stays
    // as asked, but without a handle reads and writes do nothing.
    m_mode = mode;
    if (mode == InputRecordMode::Off) return;
    // Recording empties a file that already exists at this path.
    m_file.reset(std::fopen(path.c_str(), mode == InputRecordMode::Record ? "w+b" : "rb"));
    if (!m_file) {
        ReleaseConsole().Output("Cannot open input %s file \"%s\"\n",
                                mode == InputRecordMode::Record ? "recording" : "playback", path.c_str());
        return;
    }
    // Has to come before the first read or write on the stream. Without a buffer, each record goes
    // out as it is written and is not lost if the program stops abruptly.
    std::setvbuf(m_file.get(), nullptr, _IONBF, 0);
}

void InputRecording::close() {
    m_file.reset();
    m_mode = InputRecordMode::Off;
}

void InputRecording::writeFrame(const StepInputSide& step) {
    if (!m_file) return;
    Encode(step, m_frame);
    if (std::fwrite(m_frame.data(), 1, m_frame.size(), m_file.get()) != m_frame.size() ||
        std::fflush(m_file.get()) != 0) {
        ReleaseConsole().Output("Input recording write failed; recording stopped\n");
        // Dropping the handle makes later calls return at the top, so the message appears once.
        m_file.reset();
    }
}

bool InputRecording::readFrame(StepInputSide& step) {
    if (!m_file) return false;
    // step is untouched whenever this returns false.
    if (std::fread(m_frame.data(), 1, m_frame.size(), m_file.get()) != m_frame.size()) {
        m_file.reset(); // the end, or a truncated last record that is never half applied
        return false;
    }
    Decode(m_frame, step);
    return true;
}

void InputRecording::Encode(const StepInputSide& step, Frame& frame) {
    FrameWriter out(frame);
    const KeyboardState& keyboard = step.keyboard;
    out.i32(keyboard.lastChar);
    const std::string& text = keyboard.text.utf8();
    size_t pos = 0;
    // Writes one code point per slot and fills the rest with 0, which keeps the record's length
    // the same for any text.
    for (size_t slot = 0; slot < kTextSlots; ++slot)
        out.u32(pos < text.size() ? Utf8_Next(text, pos) : 0);
    out.i32(keyboard.lastKey);
    out.i32(keyboard.currentKey);
    out.flags(keyboard.down);
    // Released comes before pressed, here and in the mouse flags; Decode relies on the same order.
    out.flags(keyboard.released);
    out.flags(keyboard.pressed);
    for (const auto& mouse : step.mouse)
        out.i32(mouse.lastButton);
    for (const auto& mouse : step.mouse)
        out.i32(mouse.currentButton);
    ForEachMouseFlag([&](int32_t d, int32_t b) { out.byte(step.mouse[d].held[b]); });
    ForEachMouseFlag([&](int32_t d, int32_t b) { out.byte(step.mouse[d].released[b]); });
    ForEachMouseFlag([&](int32_t d, int32_t b) { out.byte(step.mouse[d].pressed[b]); });
    for (const auto& mouse : step.mouse)
        out.byte(mouse.wheelUp);
    for (const auto& mouse : step.mouse)
        out.byte(mouse.wheelDown);
    out.i32(step.cursorScreenX);
    out.i32(step.cursorScreenY);
    out.i32(step.mouseWindowX);
    out.i32(step.mouseWindowY);
}

void InputRecording::Decode(const Frame& frame, StepInputSide& step) {
    FrameReader in(frame);
    KeyboardState& keyboard = step.keyboard;
    // 0x10FFFF is the highest Unicode code point; anything above it is read as 0.
    keyboard.lastChar = in.ranged(0x10FFFF);
    std::array<uint32_t, kTextSlots> codes;
    for (auto& code : codes)
        code = in.u32();
    keyboard.text.assignCodePoints(codes.data(), codes.size());
    // Limited to 0..255, so a damaged record can't yield a key code outside the key arrays.
    keyboard.lastKey = in.ranged(kKeyCodeCount - 1);
    keyboard.currentKey = in.ranged(kKeyCodeCount - 1);
    in.flags(keyboard.down);
    in.flags(keyboard.released);
    in.flags(keyboard.pressed);
    for (auto& mouse : step.mouse)
        mouse.lastButton = in.ranged(kMouseButtonCount);
    for (auto& mouse : step.mouse)
        mouse.currentButton = in.ranged(kMouseButtonCount);
    ForEachMouseFlag([&](int32_t d, int32_t b) { step.mouse[d].held[b] = in.byte(); });
    ForEachMouseFlag([&](int32_t d, int32_t b) { step.mouse[d].released[b] = in.byte(); });
    ForEachMouseFlag([&](int32_t d, int32_t b) { step.mouse[d].pressed[b] = in.byte(); });
    for (auto& mouse : step.mouse)
        mouse.wheelUp = in.byte();
    for (auto& mouse : step.mouse)
        mouse.wheelDown = in.byte();
    step.cursorScreenX = in.i32();
    step.cursorScreenY = in.i32();
    step.mouseWindowX = in.i32();
    step.mouseWindowY = in.i32();
    // The mouse position is recorded, so playing back moves the mouse as well as its buttons.
    step.deviceX[0] = step.mouseWindowX;
    // Only device 0 gets a position from the record; those of devices 1 to 9 stay as they were.
    step.deviceY[0] = step.mouseWindowY;
}

} // namespace vornak
