/*
 * Writes audio group files byte by byte into a temporary folder, loads them through
 * AudioGroupManager and follows the group's state. That state is 0 when unloaded, 2 when loaded
 * and 3 while an unload waits. Loading takes an unknown number of ticks, so tests tick until a
 * state is reached. Group 0 counts as loaded from the start, while the sounds of group 1 have no
 * data until its file is read.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/audio_group.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/net/async/async_request.h"
#include "tests/engine/audio/audio_engine_fixture.h"
#include "tools/wave/wave_image.h"

namespace vornak::test {
namespace {

/// A group file: the outer header, the "AUDO" tag and length, then the entries.
std::string GroupFile(const std::vector<std::string>& entries, const char* tag = "AUDO",
                      bool zeroLength = false) {
    std::string body;
    wave::Put32(body, static_cast<uint32_t>(entries.size()));
    // Offsets count from the start of the file. Before the table stand two tags, two lengths and
    // the entry count, 5 * 4 = 20 bytes, and the table adds 4 bytes per entry. With four entries
    // the first one begins at 36.
    uint32_t offset = 20 + 4 * static_cast<uint32_t>(entries.size());
    for (const std::string& entry : entries) {
        wave::Put32(body, offset);
        // An entry takes its 4-byte length plus its bytes, with no padding: after a 6-byte entry
        // at 36 the next begins at 46.
        offset += 4 + static_cast<uint32_t>(entry.size());
    }
    for (const std::string& entry : entries) {
        wave::Put32(body, static_cast<uint32_t>(entry.size()));
        body += entry;
    }
    std::string file = "FORM";
    // The outer length covers the inner tag and length, 8 bytes, as well as the body.
    wave::Put32(file, static_cast<uint32_t>(body.size() + 8));
    file += std::string(tag, 4);
    // With zeroLength the header claims an empty chunk although the body still follows.
    wave::Put32(file, zeroLength ? 0 : static_cast<uint32_t>(body.size()));
    return file + body;
}

class AudioGroupTest : public AudioEngineTest {
  protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        // The test name in the path keeps the group files of different tests apart.
        m_folder =
            std::filesystem::temp_directory_path() /
            ("vornak-audio-groups-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
        AudioGroupManager::SetFolder(m_folder.string());
        LoadSounds({{"snd_main", wave::MonoWave16(8, 1, 48000), 0, 0},
                    {"snd_a", "", 0, 1},
                    {"snd_b", "", 0, 1},
                    {"snd_c", "", 0, 1}},
                   {"audiogroup_default", "level"});
        // Tests count queued events, so the count must start from zero.
        Async_ClearQueue();
    }
    void TearDown() override {
        // The engine is shut down before the folder with its group files is deleted.
        AudioEngineTest::TearDown();
        Async_ClearQueue();
        std::filesystem::remove_all(m_folder);
    }
    void WriteGroup(int32_t id, const std::string& bytes) {
        std::ofstream(m_folder / ("audiogroup" + std::to_string(id) + ".dat"), std::ios::binary) << bytes;
    }
    /// Ticks (spinning, never sleeping) until the group reaches `state` or 20 s pass.
    static void TickUntil(int32_t id, int32_t state) {
        // Running into the deadline is not reported here, so callers check the state or its
        // effects afterwards. The steady clock keeps the limit independent of changes to the
        // system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (AudioGroupManager::GetGroup(id)->state != state &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            Audio_Tick();
        }
    }

    std::filesystem::path m_folder;
};

TEST_F(AudioGroupTest, ProgressCountsPreparedSoundsInPercent) {
    CAudioGroup& group = *AudioGroupManager::GetGroup(1);
    EXPECT_EQ(group.sounds.size(), 3u);
    // The thread is never started; the group just holds one, as it would during a load.
    group.loadThread = std::make_unique<Thread>();
    std::vector<int32_t> seen{group.Progress()};
    for (int i = 0; i < 3; ++i) {
        group.StepProgress();
        seen.push_back(group.Progress());
    }
    // Percentages are rounded down: 1 of 3 gives 33 and 2 of 3 gives 66.
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 33, 66, 100}));
}

TEST_F(AudioGroupTest, ALoadBindsPreparesAndAnnouncesItselfOnce) {
    WriteGroup(1, GroupFile({"unused", wave::MonoWave16(4800, 1000, 48000), wave::MonoWave16(8, 1, 48000),
                             wave::MonoWave16(8, 1, 48000)}));
    EXPECT_FALSE(AudioGroupManager::Load(0));
    EXPECT_TRUE(AudioGroupManager::IsLoaded(0));
    EXPECT_EQ(Audio_PlaySound(1, 1, 0), -1) << "not loaded yet";
    // Entry 0 is not a WAVE image and is skipped on purpose: sound 1 takes entry 1, the long one,
    // so that its voice is still playing when the unload begins.
    Audio_GetSound(1)->audioIndex = 1;
    ASSERT_TRUE(AudioGroupManager::Load(1));
    EXPECT_FALSE(AudioGroupManager::Load(1)) << "already loading";
    TickUntil(1, 2);
    EXPECT_TRUE(AudioGroupManager::IsLoaded(1));
    EXPECT_EQ(AudioGroupManager::GetProgress(1), 100.0);
    EXPECT_EQ(Async_QueueLength(), 1);
    // A further tick in the loaded state must not queue the event again.
    Audio_Tick();
    EXPECT_EQ(Async_QueueLength(), 1) << "one event per load";
    const int32_t voice = Audio_PlaySound(1, 1, 1);
    EXPECT_TRUE(Audio_IsPlaying(voice));

    ASSERT_TRUE(AudioGroupManager::Unload(1));
    Audio_Tick();
    EXPECT_EQ(AudioGroupManager::GetGroup(1)->state, 3) << "a voice of the group still plays";
    // Nothing is pumped here, so the voice cannot simply play to its end; the ticks alone must
    // bring the group to 0.
    TickUntil(1, 0);
    EXPECT_EQ(AudioGroupManager::GetGroup(1)->state, 0);
    // A value of 0 or below means that the sound holds no mixer buffer any more.
    EXPECT_LE(Audio_GetSound(1)->alBuffer, 0);
    EXPECT_TRUE(AudioGroupManager::Load(1)) << "an unloaded group loads again";
    TickUntil(1, 2);
}

TEST_F(AudioGroupTest, BadFilesAreRefusedWithTheirMessage) {
    struct Case {
        int32_t id;
        std::string bytes;
        const char* message;
    };
    // A wrong tag, a zero chunk length and a file that ends after its first four bytes all give
    // the same message.
    const Case cases[] = {
        {1, GroupFile({wave::MonoWave16(8, 1, 48000)}, "AUDX"), "Format error loading audiogroup1.dat\n"},
        {1, GroupFile({wave::MonoWave16(8, 1, 48000)}, "AUDO", true),
         "Format error loading audiogroup1.dat\n"},
        {1, "FORM", "Format error loading audiogroup1.dat\n"},
    };
    for (const Case& c : cases) {
        WriteGroup(c.id, c.bytes);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(AudioGroupManager::Load(c.id));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
        // The state must stay 0 after a refusal, as the next case loads the same group again.
        EXPECT_EQ(AudioGroupManager::GetGroup(1)->state, 0);
    }
    // A missing file has its own message, different from that of a malformed one.
    std::filesystem::remove(m_folder / "audiogroup1.dat");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(AudioGroupManager::Load(1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to load audiogroup1.dat\n");
}

TEST_F(AudioGroupTest, AnEntryRunningPastTheFileLeavesItsSoundWithoutData) {
    std::string file = GroupFile({wave::MonoWave16(8, 1, 48000), wave::MonoWave16(8, 1, 48000)});
    file.resize(file.size() - 3); // the last entry now claims bytes the file does not hold
    WriteGroup(1, file);
    // Sound 2 gets the cut entry, sound 1 the whole one, and sound 3 an index outside the
    // two-entry table.
    Audio_GetSound(2)->audioIndex = 1;
    Audio_GetSound(1)->audioIndex = 0;
    Audio_GetSound(3)->audioIndex = 7; // past the table
    // The load as a whole still succeeds; a bad entry costs only the sound bound to it.
    ASSERT_TRUE(AudioGroupManager::Load(1));
    TickUntil(1, 2);
    EXPECT_GT(Audio_GetSound(1)->alBuffer, 0);
    EXPECT_TRUE(Audio_GetSound(2)->data.empty());
    EXPECT_TRUE(Audio_GetSound(3)->data.empty());
    EXPECT_EQ(AudioGroupManager::GetName(1), "level");
    EXPECT_EQ(AudioGroupManager::GetName(5), "<undefined>");
}

} // namespace
} // namespace vornak::test
