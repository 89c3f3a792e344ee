#pragma once

#include "engine/io/save_area.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace vornak::test {

/// The save area (save root and game folder alike) in a fresh per-process temporary folder,
/// removed with the object.
class TempSaveArea {
  public:
    explicit TempSaveArea(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(root_);
        SaveAreaRoots roots;
        roots.saveRoot = root_.string() + "/";
        roots.gameFolder = roots.workingDirectory = roots.currentDirectory = root_.string() + "/";
        SaveArea_Global().Configure(roots);
    }
    ~TempSaveArea() { std::filesystem::remove_all(root_); }
    TempSaveArea(const TempSaveArea&) = delete;
    TempSaveArea& operator=(const TempSaveArea&) = delete;

    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

} // namespace vornak::test
