#include "engine/core/report/file_printf.h"

#include <gtest/gtest.h>

#include <string>

namespace vornak {
namespace {

TEST(FilePrintF, FormatsIntoTheFile) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    File_PrintF(file, "%s=%d;", "lives", 3);
    File_PrintF(nullptr, "%d", 1);
    std::rewind(file);
    char text[32] = {};
    ASSERT_NE(std::fgets(text, sizeof text, file), nullptr);
    EXPECT_EQ(std::string(text), "lives=3;");
    std::fclose(file);
}

} // namespace
} // namespace vornak
