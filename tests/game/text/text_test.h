#pragma once

#include <string>
#include <vector>

#include "engine/core/builtins/call_path.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/strings/shared_string.h"
#include "game/facade/array_element.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "tests/engine/core/call_path_fixture.h"
#include "tests/game/harness/game_harness.h"

/// The booted game, with the message of a runtime error and the texts and rows of arrays.
namespace vornak::game::testing {

/// The localisation scripts' message for a look-up before the data is parsed.
inline constexpr const char* kUninitialised =
    "Uninitialized localization data. Please parse localization data before calling this script.";

class TextTest : public GameTest {
  protected:
    // A runtime error of an earlier test leaves the report state aborting; each test starts clean.
    void SetUp() override {
        Error_ResetState();
        Code_ClearErrorFlag();
        Boot();
    }

    /// The texts of a one-dimensional array.
    static std::vector<std::string> Texts(const Value& array) {
        std::vector<std::string> texts;
        const int32_t length = CallBuiltin("array_length_1d", array).int32();
        for (int32_t i = 0; i < length; ++i) {
            texts.push_back(array.at(i).text());
        }
        return texts;
    }

    /// The elements of a two-dimensional array, row by row.
    static std::vector<std::vector<Value>> Rows(const Value& array) {
        std::vector<std::vector<Value>> rows(CallBuiltin("array_height_2d", array).int32());
        for (int32_t row = 0; row < static_cast<int32_t>(rows.size()); ++row) {
            const int32_t length = CallBuiltin("array_length_2d", array, row).int32();
            for (int32_t column = 0; column < length; ++column) {
                rows[row].push_back(array.at(ElementIndex(row, column)));
            }
        }
        return rows;
    }
};

} // namespace vornak::game::testing
