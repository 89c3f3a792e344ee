#pragma once

#include "engine/core/threads/mutex.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace vornak {

/// A worker thread with a stop flag that its procedure polls. Owners stop it with
/// RequestStop() then Join(); destroying a Thread does both, so it never outlives its object.
class Thread {
  public:
    using Procedure = int32_t (*)(Thread& thread);

    /// Thread priorities accepted by Start; any other value keeps the default.
    static constexpr int kPriorityBelowNormal = 0;
    static constexpr int kPriorityNormal = 1;
    static constexpr int kPriorityTimeCritical = 2;

    Thread() = default;
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    /// Starts `procedure` on a new thread with `data` as its user data. Answers false (with
    /// LastError set) when the system cannot create the thread or this one was already started.
    /// The name only documents the thread at the point of creation.
    bool Start(Procedure procedure, void* data, const char* name, int priority);

    /// Waits without a time limit for the thread to end; does nothing when it was not started.
    void Join();

    /// Asks the procedure to return, under the terminate mutex.
    void RequestStop();
    bool StopRequested() const { return m_stopRequested.load(std::memory_order_acquire); }

    /// False once the procedure has returned (or the start failed).
    bool IsRunning() const { return m_running.load(std::memory_order_acquire); }

    void* UserData() const { return m_userData; }
    /// The system's error code of the last failed Start, 0 otherwise.
    int LastError() const { return m_lastError; }
    Mutex& TermMutex() { return m_termMutex; }

  private:
    void Run(int priority);

    std::thread m_handle;
    int m_lastError = 0;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_running{false};
    void* m_userData = nullptr;
    Procedure m_procedure = nullptr;
    Mutex m_termMutex{"TermMutex"};
};

/// Suspends the calling thread.
void Thread_Sleep(uint32_t milliseconds);

/// Marks the calling thread as the main thread (the shell does this at start-up). Threads
/// started through Thread, and any other thread, are not the main thread.
void Thread_MarkMainThread();
bool Thread_IsMainThread();

} // namespace vornak
