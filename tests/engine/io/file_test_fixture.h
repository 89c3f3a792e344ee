#pragma once

#include "engine/core/error_report.h"
#include "engine/core/value.h"
#include "tests/engine/io/temp_save_root.h"

#include <initializer_list>
#include <string>

namespace vornak::test {

/// A temporary save root, both file tables empty, a clean error state, and the file, ini and
/// file-system built-ins registered in a fresh table.
class FileTest : public TempSaveRoot {
  protected:
    /// Calls the registered built-in `name` with copies of `args`, as compiled code calls it.
    static Value Call(const char* name, std::initializer_list<Value> args = {});
    /// The text of a string value; "<not a string>" for other kinds.
    static std::string Text(const Value& value);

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
