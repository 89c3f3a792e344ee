/*
 * Gives a test its own temporary save and game folders, sends debug output to a log inside them
 * and empties the structure tables before and after the test. The helpers call built-ins by name
 * and hand over the log lines or the last error once, clearing them as they do.
 */
#include "tests/engine/ds/ds_builtin_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/builtins/function_table.h"
#include "engine/core/report/console.h"
#include "engine/ds/ds_builtins.h"
#include "engine/ds/ds_tables.h"
#include "engine/io/files/save_area.h"
#include "tests/engine/core/builtin_caller.h"

namespace vornak::test {

void DsBuiltinTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-ds-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    top = pattern;
    save = top + "/save/";
    game = top + "/game/";
    std::filesystem::create_directories(save);
    std::filesystem::create_directories(game);
    SaveArea_Global().Configure({save, game, game, game});
    Console_SetDebugOutputFile(top + "/debug.log");
    // Structures left by an earlier test would shift the indexes handed out in this one.
    DS_FreeAll();
    Builtins_RegisterDataStructures();
}

void DsBuiltinTest::TearDown() {
    DS_FreeAll();
    Console_SetDebugOutputFile("");
    SaveArea_Global().Configure({});
    std::error_code ignored;
    // The error_code overload reports failure without throwing, so a leftover folder cannot fail a
    // test.
    std::filesystem::remove_all(top, ignored);
}

Value DsBuiltinTest::Call(const char* name, std::initializer_list<Value> args) {
    return test::CallBuiltin(name, args);
}

int DsBuiltinTest::Create(const char* name, std::initializer_list<Value> args) {
    return Call(name, args).int32();
}

std::vector<std::string> DsBuiltinTest::TakeLines() const {
    std::vector<std::string> lines;
    {
        // The inner block closes the log before it is truncated below.
        std::ifstream log(top + "/debug.log");
        for (std::string line; std::getline(log, line);) {
            lines.push_back(line + "\n");
        }
    }
    std::ofstream(top + "/debug.log", std::ios::trunc);
    return lines;
}

std::string DsBuiltinTest::TakeError() {
    // The message is copied before the reset forgets it.
    const std::string message = LastErrorMessage();
    Error_ResetState();
    return message;
}

} // namespace vornak::test
