#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/values/value.h"
#include "engine/ds/ds_tables.h"
#include "tests/engine/core/builtin_caller.h"

namespace vornak::test {

/// Empty data-structure tables, the data-structure and JSON built-ins registered in a fresh
/// table, a temporary save root, and a fixed machine identity for the secure save.
class JsonTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// A value of the map of `map` under the string key `key`; null when missing.
    static const RValue* MapValue(std::int32_t map, const char* key);
    /// The index a marked value names, after checking it carries `mark`.
    static std::int32_t Nested(const RValue* value, std::uint32_t mark);

    std::string top;
};

} // namespace vornak::test
