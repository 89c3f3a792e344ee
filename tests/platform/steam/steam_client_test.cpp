/*
 * Registers recording objects with a fake Steam library, queues callbacks and call results, and
 * checks that delivery happens only inside RunCallbacks and only to the object bound to it. The
 * library object comes from the fake's loader, while the fake itself queues events and shows what
 * is still registered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/steam/fake/fake_steam.h"
#include "platform/steam/steam_client.h"

namespace vornak::steam {
namespace {

/// Records what the client delivers to it.
class Recorder final : public CCallbackBase {
  public:
    /// Call results are only told apart by their call: the payload is not read.
    void Run(void* payload, bool ioFailure, uint64_t call) override {
        // `active` here only tells whether a payload came: 1 if so, 0 for null.
        seen.push_back({payload != nullptr ? uint8_t{1} : uint8_t{0}, ioFailure, call});
    }
    // Plain callbacks carry no call, so 0 and no failure are recorded. The cast means a recorder
    // may be registered for kGameOverlayActivated only.
    void Run(void* payload) override {
        seen.push_back({static_cast<GameOverlayActivated_t*>(payload)->active, false, 0});
    }
    int32_t GetCallbackSizeBytes() override { return 1; }

    struct Seen {
        uint8_t active;
        bool ioFailure;
        uint64_t call;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
};

TEST(SteamClient, TheAbsentClientDoesNotLoad) {
    const SteamLibraryLoad load = SteamLibrary_LoadAbsent();
    EXPECT_EQ(load.library, nullptr);
    EXPECT_EQ(load.errorCode, 126);
}

TEST(SteamClient, TheFakeDeliversCallbacksToRegisteredObjectsOnlyWhenRun) {
    FakeSteam fake;
    SteamLibraryLoad load = fake.Loader()();
    ASSERT_NE(load.library, nullptr);
    EXPECT_TRUE(fake.libraryLoaded);
    Recorder registered, other;
    load.library->RegisterCallback(&registered, kGameOverlayActivated);
    EXPECT_EQ(registered.m_nCallbackFlags & CCallbackBase::kFlagRegistered, CCallbackBase::kFlagRegistered);
    fake.QueueCallback(kGameOverlayActivated, GameOverlayActivated_t{1});
    // No object is registered for this one, so running the callbacks must drop it without adding a
    // second entry to `registered`.
    fake.QueueCallback(kScreenshotRequested, ScreenshotRequested_t{0});
    EXPECT_TRUE(registered.seen.empty());
    load.library->RunCallbacks();
    EXPECT_EQ(registered.seen, (std::vector<Recorder::Seen>{{1, false, 0}}));
    load.library->UnregisterCallback(&registered);
    // Queued after the object was unregistered, so the count must stay at 1.
    fake.QueueCallback(kGameOverlayActivated, GameOverlayActivated_t{0});
    load.library->RunCallbacks();
    EXPECT_EQ(registered.seen.size(), 1u);
    EXPECT_TRUE(other.seen.empty());
    // Destroying the library object is what unloads it, and the fake's flag follows.
    load.library.reset();
    EXPECT_FALSE(fake.libraryLoaded);
}

TEST(SteamClient, ACallResultRunsOnceForItsOwnCall) {
    FakeSteam fake;
    fake.boards["b"] = {0x42, {}, {}};
    SteamLibraryLoad load = fake.Loader()();
    // Set before both searches, so the one failure falls on the first and the second succeeds.
    fake.ioFailuresToCome = 1;
    const CallHandle failing = fake.FindLeaderboard("b");
    const CallHandle found = fake.FindLeaderboard("b");
    Recorder waiting;
    // Bound to the second call alone. Were results handed out without regard to the call, the
    // failing one would show up here too.
    load.library->RegisterCallResult(&waiting, found);
    load.library->RunCallbacks();
    ASSERT_EQ(waiting.seen.size(), 1u) << "the failing call has no object bound";
    EXPECT_EQ(waiting.seen[0].call, found);
    EXPECT_FALSE(waiting.seen[0].ioFailure);
    EXPECT_EQ(waiting.m_nCallbackFlags & CCallbackBase::kFlagRegistered, 0)
        << "a delivered result is unbound";
    EXPECT_NE(failing, found);
    // Delivery removed the binding without an explicit unregister, so the result cannot run a
    // second time.
    EXPECT_EQ(fake.RegisteredCallResults(), 0u);
}

} // namespace
} // namespace vornak::steam
