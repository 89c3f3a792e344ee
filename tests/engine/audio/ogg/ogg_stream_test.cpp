/*
 * Follows streamed voices from the play call to the freeing of the voice, with the device mixing
 * offline. A play, stop or seek is carried out by the next pass of the stream thread serving the
 * source; pumping then consumes the queued buffers, and the audio tick frees a voice once its
 * channel is no longer busy. In the first fixture the test runs the passes itself, so what holds
 * before and after a pass can be checked step by step. The second fixture leaves them to the real
 * threads and has to wait for their effects. The last test covers the in-memory source on its own.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/ogg/ogg_audio.h"
#include "engine/audio/ogg/ogg_channel.h"
#include "engine/audio/ogg/ogg_decoder.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_params.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "tests/engine/audio/audio_engine_fixture.h"
#include "tests/engine/audio/ogg/ogg_image.h"

namespace vornak::test {
namespace {

/// Streamed voices through the offline device, the test running the stream threads' passes.
class OggStreamTest : public AudioEngineTest {
  protected:
    void SetUp() override {
        // Set before the engine starts and taken back after it has shut down, so that no stream
        // thread runs passes of its own while a test is counting them.
        OggAudio().SetPassesDrivenByCaller(true);
        AudioEngineTest::SetUp();
        // A two-second tone, a tone shorter than one half block, and one with no samples at all.
        LoadSounds({{"snd_long", OggTone(1, 22050, 44100, 441), kCompressedInMemory},
                    {"snd_short", OggTone(1, 22050, 2000, 441), kCompressedInMemory},
                    {"snd_empty", OggTone(1, 22050, 0, 441), kCompressedInMemory}});
    }
    void TearDown() override {
        AudioEngineTest::TearDown();
        OggAudio().SetPassesDrivenByCaller(false);
    }

    /// Runs the pass of the thread serving source 0 (every test plays on the first voice).
    static void Pass() { ASSERT_TRUE(OggAudio().StreamThread(0).RunPass()); }
    // The first voice plays on source 0, which belongs to channel 0 of thread 0.
    static SOggChannel& FirstChannel() { return OggAudio().StreamThread(0).Channel(0); }
    static ALint SourceInt(ALenum param) {
        ALint value = -1;
        alGetSourcei(Audio_Voices().sources[0], param, &value);
        return value;
    }
    static ALint BufferSize(ALuint buffer) {
        ALint value = -1;
        alGetBufferi(buffer, AL_SIZE, &value);
        return value;
    }
};

TEST_F(OggStreamTest, VoiceSourcesAreSpreadOverTheFourThreads) {
    ASSERT_NE(OggAudio().StartedThreadFor(37), nullptr);
    // Sources are dealt out in turn: 37 % 4 = 1 picks the thread and 37 / 4 = 9 its channel.
    // Source 36 would fall to thread 0.
    EXPECT_EQ(OggAudio().FindChannel(37), &OggAudio().StreamThread(1).Channel(9));
    EXPECT_EQ(OggAudio().StreamThread(1).ChannelCount(), 32);
    EXPECT_EQ(OggAudio().FindChannel(36), nullptr) << "thread 0 was never started";
}

TEST_F(OggStreamTest, ACompressedVoicePlaysFromTwoQueuedHalves) {
    const int32_t voice = Audio_PlaySound(0, 10, 0);
    ASSERT_GE(voice, 400001);
    EXPECT_TRUE(Audio_IsPlaying(voice));
    EXPECT_EQ(SourceInt(AL_SOURCE_STATE), AL_INITIAL) << "nothing plays before the thread's pass";
    Pass();
    EXPECT_EQ(SourceInt(AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(SourceInt(AL_BUFFERS_QUEUED), 2);
    EXPECT_EQ(BufferSize(FirstChannel().buffers[0]), SOggChannel::kHalfBytes);
    // Plays past the end of at least one half, so that the next pass finds a used buffer to fill
    // again.
    Pump(44100);
    Pass();
    EXPECT_GT(FirstChannel().refillCount.load(), 0);
    EXPECT_EQ(SourceInt(AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(OggStreamTest, AStreamOfOneBufferEndsAndItsVoiceIsFreedByTheTick) {
    const int32_t voice = Audio_PlaySound(1, 10, 0);
    Pass();
    // The 2000 frames fit into one half, so there is nothing left for a second buffer.
    EXPECT_EQ(SourceInt(AL_BUFFERS_QUEUED), 1);
    // 2000 mono frames of two bytes each; the buffer is cut to what was decoded, not padded to a
    // half.
    EXPECT_EQ(BufferSize(FirstChannel().buffers[0]), 4000);
    Audio_Tick();
    EXPECT_TRUE(Audio_IsPlaying(voice)) << "still busy";
    // The order matters: pumping lets the source run dry, the pass then sees that and makes the
    // channel idle, and the tick after it frees the voice.
    Pump(44100);
    Pass();
    EXPECT_FALSE(OggAudio().StreamThread(0).IsBusy(FirstChannel()));
    EXPECT_EQ(FirstChannel().playState, OggPlayState::Idle);
    Audio_Tick();
    EXPECT_FALSE(Audio_IsPlaying(voice));
    EXPECT_FALSE(Audio_Voices().voices[0]->active);
}

TEST_F(OggStreamTest, ALoopShorterThanAHalfFillsAWholeHalf) {
    Audio_PlaySound(1, 10, 1);
    Pass();
    EXPECT_EQ(SourceInt(AL_BUFFERS_QUEUED), 2);
    // A half holds 8192 mono frames, so the 2000-frame tone goes round a little more than four
    // times to fill it.
    EXPECT_EQ(BufferSize(FirstChannel().buffers[0]), SOggChannel::kHalfBytes);
    EXPECT_EQ(BufferSize(FirstChannel().buffers[1]), SOggChannel::kHalfBytes);
}

TEST_F(OggStreamTest, AnEmptyStreamEndsEvenWhenLooping) {
    // Going back to the start yields no samples here, so a loop that went on until the half was
    // full would never finish.
    const int32_t voice = Audio_PlaySound(2, 10, 1);
    Pass();
    EXPECT_FALSE(OggAudio().StreamThread(0).IsBusy(FirstChannel()));
    Audio_Tick();
    EXPECT_FALSE(Audio_IsPlaying(voice));
}

TEST_F(OggStreamTest, AStopFollowedByAStartBeforeThePassLeavesTheStart) {
    Audio_PlaySound(0, 10, 0);
    Pass();
    COggThread& thread = OggAudio().StreamThread(0);
    thread.Stop(0);
    thread.Play(0, Audio_GetSound(1), false, 0.0f, 1);
    // A channel holds one pending command, and the later start has replaced the stop.
    EXPECT_EQ(FirstChannel().pendingCommand, ogg_command::kStart);
    Pass();
    EXPECT_EQ(FirstChannel().sound, Audio_GetSound(1));
    // The short tone takes a single buffer, so a count of 1 also shows that the long tone's two
    // halves have left the queue.
    EXPECT_EQ(SourceInt(AL_BUFFERS_QUEUED), 1);
    EXPECT_EQ(SourceInt(AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(OggStreamTest, PausesHoldAcrossTheStartAndASeek) {
    const int32_t voice = Audio_PlaySound(0, 10, 1);
    // The pause arrives before the thread has started the source, so it has to be remembered and
    // applied by the pass.
    Audio_PauseSound(voice);
    EXPECT_EQ(SourceInt(AL_SOURCE_STATE), AL_INITIAL) << "the source is untouched before the start";
    Pass();
    EXPECT_EQ(SourceInt(AL_SOURCE_STATE), AL_PAUSED);
    Audio_ResumeSound(voice);
    EXPECT_EQ(SourceInt(AL_SOURCE_STATE), AL_PLAYING);
    // Paused again before the seek, because queuing the stream anew must not set the source
    // playing.
    Audio_PauseSound(voice);
    OggAudio().SeekStream(0, 1.0f);
    Pass();
    EXPECT_EQ(SourceInt(AL_SOURCE_STATE), AL_PAUSED);
    EXPECT_EQ(FirstChannel().refillCount.load(), 0);
    // The seek lands on frame 22050 and decodes 2 * 8192 frames ahead, to 38434. That is short of
    // the 44100 frames of the tone, so the loop does not wrap in between.
    EXPECT_NEAR(static_cast<double>(FirstChannel().decoder.PcmTell()), 22050.0 + 2 * 8192, 64.0)
        << "one second in, two halves decoded";
}

TEST_F(OggStreamTest, ALoopingStreamedVoiceNeverReportsAPositionPastItsLength) {
    const int32_t voice = Audio_PlaySound(1, 10, 1);
    Pass();
    double highest = 0.0;
    // The tone lasts about 0.09 s, so the 12 rounds carry the voice over its end and back to the
    // start.
    for (int i = 0; i < 12; ++i) {
        Pump(4096);
        const double position = Audio_GetTrackPos(voice);
        EXPECT_GE(position, 0.0);
        EXPECT_LE(position, Audio_GetSoundLength(1));
        highest = std::max(highest, position);
        // The pass follows the reading, so positions are also checked while played buffers still
        // wait to be refilled.
        Pass();
    }
    EXPECT_GT(highest, 0.0) << "the position moved";
    EXPECT_NEAR(Audio_GetSoundLength(1), 2000.0 / 22050.0, 1e-4);
}

TEST_F(OggStreamTest, SettingAStreamedVoicesPositionSeeksItsStream) {
    const int32_t voice = Audio_PlaySound(0, 10, 0);
    Pass();
    // 1.5 s is frame 33075 of 44100. The call leaves the seek to the thread, hence the pass before
    // the position is read.
    Audio_SetTrackPos(voice, 1.5f);
    Pass();
    EXPECT_NEAR(Audio_GetTrackPos(voice), 1.5, 1e-3);
}

TEST_F(OggStreamTest, AStopEndsTheStreamAndTheTickFreesTheVoice) {
    const int32_t voice = Audio_PlaySound(0, 10, 1);
    Pass();
    Audio_StopSound(voice);
    // Ticks alone must not free the voice, as the thread may still be using its source.
    Audio_Tick();
    Audio_Tick();
    EXPECT_TRUE(Audio_Voices().voices[0]->active) << "freed only once the thread has stopped it";
    Pass();
    EXPECT_EQ(SourceInt(AL_SOURCE_STATE), AL_STOPPED);
    // Stopping also takes the queued halves off the source, leaving it empty for the next voice.
    EXPECT_EQ(SourceInt(AL_BUFFERS_QUEUED), 0);
    Audio_Tick();
    EXPECT_FALSE(Audio_Voices().voices[0]->active);
}

TEST_F(OggStreamTest, AVanishedFileEndsTheVoiceWithTheThreadsMessage) {
    CSound missing;
    missing.fileName = "gone.ogg";
    missing.streamedFromFile = true;
    missing.resolvedPath = "/nonexistent/gone.ogg";
    // The sound is in no table, so it is given to the thread directly; asking for the thread by
    // its source also starts it.
    COggThread* thread = OggAudio().StartedThreadFor(0);
    ASSERT_NE(thread, nullptr);
    // The thread is handed the address of the local sound, which stays alive through the pass
    // below.
    thread->Play(0, &missing, false, 0.0f, 1);
    Pass();
    EXPECT_FALSE(thread->IsBusy(FirstChannel()));
    testing::internal::CaptureStdout();
    // The pass keeps its message until it is flushed, so capturing the output can begin after the
    // pass.
    thread->FlushErrors();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "(0): Could not open Ogg file /nonexistent/gone.ogg\n");
}

/// The stream threads as the engine runs them, each on its own system thread.
class OggStreamThreadTest : public AudioEngineTest {
  protected:
    // Passes are not taken over by the caller here, so the threads run them in their own time.
    void SetUp() override {
        AudioEngineTest::SetUp();
        LoadSounds({{"snd_long", OggTone(2, 44100, 44100, 441), kCompressedInMemory}});
    }
};

/// Waits, for a few seconds at most, until `done` holds.
template <typename Condition> bool Eventually(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tried before the clock is looked at, so it is evaluated at least once.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

TEST_F(OggStreamThreadTest, TheThreadStartsTheStreamAndStopsItOnShutdown) {
    const int32_t voice = Audio_PlaySound(0, 10, 1);
    // The source id is copied by value into the lambda, which asks the mixer for the state anew on
    // each call.
    ALuint source = Audio_Voices().sources[0];
    auto state = [source] {
        ALint value = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &value);
        return value;
    };
    ASSERT_TRUE(Eventually([&] { return state() == AL_PLAYING; }));
    Audio_StopSound(voice);
    Audio_Tick();
    Audio_Tick();
    ASSERT_TRUE(Eventually([&] { return state() == AL_STOPPED; }));
    // The tick is part of the condition: once the thread has stopped the stream, it takes another
    // tick to free the voice.
    ASSERT_TRUE(Eventually([] {
        Audio_Tick();
        return !Audio_Voices().voices[0]->active;
    }));
}

TEST(OggMemorySourceTest, SeeksPastTheEndStopAtTheEnd) {
    const uint8_t bytes[10] = {};
    // Ten bytes with the reading position at 4, so the relative seek by 3 ends at 7.
    OggMemorySource source{bytes, 10, 4};
    EXPECT_EQ(OggMem_Seek(&source, 3, SEEK_CUR), 0);
    EXPECT_EQ(source.position, 7u);
    // A target beyond the end is reported as a failure, yet the position still moves to the end.
    EXPECT_EQ(OggMem_Seek(&source, 20, SEEK_SET), -1);
    EXPECT_EQ(source.position, 10u);
    // 7 is none of the seek origins, so the call fails and leaves the position alone.
    EXPECT_EQ(OggMem_Seek(&source, 0, 7), -1);
    EXPECT_EQ(source.position, 10u);
    uint8_t out[4];
    EXPECT_EQ(OggMem_Read(out, 1, 4, &source), 0u);
}

} // namespace
} // namespace vornak::test
