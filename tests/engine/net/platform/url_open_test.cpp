/*
 * Drives the URL built-ins against a recording launcher, so nothing is really opened and each
 * launch can be compared as an argument vector. The fixture installs the launcher and registers
 * the built-ins; Open runs one call and returns its number with the error message it left, and
 * Launches reads back what reached the launcher. A refused address is therefore checked from two
 * sides, by its result or message and by the launch that did not happen. The slash rules are
 * tested directly, without the fixture.
 */
#include "engine/net/platform/url_open.h"

#include "engine/io/files/load_save.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/process/null/null_launcher.h"
#include "tests/engine/builtins/builtin_test_support.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/io/temp_save_root.h"

namespace vornak::test {
namespace {

TEST(UrlSlashes, CollapseExceptTheTwoAfterTheScheme) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://example.org//a///b", "http://example.org/a/b"},
        {"https:\\\\example.org\\a\\\\b", "https://example.org/a/b"},
        {"http:///x", "http://x"},
        {"//x//y", "/x/y"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(Url_NormaliseSlashes(address), expected) << address;
}

class UrlOpen : public TempSaveRoot {
  protected:
    void SetUp() override {
        TempSaveRoot::SetUp();
        ResetCallRuntime();
        Code_InstallErrorRoutes();
        Builtins_RegisterUrls();
        // The raw pointer is taken before the move, because the unique_ptr is null afterwards. It
        // does not own the launcher, so it must not be used once TearDown has replaced the
        // launcher.
        auto launcher = std::make_unique<NullLauncher>();
        m_launcher = launcher.get();
        Process_SetLauncher(std::move(launcher));
    }
    void TearDown() override {
        Process_SetLauncher(nullptr);
        ResetCallRuntime();
        TempSaveRoot::TearDown();
    }

    /// The result of url_open(url) and the message of the error it showed ("" for none).
    static std::pair<double, std::string> Open(const char* name, std::initializer_list<Value> args) {
        // Clears the error of an earlier call, so the message returned belongs to this call alone.
        Error_ResetState();
        const Value result = CallBuiltin(name, args);
        return {result.raw()->real, ReportMessage(SharedString_Text(Error_Last()))};
    }

    /// The argument vectors of the launches so far.
    std::vector<std::vector<std::string>> Launches() const {
        std::vector<std::vector<std::string>> out;
        for (const NullLauncher::Record& record : m_launcher->records)
            out.push_back(record.launch.argv);
        return out;
    }

    NullLauncher* m_launcher = nullptr;
    ExitTrap m_exitTrap;
};

TEST_F(UrlOpen, WebAddressesGoToXdgOpenAsOneArgument) {
    // The space and the shell characters must arrive inside one argv element; the double slash in
    // the path shrinks on the way.
    EXPECT_EQ(Open("url_open", {Value("https://example.org//a b;$(rm -rf x)")}).first, 0);
    EXPECT_EQ(Open("url_open_ext", {Value("http:\\\\example.org\\p"), Value("_blank")}).first, 0);
    EXPECT_EQ(Open("Wuzo_OpenURL_full", {Value("mailto:a@b.c"), Value("_blank"), Value("")}).first, 0);
    const std::vector<std::vector<std::string>> expected = {
        {"xdg-open", "https://example.org/a b;$(rm -rf x)"},
        {"xdg-open", "http://example.org/p"},
        {"xdg-open", "mailto:a@b.c"},
    };
    EXPECT_EQ(Launches(), expected);
}

// A file address returns 0, the same number as a successful launch, so the message and the empty
// launch list tell them apart. Other refused schemes return 1. The upper-case FILE case shows that
// the scheme is matched without regard to case.
TEST_F(UrlOpen, FileAddressesAndOtherSchemesAreRefused) {
    EXPECT_EQ(Open("url_open", {Value("FILE:/etc/passwd")}),
              std::make_pair(0.0, std::string("file URI protocol not support.")));
    EXPECT_EQ(Open("url_open", {Value("file:///etc/passwd")}).second, "file URI protocol not support.");
    EXPECT_EQ(Open("url_open", {Value("ftp://example.org/x")}),
              std::make_pair(1.0, std::string("Could not launch openUrl")));
    EXPECT_EQ(Open("url_open", {Value("javascript:alert(1)")}).first, 1);
    EXPECT_TRUE(Launches().empty());
}

// Three outcomes for a name without a web scheme: a file in the game folder opens, one found just
// in the save folder gives 1 with the general launch error, and one found nowhere gives the
// missing-protocol message. "C:/nowhere.html" belongs to the last group, so its drive letter is
// not taken for a scheme.
TEST_F(UrlOpen, LocalNamesOpenOnlyGameFolderFiles) {
    WriteText(game + "/manual.html", "<p>");
    WriteText(save + "/download.html", "<p>");
    EXPECT_EQ(Open("url_open", {Value("manual.html")}).first, 0);
    EXPECT_EQ(Open("url_open", {Value("download.html")}),
              std::make_pair(1.0, std::string("Could not launch openUrl")));
    const std::string missing =
        "Protocol missing from URL. Should start with http, https, mailto etc or reference a "
        "saved or included file.";
    EXPECT_EQ(Open("url_open", {Value("C:/nowhere.html")}).second, missing);
    EXPECT_EQ(Open("url_open", {Value("nowhere.html")}).second, missing);
    // Stops the test here on a wrong count, since the next checks index the first launch.
    ASSERT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Launches()[0],
              (std::vector<std::string>{"xdg-open", "file:" + LoadSave_MakeBundlePath("manual.html")}));
    // rfind with position 0 can match at the start alone, so this is a prefix test: the path after
    // "file:" must be absolute.
    EXPECT_EQ(Launches()[0][1].rfind("file:/", 0), 0u);
}

TEST_F(UrlOpen, ArgumentChecks) {
    EXPECT_EQ(Open("url_open", {Value(3.0)}).second, "Illegal argument type");
    EXPECT_EQ(Open("url_get_domain", {}).second, "");
}

} // namespace
} // namespace vornak::test
