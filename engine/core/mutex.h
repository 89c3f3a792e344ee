#pragma once

#include <mutex>

namespace vornak {

/// A re-entrant lock: the thread that holds it may enter it again, and must leave it as many
/// times as it entered. The name only documents the lock's purpose at the point of creation.
/// Also usable with std::lock_guard / std::unique_lock.
class Mutex {
  public:
    explicit Mutex(const char* name) { (void)name; }
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Enter() { m_lock.lock(); }
    void Leave() { m_lock.unlock(); }

    void lock() { Enter(); }
    void unlock() { Leave(); }

  private:
    std::recursive_mutex m_lock;
};

} // namespace vornak
