#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/frame/frame_stats.h"
#include "engine/gfx/device/graphics_device.h"

namespace vornak {
namespace {

constexpr int64_t kFramePeriod = 16667;

class FrameStatsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto device = gpu::GpuDevice_Make({gpu::GpuBackend::Null, {}, 64, 64});
        ASSERT_TRUE(device.Ok()) << device.Message();
        GR_SetDevice(std::move(device).Value());
        m_stats.Enable(true);
    }
    void TearDown() override { GR_SetDevice(nullptr); }

    /// The frames of each line written while `record` runs and at the end.
    template <typename Record> std::vector<int> FramesPerLine(Record&& record) {
        ::testing::internal::CaptureStdout();
        record(m_stats);
        m_stats.Finish();
        std::istringstream output(::testing::internal::GetCapturedStdout());
        std::vector<int> frames;
        for (std::string line; std::getline(output, line);) {
            int count = 0;
            if (std::sscanf(line.c_str(), "frame-stats: frames %d", &count) == 1) frames.push_back(count);
        }
        return frames;
    }

  private:
    FrameStats m_stats;
};

// An unpaced run's clock moves a frame period a frame however long the frame's work took: a line
// is a second of that clock, so one frame of long work (a level's load under a sanitizer) folds
// no later frames into its line.
TEST_F(FrameStatsTest, ALineHoldsASecondOfFramesOnTheEngineClockAfterAFrameOfLongWork) {
    const std::vector<int> lines = FramesPerLine([](FrameStats& stats) {
        int64_t now = 0;
        stats.Record(kFramePeriod, now); // the first frame with the device starts the count
        stats.Record(5000000, now += kFramePeriod);
        for (int frame = 0; frame < 180; ++frame)
            stats.Record(kFramePeriod, now += kFramePeriod);
    });
    ASSERT_GE(lines.size(), 3u);
    int counted = 0;
    for (const int frames : lines) {
        EXPECT_LE(frames, 61);
        counted += frames;
    }
    EXPECT_EQ(counted, 181) << "every frame after the first is in a line";
    EXPECT_GE(lines[0], 59) << "the long frame's line is a second of frames like any other";
}

} // namespace
} // namespace vornak
