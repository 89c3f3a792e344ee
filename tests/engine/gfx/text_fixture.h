#pragma once

#include "engine/core/builtins/function_table.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_report.h"
#include "engine/core/values/value_text.h"
#include "engine/gfx/text/font_table.h"
#include "engine/gfx/text/text_builtins.h"
#include "engine/gfx/text/text_draw.h"
#include "engine/gfx/textures/texture_builtins.h"
#include "engine/io/files/save_area.h"
#include "tests/engine/core/exit_trap.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vornak::test {

/// The folder of the Debian font package the text tests measure (fonts-dejavu-core).
inline const std::string kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

/// The graphics fixture with the text and texture built-ins registered, an empty font table and
/// a save area whose game folder is the DejaVu folder (so font_add finds its files by name)
/// and whose save root is a fresh temporary folder.
class TextTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        m_save = std::filesystem::temp_directory_path() /
                 ("text_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_save);
        SaveAreaRoots roots;
        roots.saveRoot = m_save.string() + "/";
        roots.gameFolder = roots.workingDirectory = roots.currentDirectory = kDejaVuFolder;
        SaveArea_Global().Configure(roots);
        Console_SetDebugOutputFile((m_save / "debug.log").string());
        Function_FreeTable();
        Builtins_RegisterText();
        Builtins_RegisterTextures();
        Font_Init();
        Text_ResetState();
        Error_ResetState();
    }
    void TearDown() override {
        Console_SetDebugOutputFile("");
        Font_Init();
        Text_ResetState();
        Function_FreeTable();
        std::filesystem::remove_all(m_save);
        GfxTest::TearDown();
    }

    /// Calls a built-in by name with the given arguments, which it frees afterwards; the result
    /// is the caller's to free.
    static RValue Call(const char* name, std::vector<RValue> args) {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        BuiltinFunction* record = Function_Record(id);
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        if (record != nullptr) {
            EXPECT_EQ(record->argc, static_cast<int32_t>(args.size())) << name;
            record->function(result, nullptr, nullptr, static_cast<int32_t>(args.size()), args.data());
        }
        for (RValue& arg : args)
            RValue_Free(&arg);
        return result;
    }
    static double Real(const char* name, std::vector<RValue> args) {
        RValue r = Call(name, std::move(args));
        EXPECT_EQ(RValue_Kind(&r), KIND_NUMBER) << name;
        const double value = r.real;
        RValue_Free(&r);
        return value;
    }
    /// The report of the error a call raised (whether it ended the run or, for fatal errors
    /// that end the game, returned); empty when it raised none.
    static std::string ErrorOf(const char* name, std::vector<RValue> args) {
        const ExitTrap trap;
        Error_ResetState();
        try {
            RValue r = Call(name, std::move(args));
            RValue_Free(&r);
        } catch (const ProcessExited&) {
        }
        const std::string report = Error_Last() != nullptr ? SharedString_Text(Error_Last()) : "";
        Error_ResetState();
        return report;
    }
    static void Run(const char* name, std::vector<RValue> args) {
        RValue r = Call(name, std::move(args));
        RValue_Free(&r);
    }
    /// What the debug console wrote since the test began.
    std::string DebugLog() const {
        std::ifstream in(m_save / "debug.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static RValue N(double value) { return RValue_MakeReal(value); }

    /// font_add of a DejaVu file at `points`.
    static int32_t AddDejaVu(const char* file, double points) {
        return Font_AddFromFile(file, static_cast<float>(points), false, false, 0, 255);
    }

    std::filesystem::path m_save;
};

} // namespace vornak::test
