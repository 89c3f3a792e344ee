#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/localisation/decoded_table.h"
#include "tools/localisation/localisation_file.h"

namespace vornak::localisation::test {

/// The localisation file the build wrote beside the game, decoded once for the whole suite.
class WrittenFile : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        s_table = DecodeWithEngine(ReadFile(VORNAK_LOCALISATION_FILE), error);
        s_error = error;
    }
    static void TearDownTestSuite() { s_table.clear(); }

    static bool Has(const std::string& section, const std::string& key) {
        const auto s = s_table.find(section);
        return s != s_table.end() && s->second.contains(key);
    }

    /// The base text of an entry, or the lookup's missing-key text when the file lacks it.
    static std::string Text(const std::string& section, const std::string& key) {
        if (!Has(section, key)) return "[" + section + " | " + key + "]";
        return s_table.at(section).at(key).at(kBaseSlot).value_or("");
    }

    static inline DecodedTable s_table;
    static inline std::string s_error;
};

} // namespace vornak::localisation::test
