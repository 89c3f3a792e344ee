#pragma once

#include "tests/engine/app/app_fixture.h"
#include "tests/engine/builtins/builtin_test_support.h"

namespace vornak {

/// The app fixture over a fresh built-in table holding the families under test.
class AppBuiltinTest : public AppTestOf<test::BuiltinTest> {
  protected:
    explicit AppBuiltinTest(void (*registerFamily)()) : AppTestOf(registerFamily) {}

    /// A built-in's number answer for one numeric argument.
    static double Real1(const char* name, double argument) { return Real(name, {argument}); }
};

} // namespace vornak
