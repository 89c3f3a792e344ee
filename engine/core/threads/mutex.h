#pragma once

#include <atomic>
#include <cstdint>

namespace vornak {

/// A re-entrant lock: the thread that holds it may enter it again, and must leave it as many
/// times as it entered. The name only documents the lock's purpose at the point of creation.
/// Also usable with std::lock_guard / std::unique_lock.
///
/// Built-ins take some of these on every call (the data-structure lock around each map read),
/// almost always uncontended: entering then costs one compare-and-swap, re-entering none and
/// leaving a plain store; only a waiting thread spends more, looking again until it is free.
class Mutex {
  public:
    constexpr explicit Mutex(const char* name) { (void)name; }
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Enter() {
        const void* me = ThreadToken();
        if (m_owner.load(std::memory_order_relaxed) == me) {
            ++m_depth;
            return;
        }
        std::uint32_t expected = kFree;
        if (!m_state.compare_exchange_strong(expected, kLocked, std::memory_order_acquire)) [[unlikely]] {
            WaitForFree();
        }
        m_owner.store(me, std::memory_order_relaxed);
        m_depth = 1;
    }
    /// Enters without waiting; false when another thread holds the lock.
    bool TryEnter() {
        const void* me = ThreadToken();
        if (m_owner.load(std::memory_order_relaxed) == me) {
            ++m_depth;
            return true;
        }
        std::uint32_t expected = kFree;
        if (!m_state.compare_exchange_strong(expected, kLocked, std::memory_order_acquire)) return false;
        m_owner.store(me, std::memory_order_relaxed);
        m_depth = 1;
        return true;
    }
    /// Enters only when no thread holds the lock, for a hold that calls nothing and never enters
    /// again: the holder is not recorded, which only re-entry reads. False, with nothing done,
    /// when the lock is held (by this thread too); the caller then takes the lock by Enter.
    bool TryEnterBriefly() {
        std::uint32_t expected = kFree;
        return m_state.compare_exchange_strong(expected, kLocked, std::memory_order_acquire);
    }
    /// Leaves a hold that TryEnterBriefly took.
    void LeaveBriefly() { m_state.store(kFree, std::memory_order_release); }
    void Leave() {
        if (--m_depth != 0) return;
        m_owner.store(nullptr, std::memory_order_relaxed);
        // A plain store: waiters look again by themselves (WaitForFree), so leaving needs no
        // read-modify-write of its own.
        m_state.store(kFree, std::memory_order_release);
    }

    void lock() { Enter(); }
    bool try_lock() { return TryEnter(); }
    void unlock() { Leave(); }

  private:
    static constexpr std::uint32_t kFree = 0;
    static constexpr std::uint32_t kLocked = 1;
    /// An address unique to the calling thread while it runs. The initial-exec model reads it
    /// without a call even in position-independent code, so taking the lock calls nothing.
    static const void* ThreadToken() {
        [[gnu::tls_model("initial-exec")]] static thread_local char token;
        return &token;
    }
    /// Takes the lock from another holder, yielding and then sleeping between looks.
    void WaitForFree();

    std::atomic<std::uint32_t> m_state{kFree};
    /// The holder's token; only the holder writes its own, so a thread reads its own token here
    /// exactly when it holds the lock.
    std::atomic<const void*> m_owner{nullptr};
    /// Entries of the holder not yet left; touched by the holder only.
    std::uint32_t m_depth = 0;
};

} // namespace vornak
