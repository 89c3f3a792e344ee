/*
 * Formats script errors and hands them to one replaceable handler, which throws by default.
 */
#include "engine/core/values/value_error.h"

#include <cstdarg>
#include <cstdio>

namespace vornak {

namespace {

void ThrowValueError(const char* message) {
    throw ValueRuntimeError(message);
}

// Never null, so Value_RuntimeError can call it unchecked.
ValueErrorHandler g_errorHandler = ThrowValueError;

} // namespace

ValueErrorHandler Value_SetErrorHandler(ValueErrorHandler handler) {
    ValueErrorHandler previous = g_errorHandler;
    g_errorHandler = handler != nullptr ? handler : ThrowValueError;
    return previous;
}

void Value_RuntimeError(const char* format, ...) {
    // Lives only during the call; a handler that keeps the message must copy it.
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    g_errorHandler(message);
}

} // namespace vornak
