// libFuzzer entry for the game-data reader: any input must be read whole or refused.
#include "engine/data/game_data.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

/// Binds every name, so that loads go as far as they can.
class AnyFunction : public vornak::CompiledFunctionLookup {
  public:
    const vornak::CompiledFunction* Find(std::string_view, size_t) const override {
        return reinterpret_cast<const vornak::CompiledFunction*>(&m_handle);
    }

  private:
    int m_handle = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const AnyFunction functions;
    std::unique_ptr<vornak::GameData> game;
    const vornak::LoadStatus status =
        vornak::GameData_Load(std::vector<uint8_t>(data, data + size), &functions, game);
    if (status.ok() != (game != nullptr) || (!status.ok() && status.error.empty())) std::abort();
    return 0;
}
