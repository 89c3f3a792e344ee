/*
 * Drives the profiler by hand on a fake clock, so each expected time is exact. The fixture
 * installs the clock and its helpers open and close frames, steps and sections around clock
 * advances. Tests then inspect the node tree, the text dump or the binary send. Pushes and pops
 * have to balance within a frame. The profiler, the clock and the save area are global, so each is
 * put back after use.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/timing/fake_clock.h"
#include "engine/io/buffers/buffer.h"
#include "engine/io/files/save_area.h"
#include "engine/vm/profiler/profiler.h"

namespace vornak {
namespace {

/// A created profiler on a fake clock; `Frame` runs one frame whose step takes `stepMicros`.
class ProfilerTest : public ::testing::Test {
  protected:
    // The previous clock is kept because m_clock dies with the fixture and must not stay
    // installed.
    void SetUp() override { m_previous = Timing_SetClock(&m_clock); }
    void TearDown() override {
        // The profiler is freed while the fake clock is still installed, and tests that fail early
        // are cleaned up here too.
        Profiler_Free();
        Timing_SetClock(m_previous);
    }

    void Frame(int64_t stepMicros) {
        Profiler_FrameBegin();
        // These 100 us fall in the frame but outside the step, so Frame(1500) makes a frame of
        // 1600 us and a step of 1500 us.
        m_clock.Advance(100);
        Profiler_StepBegin();
        m_clock.Advance(stepMicros);
        Profiler_StepEnd();
        Profiler_FrameEnd();
    }

    /// Two paths to the same section: directly under the step and below a code section.
    void FrameWithTwoPaths() {
        Profiler_FrameBegin();
        Profiler_StepBegin();
        Section(kProfileSection, kSectionHandleCollision, 300);
        // The code section advances no time of its own; its 200 us come entirely from the section
        // nested in it.
        Profiler_Push(kProfileCode, 4);
        Section(kProfileSection, kSectionHandleCollision, 200);
        Profiler_Pop();
        Profiler_StepEnd();
        Profiler_FrameEnd();
    }

    void Section(int32_t kind, int32_t id, int64_t micros) {
        Profiler_Push(kind, id);
        m_clock.Advance(micros);
        Profiler_Pop();
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    FakeClock m_clock{1000};
    TimingClock* m_previous = nullptr;
};

int32_t ReadS32(const IBuffer& buffer, int32_t at) {
    int32_t value = 0;
    // Copying the bytes avoids an unaligned read. The caller must make sure that four bytes exist
    // from `at` on.
    std::memcpy(&value, buffer.Data() + at, 4);
    return value;
}

TEST_F(ProfilerTest, SectionOnTwoCallPathsIsTwoNodesButOneDumpLine) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "profiler_paths";
    std::filesystem::create_directories(dir);
    Profiler_Init((dir / "paths.txt").c_str(), 0, "game.win");
    FrameWithTwoPaths();

    int32_t collisionNodes = 0;
    // Nodes are kept per call path, so the same key appears once below the step and once below
    // code 4.
    for (const ProfileNode& node : Profiler_Nodes())
        if (node.key == ((uint32_t{kProfileSection} << 28) | kSectionHandleCollision)) ++collisionNodes;
    EXPECT_EQ(collisionNodes, 2);

    Profiler_DumpIfEnabled();
    const std::string text = ReadFile(dir / "paths.txt");
    size_t lines = 0;
    // Searching on from at + 1 steps past the match just found; starting at `at` again would never
    // end.
    for (size_t at = text.find("[HandleCollision]"); at != std::string::npos;
         at = text.find("[HandleCollision]", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u);
}

TEST_F(ProfilerTest, GoldenDump) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "profiler_golden";
    std::filesystem::create_directories(dir);
    // Passing a dump path is enough to have frames recorded here; tests that pass nullptr call
    // Profiler_SetEnabled as well.
    Profiler_Init((dir / "golden.txt").c_str(), 0, "game.win");
    FrameWithTwoPaths();
    Frame(1500);
    Profiler_Dump();
    // Frame 1: step 500 us (collision 300 + code 200 holding collision 200); frame 2: 100 us
    // before a 1500 us step.
    const std::string expected =
        "game.win (Linux)\n"
        "\n"
        "Frame Count:                   2\n"
        "Frame total ms:                2\n"
        "Average frame time(ms):        1.05\n"
        "Average step time(ms):         1.00\n"
        "\n"
        "CALL                                               MS/FRAME     MS/CALL      "
        "CALLS/FRAME\n"
        "[DoAStep]                                          1.000        1.000        "
        "1.000\n"
        "[HandleCollision]                                  0.250        0.250        "
        "1.000\n"
        "<?>                                                0.100        0.200        "
        "0.500\n";
    // Frames of 500 and 1600 us average 1.05 ms. The two collision nodes merge into 500 us over 2
    // calls and 2 frames, hence 0.250 per frame and per call. Code 4 ran once for 200 us, hence
    // 0.100 per frame, 0.200 per call and half a call per frame; it prints as <?>.
    EXPECT_EQ(ReadFile(dir / "golden.txt"), expected);
}

TEST_F(ProfilerTest, DumpPathWithoutFolderLandsInTheSaveArea) {
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "profiler_save";
    std::filesystem::create_directories(root);
    const SaveAreaRoots previous = SaveArea_Global().Roots();
    // All four roots point to one folder, so the result does not depend on which root the dump
    // uses.
    SaveArea_Global().Configure(
        {root.string() + "/", root.string() + "/", root.string() + "/", root.string() + "/"});
    Profiler_Init("prof.txt", 0, "game.win");
    Frame(10);
    Profiler_DumpIfEnabled();
    // The roots are restored before the checks. The dump path must still name the test folder, so
    // it was resolved earlier and kept.
    SaveArea_Global().Configure(previous);
    EXPECT_EQ(Profiler_DumpPath(), (root / "prof.txt").string());
    EXPECT_THAT(ReadFile(root / "prof.txt"), ::testing::HasSubstr("[DoAStep]"));
}

TEST_F(ProfilerTest, IntervalDumpsOnlyWhenDue) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "profiler_interval";
    std::filesystem::create_directories(dir);
    struct Case {
        int32_t interval;
        bool dumpedBeforeShutdown;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        const std::filesystem::path file = dir / ("interval" + std::to_string(c.interval) + ".txt");
        // The temporary folder can outlive a test run, and a leftover file would pass for an early
        // dump.
        std::filesystem::remove(file);
        Profiler_Init(file.c_str(), c.interval, "game.win");
        for (int i = 0; i < 4; ++i) {
            Frame(10);
            // Each round takes 400110 us, about 1.6 s over four rounds. That makes interval 1 fall
            // due, while interval 0 writes nothing until the explicit dump.
            m_clock.Advance(400000);
        }
        EXPECT_EQ(std::filesystem::exists(file), c.dumpedBeforeShutdown) << c.interval;
        Profiler_DumpIfEnabled();
        EXPECT_TRUE(std::filesystem::exists(file)) << c.interval;
    }
}

TEST_F(ProfilerTest, SendWritesOnlyZeroWithFrameOpenOrBeforeAnyFrame) {
    Profiler_Init(nullptr, 0, "game.win");
    Profiler_SetEnabled(true);
    IBuffer before(0, buffer_grow, 1);
    Profiler_Send(before);
    // The position shows the bytes written: a single 32-bit zero and nothing after it.
    EXPECT_EQ(before.Position(), 4);
    EXPECT_EQ(ReadS32(before, 0), 0);

    Frame(10);
    Profiler_FrameBegin();
    IBuffer open(0, buffer_grow, 1);
    Profiler_Send(open);
    EXPECT_EQ(open.Position(), 4);
    EXPECT_EQ(ReadS32(open, 0), 0);
    Profiler_FrameEnd();

    IBuffer closed(0, buffer_grow, 1);
    Profiler_Send(closed);
    // The refused sends must not have cleared anything, so data from both frames is still there to
    // send.
    EXPECT_EQ(ReadS32(closed, 0), 2);
    EXPECT_EQ(Profiler_FrameCount(), 0) << "a send starts the profile over";
    // The one remaining node is the root.
    EXPECT_EQ(Profiler_Nodes().size(), 1u);
}

TEST_F(ProfilerTest, PauseMidFrameStopsTimingUntilTheNextUnpausedFrame) {
    Profiler_Init(nullptr, 0, "game.win");
    Profiler_SetEnabled(true);
    Profiler_FrameBegin();
    EXPECT_TRUE(Profiler_ActiveThisFrame());
    Profiler_SetPaused(true);
    EXPECT_FALSE(Profiler_ActiveThisFrame());
    { ProfileScope skipped(kProfileSection, kSectionDrawRoom); }
    Profiler_FrameEnd();
    // A frame paused partway is dropped rather than counted, and the scope above adds no node.
    EXPECT_EQ(Profiler_FrameCount(), 0);
    EXPECT_EQ(Profiler_Nodes().size(), 1u);

    Profiler_FrameBegin();
    EXPECT_FALSE(Profiler_ActiveThisFrame()) << "still paused";
    Profiler_FrameEnd();
    // Unpausing happens between frames, and the next FrameBegin makes the profiler active again.
    Profiler_SetPaused(false);
    Profiler_FrameBegin();
    EXPECT_TRUE(Profiler_ActiveThisFrame());
    {
        // The inner block closes the scope before FrameEnd, so the section is complete when the
        // frame is counted.
        ProfileScope timed(kProfileSection, kSectionDrawRoom);
        m_clock.Advance(50);
    }
    Profiler_FrameEnd();
    EXPECT_EQ(Profiler_FrameCount(), 1);
    ASSERT_EQ(Profiler_Nodes().size(), 2u);
    EXPECT_EQ(Profiler_Nodes()[1].time, 50u);
}

} // namespace
} // namespace vornak
