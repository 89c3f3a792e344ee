/*
 * On a fatal signal, prints the script call stack from the innermost frame outwards, then the
 * signal number, and ends the process with code 1. Numbers are formatted in a stack buffer, so
 * nothing is allocated, and _exit skips exit handlers and stream flushing.
 */
#include "engine/app/startup/crash_filter.h"

#include <csignal>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

#include "engine/core/report/stack_trace.h"

namespace vornak {
namespace {

/// Only write(2) from here: the process state is unknown and nothing may allocate.
void Write(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        // A call may take only part of the text, so the loop goes on with what is left.
        const ssize_t written = ::write(STDOUT_FILENO, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<size_t>(written);
    }
}

void WriteNumber(long value) {
    char digits[24];
    size_t at = sizeof digits;
    digits[--at] = '\0';
    const bool negative = value < 0;
    // Negating as unsigned also covers the lowest long, whose positive value a long can't hold.
    unsigned long magnitude =
        negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    // Digits fill from the end, and the loop runs at least once so that 0 prints "0".
    do {
        digits[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) digits[--at] = '-';
    Write(digits + at);
}

void CrashFilter(int signal) {
    Write("\nException detected during headless!\nWZL stack frame is!\n");
    const StackTraceFrame* innermost = StackTrace_Head();
    for (const StackTraceFrame* frame = innermost; frame != nullptr; frame = frame->previous) {
        Write(frame->name ? frame->name : "<unknown>");
        Write(" (line ");
        WriteNumber(frame->line);
        Write(")\n");
    }
    if (innermost != nullptr && innermost->name != nullptr) {
        Write("Failing function is\n");
        Write(innermost->name);
        Write("\n");
    }
    Write("Exception happened signal=");
    WriteNumber(signal);
    Write("\n");
    ::_exit(1);
}

} // namespace

void Shell_InstallCrashFilter() {
    struct sigaction action {};
    action.sa_handler = CrashFilter;
    sigemptyset(&action.sa_mask);
    // The default action is restored on entry, so the same fault inside the handler ends the
    // process instead of recursing.
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        ::sigaction(signal, &action, nullptr);
}

} // namespace vornak
