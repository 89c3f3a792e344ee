/*
 * Keeps the debugger link answering from a second thread while the main thread is blocked. The
 * thread serves requests, then sleeps up to 16 milliseconds or until stopped; a scope object
 * starts it and stops it again.
 */
#include "engine/vm/debug/debug_thread.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/vm/debug/debug_link.h"
#include "engine/vm/profiler/profiler.h"

namespace vornak {
namespace {

constexpr std::chrono::milliseconds kServePeriod{16};

struct DebuggerThread {
    std::mutex lock;
    std::condition_variable wake;
    bool stop = false; ///< under `lock`
    std::thread thread;
};

std::unique_ptr<DebuggerThread>& Running() {
    static std::unique_ptr<DebuggerThread> running;
    return running;
}

void Serve(DebuggerThread* self) {
    pthread_setname_np(pthread_self(), "Debugger Thread");
    std::unique_lock held(self->lock);
    while (!self->stop) {
        // Serving happens without the lock, so a stop request need not wait for it to set the
        // flag.
        held.unlock();
        Debugger_ServeRequests();
        held.lock();
        self->wake.wait_for(held, kServePeriod, [self] { return self->stop; });
    }
}

} // namespace

void Debugger_StartThread() {
    std::unique_ptr<DebuggerThread>& running = Running();
    if (running) return;
    Profiler_SetPaused(true);
    running = std::make_unique<DebuggerThread>();
    running->thread = std::thread(Serve, running.get());
}

void Debugger_StopThread() {
    std::unique_ptr<DebuggerThread>& running = Running();
    if (!running) return;
    {
        // The lock must be released before the join, or the thread could never take it again to
        // see the flag.
        const std::lock_guard held(running->lock);
        running->stop = true;
    }
    running->wake.notify_one();
    // The thread uses this object until it ends, so it is joined before the object is freed.
    running->thread.join();
    running.reset();
    Profiler_SetPaused(false);
}

// A scope inside another finds the thread running and leaves stopping it to the outer one.
DebuggerThreadScope::DebuggerThreadScope() : m_started(Debugger_IsConnected() && !Running()) {
    if (m_started) Debugger_StartThread();
}

DebuggerThreadScope::~DebuggerThreadScope() {
    if (m_started) Debugger_StopThread();
}

} // namespace vornak
