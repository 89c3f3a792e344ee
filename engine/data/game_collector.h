#pragma once

#include <cstdint>

namespace vornak {

struct GameHeader;
class WZObjectBase;

/// The collector's part of loading a game: the header's collection bit switches the collector
/// on or off, and the global-variables object is made (unless it exists already) with
/// `globalSlotCount` slots in generation 3. While the collector is on, that object joins
/// generation 3's remembered set and the collector thread starts. Answers the global object.
WZObjectBase* GameData_StartCollector(const GameHeader& header, std::int32_t globalSlotCount);

} // namespace vornak
