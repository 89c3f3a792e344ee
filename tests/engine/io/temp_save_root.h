#pragma once

#include "engine/io/files/save_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornak::test {

/// A temporary tree with a game folder (also the current and working directory), a save root
/// and a folder outside both, installed as the process-wide save area. The debug console logs
/// into the tree, so tests can read its lines.
class TempSaveRoot : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// The debug console's lines since the last ClearLines, each with its line break.
    std::vector<std::string> Lines() const;
    void ClearLines() const;

    static void WriteText(const std::string& path, const std::string& text);
    static std::string ReadText(const std::string& path);

    std::string top, game, save, outside;
};

} // namespace vornak::test
