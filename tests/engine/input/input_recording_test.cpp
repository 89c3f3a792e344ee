/*
 * Records a scripted input session to a file, plays it back and compares what the game sees step
 * by step; two further tests exercise the frame encoding directly. A pass begins with startPass,
 * whose options hold the record path first and the playback path second. Each step then writes or
 * reads one frame of fixed size. IO_Shutdown ends a recording before its file is examined or
 * played.
 */
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/input_recording.h"
#include "tests/engine/app/app_fixture.h"

namespace vornak {
namespace {

/// What the game sees of the input in one step.
struct Observed {
    bool keyDown, keyPressed, keyReleased, mouseHeld, mousePressed, mouseReleased, wheelUp;
    int32_t currentKey, mouseX;
    std::string text;
    bool operator==(const Observed&) const = default;
};

// Samples the step side for key A, the left button and pointer device 0, which are the inputs the
// session uses. Equal samples say nothing about other keys or devices.
Observed Observe() {
    return {IO_KeyDown('A'),
            IO_KeyPressed('A'),
            IO_KeyReleased('A'),
            IO_MouseHeld(kMouseLeft, 0),
            IO_MousePressed(kMouseLeft, 0),
            IO_MouseReleased(kMouseLeft, 0),
            IO_WheelUp(0),
            IO_GetCurrentKey(),
            IO_GetDeviceWindowX(0),
            IO_GetKeyboardString()};
}

class InputRecordingTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The test name in the path keeps the tests from sharing a file, and a leftover from an
        // earlier run is removed first.
        path = ::testing::TempDir() + "input_recording_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rec";
        std::remove(path.c_str());
    }
    void TearDown() override {
        AppTest::TearDown();
        std::remove(path.c_str());
    }

    /// Starts a pass with the given options and a fresh window.
    void startPass(const InputOptions& options) {
        // The options must be in place before the window is created. The start-up step falls
        // within this function, so a recording already holds one frame when it returns.
        Window_State() = WindowState{};
        IO_Init(options);
        createWindow();
    }

    /// Plays a short scripted session, one entry per step, and returns what each step saw.
    std::vector<Observed> playSession() {
        std::vector<Observed> seen;
        press('A');
        // The accented letter makes the recorded text take more than one byte per character.
        typeText(U"h\u00e9");
        seen.push_back(stepAndObserve());
        WindowMessage move = Message(WindowMessageType::MouseMove);
        move.x = 77;
        window->Inject(move);
        mouse(WindowMessageType::ButtonDown, kMouseLeft);
        seen.push_back(stepAndObserve());
        // The session overlaps its inputs: A is down from step 1 to 3, the left button from step 2
        // to 4, and the wheel turns in step 3 only. Press, hold and release thus fall into
        // different frames.
        release('A');
        WindowMessage wheel = Message(WindowMessageType::Wheel);
        wheel.wheelDelta = 120;
        window->Inject(wheel);
        seen.push_back(stepAndObserve());
        mouse(WindowMessageType::ButtonUp, kMouseLeft);
        seen.push_back(stepAndObserve());
        return seen;
    }

    Observed stepAndObserve() {
        step();
        return Observe();
    }

    std::string path;
};

TEST_F(InputRecordingTest, PlaybackReproducesTheRecordedSteps) {
    startPass({path, ""});
    const std::vector<Observed> recorded = playSession();
    IO_Shutdown();
    // The stream is opened at its end, so the read position equals the file size.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    EXPECT_EQ(static_cast<size_t>(file.tellg()), 5 * InputRecording::kFrameBytes); // start-up step + 4

    startPass({"", path});
    // The start-up frame was used up in startPass, so step i of this loop plays the frame recorded
    // for entry i.
    for (size_t i = 0; i < recorded.size(); ++i) {
        press('Z'); // live input is ignored during playback
        step();
        EXPECT_EQ(Observe(), recorded[i]) << "step " << i;
        EXPECT_FALSE(IO_KeyDown('Z'));
    }
    // These checks make sure that the session really recorded something. Two runs that both saw no
    // input would also compare equal.
    EXPECT_TRUE(recorded[0].keyPressed);
    EXPECT_EQ(recorded[1].mouseX, 77);
    EXPECT_TRUE(recorded[3].mouseReleased);

    step(); // past the end the last state stays, apart from this step's edges
    const Observed after = Observe();
    EXPECT_EQ(after.mouseHeld, recorded.back().mouseHeld);
    EXPECT_EQ(after.text, recorded.back().text);
    // The last frame carried the button release. Without clearing the edges, it would be reported
    // again in every step past the end.
    EXPECT_FALSE(after.mouseReleased);
}

TEST_F(InputRecordingTest, PlaybackWinsOverRecording) {
    startPass({path, ""});
    playSession();
    IO_Shutdown();
    const std::string other = path + ".other";
    startPass({other, path});
    step();
    // No key is pressed in this pass, so A can only come from the played file.
    EXPECT_TRUE(IO_KeyDown('A'));
    std::ifstream file(other, std::ios::binary);
    // The record path must not even be created when playback is asked for.
    EXPECT_FALSE(file.is_open());
}

TEST_F(InputRecordingTest, MissingPlaybackFileFreezesInputWithoutFailing) {
    // A playback path that cannot be opened still counts as playback: live input stays shut out,
    // and the pressed key is not seen.
    startPass({"", path + ".missing"});
    press('A');
    step();
    EXPECT_FALSE(IO_KeyDown('A'));
}

TEST_F(InputRecordingTest, TruncatedLastRecordIsNotApplied) {
    startPass({path, ""});
    playSession();
    IO_Shutdown();
    {
        // The inner block closes the stream, so the extra bytes are in the file before playback
        // opens it.
        std::ofstream file(path, std::ios::binary | std::ios::app);
        // If the half record were applied, its bytes of value 1 would mark keys as down, which the
        // check on key 1 below would notice.
        const std::vector<char> half(InputRecording::kFrameBytes / 2, '\x01');
        file.write(half.data(), static_cast<std::streamsize>(half.size()));
    }
    startPass({"", path});
    // The start-up step and these four use up the five whole frames. The next step meets the half
    // record.
    for (int i = 0; i < 4; ++i)
        step();
    const Observed last = Observe();
    step();
    EXPECT_EQ(Observe().text, last.text);
    EXPECT_FALSE(IO_KeyDown(1)); // the half record's bytes were never used
}

TEST(InputRecordingDecodeTest, HostileRecordIsBroughtIntoRange) {
    InputRecording::Frame frame;
    frame.fill(0xFF); // every 32-bit value -1, every flag byte 255, no text terminator
    StepInputSide step;
    InputRecording::Decode(frame, step);
    // A character or key code of -1 is out of range and becomes 0, as do the button numbers below.
    EXPECT_EQ(step.keyboard.lastChar, 0);
    EXPECT_EQ(step.keyboard.lastKey, 0);
    EXPECT_EQ(step.keyboard.currentKey, 0);
    // Without a terminator the text fills its whole field, so the length has to stop at the
    // maximum.
    EXPECT_EQ(step.keyboard.text.length(), KeyboardText::kMaxLength);
    // These three bytes are the UTF-8 form of U+FFFD, the replacement character, which stands in
    // for the invalid value.
    EXPECT_EQ(step.keyboard.text.utf8().substr(0, 3), "\xEF\xBF\xBD");
    // Flag bytes are reduced to 0 or 1, so 255 reads back as 1.
    EXPECT_EQ(step.keyboard.down[200], 1);
    for (const MouseDeviceState& mouse : step.mouse) {
        EXPECT_EQ(mouse.currentButton, 0);
        EXPECT_EQ(mouse.lastButton, 0);
        EXPECT_EQ(mouse.held[2], 1);
    }
    // Coordinates may be negative, so -1 is kept as it is.
    EXPECT_EQ(step.mouseWindowX, -1);
}

TEST(InputRecordingDecodeTest, EncodeDecodeRoundTrip) {
    StepInputSide step;
    step.keyboard.lastChar = 0x20AC;
    // The bytes E2 82 AC are the UTF-8 form of U+20AC, so this text is two characters but four
    // bytes long.
    step.keyboard.text.assign("x\xE2\x82\xAC");
    step.keyboard.lastKey = 'K';
    step.keyboard.currentKey = 'L';
    step.keyboard.pressed['K'] = 1;
    step.mouse[9].lastButton = 3;
    step.mouse[9].released[1] = 1;
    step.mouse[4].wheelDown = 1;
    step.cursorScreenX = 1000;
    step.mouseWindowY = -3;
    InputRecording::Frame frame;
    InputRecording::Encode(step, frame);
    StepInputSide back;
    InputRecording::Decode(frame, back);
    EXPECT_EQ(back.keyboard.lastChar, 0x20AC);
    EXPECT_EQ(back.keyboard.text.utf8(), "x\xE2\x82\xAC");
    EXPECT_EQ(back.keyboard.lastKey, 'K');
    EXPECT_EQ(back.keyboard.currentKey, 'L');
    EXPECT_EQ(back.keyboard.pressed['K'], 1);
    // The neighbouring edge arrays are checked for 0 too, which would show up flags stored under
    // the wrong edge.
    EXPECT_EQ(back.keyboard.released['K'], 0);
    EXPECT_EQ(back.mouse[9].lastButton, 3);
    EXPECT_EQ(back.mouse[9].released[1], 1);
    EXPECT_EQ(back.mouse[9].pressed[1], 0);
    EXPECT_EQ(back.mouse[4].wheelDown, 1);
    EXPECT_EQ(back.cursorScreenX, 1000);
    // A negative coordinate must keep its sign through the 32-bit field.
    EXPECT_EQ(back.mouseWindowY, -3);
}

} // namespace
} // namespace vornak
