#pragma once

#include <array>

#include "engine/input/input_state.h"
#include "engine/world/saved/saved_game.h"

/// The virtual keys' section of a saved game: the marker 852, the record count (128), and per
/// record its flags and index (s16) and its rectangle, size, texture position, key and button
/// (s32). Main thread only.
namespace vornak {

class VirtualKeysSection final : public SavedGameSection {
  public:
    bool Write(BufferValueWriter& out) override;
    /// Refuses a missing marker, a count other than the table's size and an index outside it.
    bool Read(BufferValueReader& in, std::string* error) override;
    void Apply() override;

  private:
    std::array<VirtualKey, kVirtualKeyCount> m_read{};
};

} // namespace vornak
