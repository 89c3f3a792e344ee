#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/timing/fake_clock.h"
#include "engine/core/values/value.h"
#include "platform/steam/fake/fake_steam.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/io/temp_save_root.h"

namespace vornak::test {

/// The Steam layer over the scripted client: application id 777 with the executable in the
/// temporary game folder, a fake clock, the data-structure, JSON and buffer built-ins, and the
/// asynchronous events the layer posts collected as their maps' pairs.
class SteamTest : public TempSaveRoot {
  public:
    using Pairs = std::map<std::string, std::string>;
    /// The pairs of a map: texts as they are, numbers and 64-bit integers (with an L) printed.
    static Pairs MapPairs(int32_t map);

  protected:
    void SetUp() override;
    void TearDown() override;

    /// Configures the application id and registers every built-in (the layer starts).
    void Start(int32_t appId = 777);
    /// Start, then the statistics arrive.
    void StartWithStats();
    /// One step of the layer.
    static void Pump();
    /// The events of the next asynchronous walk.
    std::vector<Pairs> Events();
    /// Everything logged since the last ClearLines, as one text.
    std::string Log() const;

    steam::FakeSteam fake;
    FakeClock clock;
    std::string exe;
};

} // namespace vornak::test
