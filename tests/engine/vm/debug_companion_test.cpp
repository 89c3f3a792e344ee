/*
 * Checks the debug companion, which holds a position table and a source text for each code, from
 * its bytes up to the error report that uses it. The first tests write kCodes and load them back,
 * then damage a good file in one place at a time and expect the load to fail with the offset of
 * the fault. The last test hands a position table and a source straight to a VMBuffer, makes the
 * code divide by zero and looks for the source line in the report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/vm/bytecode/debug_companion.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak::test {
namespace {

// The middle code has neither positions nor source, so an empty entry has to keep its place
// between two filled ones.
const std::vector<DebugCompanionCode> kCodes = {
    {{{0, 0}, {8, 9}, {12, 19}}, "push.i 1\npush.i 0\ndiv.i.i\n"},
    {{}, ""},
    {{{0, 0}}, "exit.i\n"},
};

TEST(DebugCompanion, WrittenTablesReadBack) {
    DebugCompanion companion;
    std::string error;
    ASSERT_TRUE(DebugCompanion_Load(DebugCompanion_Write(kCodes), &companion, &error)) << error;
    ASSERT_EQ(companion.positions.size(), kCodes.size());
    ASSERT_EQ(companion.sources.size(), kCodes.size());
    for (size_t i = 0; i < kCodes.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(companion.positions[i].size(), kCodes[i].positions.size());
        for (size_t k = 0; k < kCodes[i].positions.size(); ++k) {
            EXPECT_EQ(companion.positions[i][k].codeOffset, kCodes[i].positions[k].codeOffset);
            EXPECT_EQ(companion.positions[i][k].sourcePosition, kCodes[i].positions[k].sourcePosition);
        }
        // An empty source comes back as a null pointer, not as an empty string.
        if (kCodes[i].source.empty())
            EXPECT_EQ(companion.sources[i], nullptr);
        else
            EXPECT_STREQ(companion.sources[i], kCodes[i].source.c_str());
    }
    EXPECT_EQ(DebugCompanion_PathFor("/games/shore/data.win"), "/games/shore/data.wzdebug");
    // The dot in v1.2 belongs to a folder, so the extension is appended here, while data.win has
    // its own replaced.
    EXPECT_EQ(DebugCompanion_PathFor("/games/v1.2/data"), "/games/v1.2/data.wzdebug");
}

// Overwrites four bytes in the host's byte order. memcpy allows any alignment, and the caller must
// keep `at` + 4 within the bytes.
void Put(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

TEST(DebugCompanion, DamagedFilesAreRefusedNamingTheFault) {
    const std::vector<uint8_t> good = DebugCompanion_Write(kCodes);
    // The layout DebugCompanion_Write makes: FORM at 0, DBGI frame at 8, its count at 16 and
    // its first record offset at 20; the first record's word count where that offset points.
    uint32_t firstRecord;
    std::memcpy(&firstRecord, good.data() + 20, 4);
    // A chunk starts with its tag and its length, 8 bytes in all. The DBGI content therefore
    // begins at 16, and the next chunk follows after the length stored at 12.
    const uint32_t scptAt = 16 + [&] {
        uint32_t size;
        std::memcpy(&size, good.data() + 12, 4);
        return size;
    }();
    struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        std::string fault;
    } cases[] = {
        {"an empty file", [](std::vector<uint8_t>& b) { b.clear(); },
         "container at offset 0 runs past the end"},
        {"another container", [](std::vector<uint8_t>& b) { b[0] = 'X'; },
         "container at offset 0 does not start"},
        {"a cut file", [](std::vector<uint8_t>& b) { b.resize(b.size() - 6); },
         "container length at offset 4"},
        {"a table count past its chunk", [](std::vector<uint8_t>& b) { Put(b, 16, 1000); },
         "DBGI table count at offset 16 exceeds its chunk"},
        {"a record past the end",
         [](std::vector<uint8_t>& b) { Put(b, 20, static_cast<uint32_t>(b.size())); },
         "debug-info record at offset " + std::to_string(good.size()) + " runs past the end"},
        {"a record longer than the file", [&](std::vector<uint8_t>& b) { Put(b, firstRecord, 100000); },
         "debug-info record at offset " + std::to_string(firstRecord + 4) + " runs past the end"},
        {"an odd word count", [&](std::vector<uint8_t>& b) { Put(b, firstRecord, 5); },
         "debug-info record at offset " + std::to_string(firstRecord) + " has an odd word count"},
        {"a chunk of unknown kind",
         [&](std::vector<uint8_t>& b) { std::memcpy(b.data() + scptAt, "ABCD", 4); },
         "chunk at offset " + std::to_string(scptAt) + " has an unknown tag"},
        {"a source without its end",
         [](std::vector<uint8_t>& b) {
             // The text is found by its bytes, as its offset is not worked out here, which is why
             // this row's expected fault stops before the number.
             const std::string text = kCodes[2].source;
             const auto at = std::search(b.begin(), b.end(), text.begin(), text.end());
             at[static_cast<ptrdiff_t>(text.size())] = 'x'; // its NUL
         },
         "source text at offset"},
    };
    // Each row damages a fresh copy, so faults don't add up and the offsets taken from `good` hold
    // for all rows.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        std::vector<uint8_t> damaged = good;
        row.damage(damaged);
        DebugCompanion companion;
        std::string error;
        EXPECT_FALSE(DebugCompanion_Load(damaged, &companion, &error));
        // Position 0 means the message begins with the expected fault; what follows it is left
        // open.
        EXPECT_EQ(error.rfind(row.fault, 0), 0u) << error;
        // A refused file must leave nothing half loaded in the companion.
        EXPECT_TRUE(companion.positions.empty() && companion.sources.empty() && companion.bytes.empty());
    }
}

/// Runs code that fails with the report hooked to the interpreter: the report names the line.
class VMErrorLineTest : public VMTest {
  protected:
    // The hook is global, so the destructor takes it out again and other tests report without it.
    VMErrorLineTest() { Error_SetBytecodeContext(VM_ErrorContext); }
    ~VMErrorLineTest() override { Error_SetBytecodeContext(nullptr); }

    std::string ReportOf(VMBuffer& buffer) {
        Error_ResetState();
        // The failing run ends in ProcessExited. It is caught here so that the report it left
        // behind can be read.
        try {
            VM_ExecuteBuffer(&buffer, "gml_Script_test", nullptr, nullptr, nullptr, nullptr, 0, nullptr);
        } catch (const ProcessExited&) {
        }
        return LastError();
    }
};

TEST_F(VMErrorLineTest, RuntimeErrorsNameTheLineWhenTheCodeHasAPositionTable) {
    const std::vector<std::string> lines = {"push.i 1", "push.i 0", "div.i.i", "popz.i"};
    const std::string source = "push.i 1\npush.i 0\ndiv.i.i\npopz.i\n";
    const std::vector<CodePosition> positions = {{0, 0}, {8, 9}, {16, 18}, {20, 26}};
    // A directive names the event's script and renumbers: the lines after it count from 40 - 1.
    const std::string prefix = "x\n #line wzl_Object_obj_a_Step_2 40\n";
    const std::string directive = prefix + source;
    // Only the source offsets move by the prefix's 36 characters: the text of div.i.i goes from 18
    // to 54, while its code offset stays 16.
    std::vector<CodePosition> shifted = positions;
    for (CodePosition& position : shifted)
        position.sourcePosition += static_cast<int32_t>(prefix.size());
    const struct {
        const char* what;
        const std::vector<CodePosition>* table;
        const std::string* text;
        std::string line;
    } cases[] = {
        {"a position table", &positions, &source, "\n at gml_Script_test (line 3) - div.i.i\n#"},
        {"a #line directive", &shifted, &directive, "\n at wzl_Object_obj_a_Step_2 (line 39) - div.i.i\n#"},
        {"no position table", nullptr, nullptr, "\nat gml_Script_test\n#"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Each row gets a new buffer, so the last one really runs without a table. The tables and
        // texts are locals of the test and outlive the buffers that are pointed at them.
        std::unique_ptr<VMBuffer> buffer = Assemble(lines);
        if (row.table != nullptr) {
            buffer->lines = {row.table->data(), static_cast<int32_t>(row.table->size())};
            buffer->source = row.text->c_str();
        }
        const std::string report = ReportOf(*buffer);
        EXPECT_THAT(report, ::testing::HasSubstr("DoDiv :: Divide by zero" + row.line));
        // Comparing the pointers picks out the directive row, the one row that expects action
        // number 2.
        const bool named = row.text == &directive;
        EXPECT_THAT(report, ::testing::HasSubstr(named ? "action number 2\n" : "action number 1\n"));
    }
}

} // namespace
} // namespace vornak::test
