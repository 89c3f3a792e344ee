#include "tests/engine/io/temp_save_root.h"

#include <fstream>
#include <sstream>

namespace vornak::test {

void TempSaveRoot::WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string TempSaveRoot::ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace vornak::test
