/*
 * Runs the level writer into a scratch folder and compares the files it leaves byte for byte,
 * between two runs and with those in the game folder, then checks single pixels of the rendered
 * images. The writer tests share a fixture that gives each test its own folder; the image test
 * needs no files and works on the renderer's result in memory. LevelWriter_Write answers with an
 * error text, empty on success.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/data/png_codec.h"
#include "tests/tools/level/level_fixture.h"
#include "tools/level/level_images.h"
#include "tools/level/level_writer.h"

namespace vornak::level::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators skip no whitespace, so the bytes come through unchanged. A file that
    // cannot be opened gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LevelWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        m_dir = fs::path(::testing::TempDir()) /
                ("level_writer_" + std::to_string(::getpid()) + "_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short never reached TearDown, and a later process can get the same
        // id.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Description(const std::string& text) const {
        const fs::path path = m_dir / "level.json";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is handed to the writer.
        std::ofstream(path) << text;
        return path.string();
    }
    std::map<std::string, std::vector<uint8_t>> Files(const fs::path& folder) const {
        std::map<std::string, std::vector<uint8_t>> files;
        // Looks at one level only and keys by bare file name, so two output folders compare equal
        // although their paths differ.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] = ReadBytes(entry.path());
        return files;
    }

    fs::path m_dir;
};

TEST_F(LevelWriterTest, TwoRunsWriteTheSameFilesByteForByte) {
    const std::string description = Description(SmallLevel());
    ASSERT_EQ(LevelWriter_Write(description, (m_dir / "first").string()), "");
    ASSERT_EQ(LevelWriter_Write(description, (m_dir / "second").string()), "");
    const auto first = Files(m_dir / "first");
    EXPECT_EQ(first, Files(m_dir / "second"));
    // The fixture's room is two pieces of 2048 pixels wide, hence the endings 00 and 10. The top
    // wall runs through both, so both have a wall mask.
    for (const char* name : {"Shore.VLevel", "Shore.VEdit", "spr_Shore00.png", "spr_Shore10.png",
                             "spr_Shore_mask00.png", "spr_Shore_mask10.png", "spr_Shore_mask_blue00.png",
                             "spr_Shore_material2_00.png", "spr_Shore_material5_10.png"})
        EXPECT_TRUE(first.contains(name)) << name;
    // The fence ends at x 576 and material 2 at x 2048, so neither touches the second piece, and a
    // mask with nothing in it gets no file.
    EXPECT_FALSE(first.contains("spr_Shore_mask_blue10.png"));
    EXPECT_FALSE(first.contains("spr_Shore_material2_10.png"));
}

TEST_F(LevelWriterTest, ARefusedDescriptionWritesNothing) {
    std::string text = SmallLevel();
    // The search text is 8 characters long, as the count says. 984 is 8 * 123, so one pixel more
    // leaves the grid.
    text.replace(text.find("\"x\": 984"), 8, "\"x\": 985");
    const std::string error = LevelWriter_Write(Description(text), (m_dir / "out").string());
    EXPECT_THAT(error, ::testing::HasSubstr("description.props[0]: the prop is off the 8-pixel grid"));
    // Not even the output folder may exist, so the refusal has to come before anything is created.
    EXPECT_FALSE(fs::exists(m_dir / "out"));
}

TEST_F(LevelWriterTest, TheDemoLevelIsWrittenAlikeByHandAndByTheBuild) {
    ASSERT_EQ(LevelWriter_Write(VORNAK_SHORE_DESCRIPTION, (m_dir / "first").string()), "");
    ASSERT_EQ(LevelWriter_Write(VORNAK_SHORE_DESCRIPTION, (m_dir / "second").string()), "");
    const auto first = Files(m_dir / "first");
    EXPECT_EQ(first, Files(m_dir / "second"));
    for (const char* name : {"Shore.VLevel", "Shore.VEdit"})
        EXPECT_EQ(first.at(name), ReadBytes(fs::path(VORNAK_GAME_FOLDER) / name)) << name;
}

uint8_t Alpha(const RgbaImage& image, uint32_t x, uint32_t y) {
    // Pixels lie row by row in four bytes, alpha last. The cast widens the product before it can
    // overflow 32 bits.
    return image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

TEST(LevelImages, MasksAreSetWhereTheDescriptionPutsThem) {
    std::map<std::string, LevelImage> images;
    // The key is evaluated before the move assignment runs, so the name is still whole when it is
    // read.
    for (LevelImage& image : LevelImages_Render(LevelDescription_Read(SmallLevel())))
        images[image.name] = std::move(image);
    const RgbaImage& red = images.at("spr_Shore_mask00").image;
    ASSERT_EQ(red.width, 2048u);
    // The wall at 100, 37 is one pixel in size, so its right neighbour must be clear. The top wall
    // is 16 high and covers rows 0 to 15.
    EXPECT_EQ(Alpha(red, 100, 37), 255);
    EXPECT_EQ(Alpha(red, 101, 37), 0);
    EXPECT_EQ(Alpha(red, 2047, 15), 255);
    EXPECT_EQ(Alpha(red, 2047, 16), 0);
    EXPECT_TRUE(images.at("spr_Shore_mask00").collisionMask);
    const RgbaImage& blue = images.at("spr_Shore_mask_blue00").image;
    // The fence starts at 512, 512 and measures 64 by 8: its last row is 519 and the first column
    // past it is 576.
    EXPECT_EQ(Alpha(blue, 512, 519), 255);
    EXPECT_EQ(Alpha(blue, 576, 512), 0);
    const RgbaImage& material = images.at("spr_Shore_material5_10").image;
    // Material masks are a quarter of the piece's size, 2048 / 4 = 512, so the area of 512 pixels
    // fills mask pixels 0 to 127.
    ASSERT_EQ(material.width, 512u);
    EXPECT_EQ(Alpha(material, 127, 127), 255);
    EXPECT_EQ(Alpha(material, 128, 0), 0);
    const RgbaImage& ground = images.at("spr_Shore10").image;
    EXPECT_EQ(Alpha(ground, 1000, 1000), 255);
    // the wall along the top shows in the ground picture
    EXPECT_NE(ground.pixels[0], ground.pixels[(static_cast<size_t>(1000) * 2048 + 1000) * 4]);
    EXPECT_FALSE(images.at("spr_Shore10").collisionMask);
}

} // namespace
} // namespace vornak::level::test
