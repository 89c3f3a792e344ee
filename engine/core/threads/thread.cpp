#include "engine/core/threads/thread.h"

#include <chrono>
#include <mutex>
#include <system_error>

#include <sys/resource.h>
#include <unistd.h>

namespace vornak {
namespace {

thread_local bool t_isMainThread = false;

// Linux keeps the nice value per thread. Raising priority needs privileges; when refused the
// thread keeps the default, as an unknown priority value does.
void ApplyPriority(int priority) {
    int niceDelta = 0;
    if (priority == Thread::kPriorityBelowNormal) niceDelta = 1;
    if (priority == Thread::kPriorityTimeCritical) niceDelta = -1;
    if (niceDelta == 0) return;
    const id_t self = static_cast<id_t>(gettid());
    const int current = getpriority(PRIO_PROCESS, self);
    setpriority(PRIO_PROCESS, self, current + niceDelta);
}

} // namespace

// Differs from the script: a thread is stopped and joined when its record goes.
Thread::~Thread() {
    RequestStop();
    Join();
}

bool Thread::Start(Procedure procedure, void* data, const char*, int priority) {
    // Differs from the script: a running thread answers false (std::thread would abort).
    if (m_handle.joinable()) {
        m_lastError = EBUSY;
        return false;
    }
    m_userData = data;
    m_procedure = procedure;
    m_running.store(true, std::memory_order_release);
    try {
        m_handle = std::thread(&Thread::Run, this, priority);
    } catch (const std::system_error& error) {
        m_lastError = error.code().value();
        m_running.store(false, std::memory_order_release);
        return false;
    }
    m_lastError = 0;
    return true;
}

void Thread::Run(int priority) {
    t_isMainThread = false;
    ApplyPriority(priority);
    m_procedure(*this);
    m_running.store(false, std::memory_order_release);
}

void Thread::Join() {
    if (!m_handle.joinable()) return;
    // A procedure that ends its own Thread cannot wait for itself.
    if (m_handle.get_id() == std::this_thread::get_id()) {
        m_handle.detach();
        return;
    }
    m_handle.join();
}

void Thread::RequestStop() {
    std::lock_guard<Mutex> guard(m_termMutex);
    m_stopRequested.store(true, std::memory_order_release);
}

void Thread_Sleep(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Thread_MarkMainThread() {
    t_isMainThread = true;
}

bool Thread_IsMainThread() {
    return t_isMainThread;
}

} // namespace vornak
