#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/values/value.h"
#include "tests/engine/core/call_path_fixture.h"

namespace vornak::test {

/// Every data-structure built-in registered, every table emptied, the debug console logging
/// into a temporary folder that is also the save area's save root and game folder.
class DsBuiltinTest : public CallPathTest {
  public:
    /// Calls the registered built-in `name` with `args` (borrowed) and answers its result.
    static Value Call(const char* name, std::initializer_list<Value> args);
    /// The index a create built-in answered, as an integer.
    static int Create(const char* name, std::initializer_list<Value> args = {});

  protected:
    void SetUp() override;
    void TearDown() override;

    /// The debug console's lines since the last call, each with its line break.
    std::vector<std::string> TakeLines() const;
    /// The message of the last error report, then forgets it; empty when there was none.
    std::string TakeError();

    std::string top, save, game;
};

} // namespace vornak::test
