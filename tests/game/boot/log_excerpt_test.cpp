/*
 * Checks how values are made fit for a log line. LogExcerpt escapes and shortens a text, working
 * on UTF-8 characters rather than bytes, while LogValue shortens numbers that would fill the line
 * with digits.
 */
#include <limits>
#include <string>

#include "game/boot/log_excerpt.h"
#include "tests/game/harness/game_harness.h"

namespace vornak::game::testing {
namespace {

class LogExcerptTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
    }
    const GameCode m_code{"log_excerpt_test", nullptr, nullptr};
};

TEST_F(LogExcerptTest, EscapesWhatIsNotPrintableAndKeepsWholeCharacters) {
    // Valid UTF-8 passes unchanged, while a stray or overlong byte is written as an escape. The
    // limit is 200 bytes: 199 letters and a two-byte character make 201, so the character is
    // dropped whole instead of being split.
    const struct {
        std::string text;
        std::string excerpt;
    } cases[] = {
        {"{\"a|b\":1}", "{\"a|b\":1}"},
        {"line\none\r\tend", "line\\none\\r\\tend"},
        {"bell\x07\x1b[0m\x7f", "bell\\x07\\x1b[0m\\x7f"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"cut \xC3 lone \x80 over\xC0\xAF", "cut \\xc3 lone \\x80 over\\xc0\\xaf"},
        {std::string(199, 'a') + "\xC3\xA9", std::string(199, 'a') + "..."},
        {std::string(250, 'b'), std::string(200, 'b') + "..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogExcerpt(m_code, Value(c.text)).text(), c.excerpt) << c.text;
    }
}

TEST_F(LogExcerptTest, NumbersTooLongToReadAreWrittenAsExponents) {
    // The last case is a text and comes back as spelled, without the plus sign a number gets.
    const struct {
        Value value;
        std::string shown;
    } cases[] = {
        {Value(1e300), "1e+300"},
        {Value(-2.5e20), "-2.5e+20"},
        {Value(std::numeric_limits<double>::infinity()), "inf"},
        {Value(1920), "1920"},
        {Value(0.25), "0.25"},
        {Value("1e300"), "1e300"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogValue(m_code, c.value).text(), c.shown) << c.shown;
    }
}

} // namespace
} // namespace vornak::game::testing
