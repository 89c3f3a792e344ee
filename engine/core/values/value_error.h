#pragma once

#include <stdexcept>
#include <string>

/// How the value model reports script runtime errors. The call path installs its runtime-error
/// routine here; until then (and in tests) the default handler throws ValueRuntimeError.
/// A handler that returns means soft-error mode: the operation goes on with its stated result.
namespace vornak {

/// Thrown by the default handler; what() is the exact message.
class ValueRuntimeError : public std::runtime_error {
  public:
    explicit ValueRuntimeError(const std::string& message) : std::runtime_error(message) {}
};

using ValueErrorHandler = void (*)(const char* message);

/// Installs `handler` (nullptr restores the throwing default) and returns the previous one.
ValueErrorHandler Value_SetErrorHandler(ValueErrorHandler handler);

/// Formats the message (cut at 1023 bytes) and passes it to the installed handler.
void Value_RuntimeError(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace vornak
