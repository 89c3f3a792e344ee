#pragma once

#include <cstdint>

namespace vornak {

struct GameHeader;
class WZObjectBase;

/// The collector's part of loading a game: the header's collection bit switches the collector
/// on or off, and the global-variables object of the variables by id (Variable_GlobalObject) is
/// made with `globalSlotCount` slots unless it exists already; the collector adopts it as its
/// generation-3 root. While the collector is on, that object joins generation 3's remembered
/// set and the collector thread starts. Answers the global object.
WZObjectBase* GameData_StartCollector(const GameHeader& header, std::int32_t globalSlotCount);

/// Shutdown: disposes of the global-variables object, then of every collected object, stops the
/// collector thread and forgets the global object, so a relaunched game starts afresh.
void GameData_StopCollector();

} // namespace vornak
