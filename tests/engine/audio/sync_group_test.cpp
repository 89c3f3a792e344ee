/*
 * Tests groups of Ogg members that are mixed into one source and kept in step by a shared sample
 * clock. Calls such as start, stop and pause only leave a request; a call to RunPass carries it
 * out, and Audio_Tick later prints queued messages and deletes groups that ended. The fixture runs
 * these passes by hand, in place of the group threads, so each step is repeatable. Pump plays
 * queued blocks, which lets the following pass refill them and advance the clock. Two tests check
 * the mixing arithmetic alone, without a group.
 */
#include <cstdint>
#include <string>

#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/ogg/ogg_audio.h"
#include "engine/audio/ogg/ogg_channel.h"
#include "engine/audio/ogg/ogg_sync_thread.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sync_group.h"
#include "tests/engine/audio/audio_engine_fixture.h"
#include "tests/engine/audio/ogg/ogg_image.h"
#include "tools/wave/wave_image.h"

namespace vornak::test {
namespace {

constexpr int32_t kRate = 22050;
// A mono 16-bit frame takes two bytes, so half the block's bytes is its frame count.
constexpr int32_t kMonoBlockFrames = COggSyncThread::kBlockBytes / 2;

/// Sync groups through the offline device, the test running the group threads' passes.
class SyncGroupTest : public AudioEngineTest {
  protected:
    void SetUp() override {
        // Set before the engine starts, so that every group made by a test waits for the test to
        // run its passes.
        OggAudio().SetPassesDrivenByCaller(true);
        AudioEngineTest::SetUp();
        // The tones last 10 s, 5 s and no time at all, in that order of asset id apart from asset
        // 2, which is plain wave data and is there to be refused.
        LoadSounds({{"snd_ten", OggTone(1, kRate, 10 * kRate, 220), kCompressedInMemory},
                    {"snd_five", OggTone(1, kRate, 5 * kRate, 330), kCompressedInMemory},
                    {"snd_wave", wave::MonoWave16(100, 1000, kRate), 0},
                    {"snd_empty", OggTone(1, kRate, 0, 441), kCompressedInMemory}});
    }
    void TearDown() override {
        // The engine goes down while the passes are still driven by hand; only then is the mode
        // given back.
        AudioEngineTest::TearDown();
        OggAudio().SetPassesDrivenByCaller(false);
    }

    /// A looping group of two sounds (the ten- and five-second tones unless given), started by
    /// one pass.
    COggSyncThread& StartedGroup(int32_t first = 0, int32_t second = 1) {
        const int32_t id = Audio_CreateSyncGroup(true);
        // The return value is the member's index in the group, counted from 0.
        EXPECT_EQ(Audio_PlayInSyncGroup(id, first), 0);
        EXPECT_EQ(Audio_PlayInSyncGroup(id, second), 1);
        Audio_StartSyncGroup(id);
        COggSyncThread& group = *OggAudio().SyncGroup(id);
        // Nothing is queued by the start call itself; this pass opens the members and fills the
        // first blocks.
        EXPECT_EQ(group.RunPass(), COggSyncThread::Pass::Sleep);
        return group;
    }
    ALint SourceInt(const COggSyncThread& group, ALenum param) {
        // Starting at -1 keeps a query that writes nothing from passing as a zero count.
        ALint value = -1;
        alGetSourcei(group.Source(), param, &value);
        return value;
    }
    /// Plays and refills until the group's clock reaches `frames`.
    void PlayUntil(COggSyncThread& group, int64_t frames) {
        // The clock moves in whole blocks and can overshoot the target, so tests compare positions
        // with SampleClock and not with the number asked for. A failed assertion leaves only this
        // helper, not the calling test.
        while (group.SampleClock() < frames) {
            Pump(12000);
            ASSERT_EQ(group.RunPass(), COggSyncThread::Pass::Sleep);
        }
    }
};

TEST_F(SyncGroupTest, AStartQueuesTwoMixedBlocksAtFullGain) {
    COggSyncThread& group = StartedGroup();
    EXPECT_EQ(SourceInt(group, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(SourceInt(group, AL_BUFFERS_QUEUED), 2);
    // Nothing has been pumped yet, so the clock counts frames queued, not frames heard.
    EXPECT_EQ(group.SampleClock(), 2 * kMonoBlockFrames);
    EXPECT_EQ(group.QueuedMark(), 2 * kMonoBlockFrames);
    EXPECT_TRUE(Audio_IsSyncGroupPlaying(0));
}

TEST_F(SyncGroupTest, MembersFollowTheGroupClockModuloTheirOwnLength) {
    COggSyncThread& group = StartedGroup();
    // At 7 s the clock is at 154350 frames. The 10 s member has not wrapped, while the 5 s one has
    // passed 110250 frames once and stands near 44100, or 2 s. The 0.4 s tolerance leaves room for
    // block overshoot.
    PlayUntil(group, 7 * kRate);
    const int64_t clock = group.SampleClock();
    EXPECT_EQ(group.Channel(0).decoder.PcmTell(), clock);
    EXPECT_EQ(group.Channel(1).decoder.PcmTell(), clock - 5 * kRate) << "the second member wrapped at 5 s";
    EXPECT_NEAR(static_cast<double>(clock - 5 * kRate) / kRate, 2.0, 0.4);
}

TEST_F(SyncGroupTest, AMemberOfNoKnownLengthKeepsItsOwnPosition) {
    COggSyncThread& group = StartedGroup();
    // Zero means the length is unknown, so there is nothing to wrap by; the decoder simply reads
    // on and stays level with the clock.
    group.Channel(1).sampleLength = 0;
    PlayUntil(group, 4 * kMonoBlockFrames);
    EXPECT_EQ(group.Channel(1).decoder.PcmTell(), group.SampleClock());
}

TEST_F(SyncGroupTest, AnEmptyMemberOfALoopingGroupEndsInsteadOfWrappingForEver) {
    // Member 0 is the 5 s tone and member 1 has no frames, so wrapping it could never yield a
    // sample.
    COggSyncThread& group = StartedGroup(1, 3);
    EXPECT_TRUE(group.IsBusy(group.Channel(0)));
    EXPECT_FALSE(group.IsBusy(group.Channel(1))) << "closed at its first fill";
    PlayUntil(group, 6 * kRate);
    EXPECT_EQ(group.Channel(0).decoder.PcmTell(), group.SampleClock() - 5 * kRate) << "the other loops on";
}

TEST_F(SyncGroupTest, AnEmptyFirstMemberStillGivesTheGroupItsLayout) {
    // The empty tone is added first here, and the group still has to take its rate and channels
    // from it before closing it.
    COggSyncThread& group = StartedGroup(3, 0);
    EXPECT_FALSE(group.IsBusy(group.Channel(0))) << "closed at its first fill";
    // Bounded: a group played at no rate never moves on.
    for (int32_t pass = 0; pass < 8 && group.SampleClock() < 4 * kMonoBlockFrames; ++pass) {
        Pump(12000);
        ASSERT_EQ(group.RunPass(), COggSyncThread::Pass::Sleep);
    }
    EXPECT_GE(group.SampleClock(), 4 * kMonoBlockFrames);
    EXPECT_EQ(group.Channel(1).decoder.PcmTell(), group.SampleClock()) << "the other member plays on";
}

// One sample mixed into another, with g0 and g1 as the gains at the start and end of the block.
struct MixCase {
    int16_t target;
    int16_t sample;
    float g0;
    float g1;
    int16_t expected;
};

TEST(SyncGroupMix, SumsAreTruncatedAndClampedSymmetrically) {
    // 60000 is clamped to 32767 and -60000 to -32767, not -32768. 100 + 500.5 becomes 600 and the
    // negative pair -600, as the fraction is cut toward zero. In the last case a single sample
    // takes only the starting gain of 0, so nothing is added.
    const MixCase cases[] = {
        {30000, 30000, 1.0f, 1.0f, 32767}, {-30000, -30000, 1.0f, 1.0f, -32767},
        {100, 1001, 0.5f, 0.5f, 600},      {-100, -1001, 0.5f, 0.5f, -600},
        {0, 20000, 0.0f, 1.0f, 0},
    };
    for (const MixCase& c : cases) {
        int16_t target = c.target;
        OggSync_MixBlock(&target, &c.sample, 2, c.g0, c.g1);
        EXPECT_EQ(target, c.expected) << c.target << " + " << c.sample;
    }
}

TEST(SyncGroupMix, TheGainRampsAcrossTheBlock) {
    int16_t target[4] = {};
    const int16_t samples[4] = {1000, 1000, 1000, 1000};
    // Sample i of 4 gets gain i / 4, which gives 0, 250, 500 and 750. The end gain itself is not
    // reached, so a following block can begin at it without repeating a step.
    OggSync_MixBlock(target, samples, sizeof samples, 0.0f, 1.0f);
    EXPECT_EQ(target[0], 0);
    EXPECT_EQ(target[1], 250);
    EXPECT_EQ(target[2], 500);
    EXPECT_EQ(target[3], 750);
}

TEST_F(SyncGroupTest, TheMemberPastTheCapacityIsRefused) {
    const int32_t id = Audio_CreateSyncGroup(false);
    // The same sound may join repeatedly; each time it takes a member slot of its own.
    for (int32_t i = 0; i < 32; ++i)
        ASSERT_EQ(Audio_PlayInSyncGroup(id, 0), i);
    testing::internal::CaptureStdout();
    // The refused member gets 32, the unchanged count and not -1, so the return value alone does
    // not show the refusal.
    EXPECT_EQ(Audio_PlayInSyncGroup(id, 1), 32);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Too many sounds added to sync group, not adding this one.\n");
    EXPECT_EQ(OggAudio().SyncGroup(id)->ChannelCount(), 32);
}

TEST_F(SyncGroupTest, AStartWhilePlayingIsRefusedAndChangesNothing) {
    COggSyncThread& group = StartedGroup();
    const int64_t clock = group.SampleClock();
    Audio_StartSyncGroup(0);
    // The pass drops the request and asks to be run again. Its message is held until Audio_Tick,
    // which is why the capture starts only after the pass.
    EXPECT_EQ(group.RunPass(), COggSyncThread::Pass::Again);
    EXPECT_EQ(group.SampleClock(), clock);
    testing::internal::CaptureStdout();
    Audio_Tick();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "(0): OggSyncThread already playing, ignoring new play request\n");
}

TEST_F(SyncGroupTest, StopThenStartRestartsEveryMemberAndCountsOneRestart) {
    COggSyncThread& group = StartedGroup();
    PlayUntil(group, 6 * kMonoBlockFrames);
    Audio_StopSyncGroup(0);
    // The query answers from the request at once, while the source keeps its buffers until the
    // next pass.
    EXPECT_FALSE(Audio_IsSyncGroupPlaying(0));
    group.RunPass();
    EXPECT_EQ(SourceInt(group, AL_BUFFERS_QUEUED), 0);
    Audio_StartSyncGroup(0);
    group.RunPass();
    // The first start is not counted, only the one that followed a stop.
    EXPECT_EQ(group.RestartCount(), 1);
    EXPECT_EQ(group.SampleClock(), 2 * kMonoBlockFrames);
    EXPECT_EQ(group.Channel(0).decoder.PcmTell(), 2 * kMonoBlockFrames);
    EXPECT_EQ(group.Channel(1).decoder.PcmTell(), 2 * kMonoBlockFrames);
    EXPECT_EQ(SourceInt(group, AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(SyncGroupTest, PauseAndResumeActOnTheGroupSource) {
    COggSyncThread& group = StartedGroup();
    Audio_PauseSyncGroup(0);
    group.RunPass();
    EXPECT_EQ(SourceInt(group, AL_SOURCE_STATE), AL_PAUSED);
    Audio_ResumeSyncGroup(0);
    group.RunPass();
    EXPECT_EQ(SourceInt(group, AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(SyncGroupTest, ADestroyedSlotIsReusedAndTheUsedCountKept) {
    for (int32_t i = 0; i < 5; ++i)
        ASSERT_EQ(Audio_CreateSyncGroup(false), i);
    Audio_DestroySyncGroup(3);
    EXPECT_EQ(OggAudio().SyncGroup(3), nullptr);
    // The used count covers slots up to the highest taken, so freeing 3 leaves it at 5. The next
    // group fills 3, and the one after that extends to 5.
    EXPECT_EQ(OggAudio().SyncGroupsUsed(), 5);
    EXPECT_FLOAT_EQ(Audio_GetSyncGroupTrackPos(3), -1.0f);
    EXPECT_EQ(Audio_CreateSyncGroup(false), 3);
    EXPECT_EQ(Audio_CreateSyncGroup(false), 5);
}

TEST_F(SyncGroupTest, TheTrackPositionCountsFromTheLastQueuedBlock) {
    // This group takes id 0, so the started one below has id 1.
    EXPECT_FLOAT_EQ(Audio_GetSyncGroupTrackPos(Audio_CreateSyncGroup(false)), 0.0f)
        << "a group without members divides by 44100";
    COggSyncThread& group = StartedGroup();
    EXPECT_FLOAT_EQ(Audio_GetSyncGroupTrackPos(1), static_cast<float>(group.QueuedMark()) / kRate);
}

TEST_F(SyncGroupTest, OnlyStreamedSoundsJoinAGroup) {
    const int32_t id = Audio_CreateSyncGroup(false);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Audio_PlayInSyncGroup(id, 2), -1);
    EXPECT_EQ(Audio_PlayInSyncGroup(id, 7), -1);
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(),
        "Error: cannot play uncompressed sounds in a sync group\nError: no sound exists for soundid 7\n");
    // Here 0 looks just like the index of a first member, so the result does not tell a caller
    // that the group exists.
    EXPECT_EQ(Audio_PlayInSyncGroup(99, 0), 0) << "no such group";
}

TEST_F(SyncGroupTest, AGroupWhoseMembersCannotOpenIsDeletedByTheTick) {
    const int32_t id = Audio_CreateSyncGroup(false);
    Audio_PlayInSyncGroup(id, 0);
    COggSyncThread& group = *OggAudio().SyncGroup(id);
    // Cutting the image to 10 bytes after the join makes the open fail at start, where the members
    // are first read.
    Audio_GetSound(0)->oggSize = 10;
    Audio_StartSyncGroup(id);
    EXPECT_EQ(group.RunPass(), COggSyncThread::Pass::Again);
    EXPECT_EQ(group.RunPass(), COggSyncThread::Pass::End);
    testing::internal::CaptureStdout();
    // The tick prints the held message and deletes the group, so the reference above must not be
    // used after this.
    Audio_Tick();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "(0): failed to open stream file!");
    EXPECT_EQ(OggAudio().SyncGroup(id), nullptr);
}

TEST_F(SyncGroupTest, UnderNoAudioNoGroupPlays) {
    StartedGroup();
    Audio_Settings().noAudio = true;
    // The setting only hides the group from queries and refuses new members; its playing state
    // survives and shows again once the setting is cleared.
    EXPECT_FALSE(Audio_IsSyncGroupPlaying(0));
    EXPECT_EQ(Audio_PlayInSyncGroup(0, 0), -1);
    Audio_Settings().noAudio = false;
    EXPECT_TRUE(Audio_IsSyncGroupPlaying(0));
}

} // namespace
} // namespace vornak::test
