/*
 * Formats each message and sends it to standard output, to the log file of the console's kind and,
 * when switched on, to the debug output. Both consoles read one shared settings object, which the
 * setters at the end change without a lock.
 */
#include "engine/core/report/console.h"

#include <cstdio>

namespace vornak {
namespace {

constexpr size_t kMessageBufferSize = 4096;

/// No attached-debugger stream exists here: the debugger of this platform reads standard error.
void WriteToStandardError(const char* text) {
    std::fputs(text, stderr);
}

struct ConsoleSettings {
    std::string outputFile;
    std::string debugOutputFile;
    bool normaliseLineEndings = false;
    bool systemDebugCopy = false;
    SystemDebugOutputFn systemDebugOutput = WriteToStandardError;
};

ConsoleSettings& Settings() {
    // Allocated once and never deleted, so a static destructor that prints still finds the
    // settings.
    static ConsoleSettings* settings = new ConsoleSettings();
    return *settings;
}

void AppendToLog(const std::string& path, const char* text) {
    if (path.empty()) return;
    // When the file cannot be opened the log copy is skipped, and the message still reaches
    // standard output.
    if (FILE* file = std::fopen(path.c_str(), "a+")) {
        std::fputs(text, file);
        std::fclose(file);
    }
}

/// Writes text with every "\r\n" and "\n\r" pair turned into a single "\n".
void WriteNormalised(const char* text, FILE* out) {
    for (const char* p = text; *p != '\0'; ++p) {
        // Both characters of a pair are consumed together: "\n\r\n" gives two newlines, the first
        // from the pair and the second from the remaining "\n". A lone "\r" passes through.
        // Reading p[1] stays within the text, as the last character is followed by the terminator.
        const bool pair = (p[0] == '\r' && p[1] == '\n') || (p[0] == '\n' && p[1] == '\r');
        std::fputc(pair ? '\n' : *p, out);
        if (pair) ++p;
    }
}

} // namespace

void tagIConsole::Output(const char* format, ...) {
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    OutputV(format, args);
    va_end(args);
}

void TConsole::OutputV(const char* format, va_list args) {
    const ConsoleSettings& settings = Settings();
    if (!settings.normaliseLineEndings) {
        // Formatting uses up an argument list, and the buffer below needs the same arguments
        // again.
        va_list copy;
        va_copy(copy, args);
        std::vfprintf(stdout, format, copy);
        va_end(copy);
    }
    char buffer[kMessageBufferSize];
    // Text here is cut to 4095 characters. The log, the debug copy and normalised output get this
    // cut text, while the direct print above has the full message.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    if (settings.systemDebugCopy) settings.systemDebugOutput(buffer);
    AppendToLog(m_isDebug ? settings.debugOutputFile : settings.outputFile, buffer);
    if (settings.normaliseLineEndings) WriteNormalised(buffer, stdout);
    std::fflush(stdout);
}

TConsole& DebugConsole() {
    static TConsole* console = new TConsole(true);
    return *console;
}

TConsole& ReleaseConsole() {
    static TConsole* console = new TConsole(false);
    return *console;
}

DummyConsole& DummyOutput() {
    static DummyConsole* console = new DummyConsole();
    return *console;
}

void Console_SetOutputFile(std::string path) {
    Settings().outputFile = std::move(path);
}
void Console_SetDebugOutputFile(std::string path) {
    Settings().debugOutputFile = std::move(path);
}
void Console_SetNormaliseLineEndings(bool on) {
    Settings().normaliseLineEndings = on;
}
void Console_SetSystemDebugCopy(bool on) {
    Settings().systemDebugCopy = on;
}
void Console_SetSystemDebugOutput(SystemDebugOutputFn output) {
    Settings().systemDebugOutput = output != nullptr ? output : WriteToStandardError;
}

} // namespace vornak
