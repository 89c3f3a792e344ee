#include "engine/net/platform/achievement_cache.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/files/load_save.h"
#include "tests/engine/io/temp_save_root.h"

namespace vornak::test {
namespace {

class AchievementCacheTest : public TempSaveRoot {
  protected:
    void SetUp() override {
        TempSaveRoot::SetUp();
        AchievementCache_Clear();
        AchievementService_Available() = false;
    }
    void TearDown() override {
        AchievementCache_Clear();
        AchievementService_Available() = false;
        TempSaveRoot::TearDown();
    }

    std::string CachePath() const { return save + "/playerachievementcache.dat"; }
    void WriteCache(const std::vector<uint8_t>& bytes) const {
        WriteText(CachePath(), std::string(bytes.begin(), bytes.end()));
    }
    std::vector<uint8_t> ReadCache() const {
        const std::string text = ReadText(CachePath());
        return {text.begin(), text.end()};
    }

    static std::vector<AchievementPost> Posts(int32_t count) {
        std::vector<AchievementPost> posts;
        for (int32_t i = 0; i < count; ++i)
            posts.push_back({1 + i % 3, "post" + std::to_string(i), static_cast<uint32_t>(i * 7)});
        return posts;
    }
    static std::vector<std::string> Names(const std::vector<AchievementPost>& posts) {
        std::vector<std::string> names;
        for (const AchievementPost& post : posts)
            names.push_back(post.name);
        return names;
    }
};

TEST_F(AchievementCacheTest, ThreeRecordsLoadInOrderAndAreWrittenBackByteForByte) {
    const std::vector<uint8_t> bytes = AchievementCache_Encode(Posts(3));
    // kind 1, "post0", 0: four bytes, the name and its zero, four bytes.
    ASSERT_EQ(bytes.size(), 3 * (4 + 6 + 4u));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10),
              (std::vector<uint8_t>{1, 0, 0, 0, 'p', 'o', 's', 't', '0', 0}));
    WriteCache(bytes);
    AchievementCache_Load();
    EXPECT_EQ(Names(AchievementCache_Pending()), (std::vector<std::string>{"post0", "post1", "post2"}));
    std::remove(CachePath().c_str());
    AchievementCache_Save();
    EXPECT_EQ(ReadCache(), bytes);
}

TEST_F(AchievementCacheTest, ALoadKeepsOneMoreThanTheLimit) {
    WriteCache(AchievementCache_Encode(Posts(3000)));
    AchievementCache_Load();
    const std::vector<AchievementPost> pending = AchievementCache_Pending();
    ASSERT_EQ(pending.size(), static_cast<size_t>(kAchievementPostLimit + 1));
    EXPECT_EQ(pending.back().name, "post2048");
    AchievementCache_Add(1, "late", 5);
    EXPECT_EQ(AchievementCache_Pending().size(), static_cast<size_t>(kAchievementPostLimit + 1));
}

TEST_F(AchievementCacheTest, ATruncatedLastRecordIsDropped) {
    std::vector<uint8_t> bytes = AchievementCache_Encode(Posts(2));
    for (size_t cut : {1u, 3u, 6u, 9u}) {
        AchievementCache_Clear();
        WriteCache(std::vector<uint8_t>(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(cut)));
        AchievementCache_Load();
        EXPECT_EQ(Names(AchievementCache_Pending()), (std::vector<std::string>{"post0"})) << cut;
    }
}

TEST_F(AchievementCacheTest, AddSavesAndTheSenderWaitsForTheService) {
    AchievementCache_Add(2, "first", 0x42C80000u); // 100.0f
    EXPECT_EQ(AchievementCache_Decode(ReadCache()).size(), 1u);
    AchievementCache_Step();
    AchievementCache_ServiceAnswered(true);
    AchievementCache_Step();
    EXPECT_EQ(AchievementCache_Pending().size(), 1u) << "no service: nothing is sent";

    AchievementCache_Add(1, "second", 10);
    AchievementService_Available() = true;
    AchievementCache_Step(); // "first" sent
    AchievementCache_ServiceAnswered(false);
    AchievementCache_Step(); // refused: to the end, then a pause
    EXPECT_EQ(Names(AchievementCache_Pending()), (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(Names(AchievementCache_Decode(ReadCache())), (std::vector<std::string>{"second", "first"}));
    for (int32_t i = 0; i < kAchievementRetrySteps; ++i)
        AchievementCache_Step();
    AchievementCache_Step(); // "second" sent
    AchievementCache_ServiceAnswered(true);
    AchievementCache_Step();
    EXPECT_EQ(Names(AchievementCache_Pending()), (std::vector<std::string>{"first"}));
}

} // namespace
} // namespace vornak::test
