#pragma once

#include "engine/core/report/error_report.h"
#include "engine/core/values/value.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/io/temp_save_root.h"

#include <initializer_list>
#include <string>

namespace vornak::test {

/// A temporary save root, both file tables empty, a clean error state, and the file, ini and
/// file-system built-ins registered in a fresh table.
class FileTest : public TempSaveRoot {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs `action` and answers whether it raised a fatal error (one that ends the game); the
    /// error state is cleared afterwards.
    template <typename Action> static bool IsFatal(Action action) {
        Error_ResetState();
        action();
        bool fatal = Error_Aborting();
        Error_ResetState();
        return fatal;
    }
};

} // namespace vornak::test
