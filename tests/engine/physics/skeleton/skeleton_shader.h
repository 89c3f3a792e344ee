#pragma once

#include <memory>

#include "engine/data/game_data.h"

namespace vornak::test {

/// A game whose shader 0 paints every pixel it draws in the skeleton's tint-black colour (the
/// uniform "tx_SpineTintBlackColour").
std::unique_ptr<GameData> TintBlackShaderGame();

} // namespace vornak::test
