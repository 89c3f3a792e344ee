#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/input/input_state.h"

namespace vornak {

enum class InputRecordMode : uint8_t { Off, Record, Playback };

/// The -record / -playback file: one fixed-size frame record per step, no header.
class InputRecording {
  public:
    static constexpr size_t kFrameBytes = 5086;
    using Frame = std::array<uint8_t, kFrameBytes>;

    /// Sets the mode and opens the file (created or truncated for recording). A file that cannot
    /// be opened leaves the mode set with no file: nothing is recorded or played back.
    void open(InputRecordMode mode, const std::string& path);
    void close();
    InputRecordMode mode() const { return m_mode; }
    bool hasFile() const { return m_file != nullptr; }

    /// Appends the step's record and flushes it. A failed write is reported and ends the recording.
    void writeFrame(const StepInputSide& step);
    /// Reads the next record into the step side; at the end of the file (or before a truncated
    /// last record) the state is left unchanged and false is returned.
    bool readFrame(StepInputSide& step);

    static void Encode(const StepInputSide& step, Frame& frame);
    /// Applies a record, bringing every value into range: key codes outside 0..255 and buttons
    /// outside 0..3 become 0, flags become 0 or 1, the text ends at its first zero or after 1024
    /// characters, and impossible characters become U+FFFD.
    static void Decode(const Frame& frame, StepInputSide& step);

  private:
    struct FileClose {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    InputRecordMode m_mode = InputRecordMode::Off;
    std::unique_ptr<std::FILE, FileClose> m_file;
    Frame m_frame{};
};

} // namespace vornak
