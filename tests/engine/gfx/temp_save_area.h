#pragma once

#include "engine/io/files/save_area.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace vornak::test {

/// The save area (save root and game folder alike) in a fresh per-process temporary folder,
/// removed with the object.
class TempSaveArea {
  public:
    explicit TempSaveArea(const std::string& name)
        : m_root(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(m_root);
        SaveAreaRoots roots;
        roots.saveRoot = m_root.string() + "/";
        roots.gameFolder = roots.workingDirectory = roots.currentDirectory = m_root.string() + "/";
        SaveArea_Global().Configure(roots);
    }
    ~TempSaveArea() { std::filesystem::remove_all(m_root); }
    TempSaveArea(const TempSaveArea&) = delete;
    TempSaveArea& operator=(const TempSaveArea&) = delete;

    const std::filesystem::path& root() const { return m_root; }

  private:
    std::filesystem::path m_root;
};

} // namespace vornak::test
