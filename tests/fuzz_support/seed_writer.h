#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// What every seed-writing program shares: the corpus folder from the command line and a writer
/// that stops the program with a message when a seed cannot be written.
namespace vornak::test {

class SeedWriter {
  public:
    /// Reads `<program> <corpus folder>` and makes the folder; exits with usage text otherwise.
    SeedWriter(int argc, char** argv);

    void Write(std::string_view name, std::string_view bytes) const;
    void Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const;

  private:
    std::string m_folder;
};

} // namespace vornak::test
