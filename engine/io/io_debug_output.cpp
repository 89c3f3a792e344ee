/*
 * Forwards debug lines through one atomic function pointer, so the sink can be swapped while other
 * threads log, and a null sink is never stored.
 */
#include "engine/io/io_debug_output.h"

#include <atomic>
#include <cstdio>

namespace vornak {
namespace {

void StandardErrorSink(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::atomic<IoDebugSink> g_sink{&StandardErrorSink};

} // namespace

void IoDebug_Output(std::string_view line) { g_sink.load(std::memory_order_acquire)(line); }

IoDebugSink IoDebug_SetSink(IoDebugSink sink) {
    return g_sink.exchange(sink ? sink : &StandardErrorSink, std::memory_order_acq_rel);
}

} // namespace vornak
