// The llvmpipe of Mesa 22.3.6, as Debian 12 ships it (libgl1-mesa-dri 22.3.6-1+deb12u2), lets a
// fence go as soon as it reads the fence's count complete, without taking the fence's lock, while
// the rasterizer thread that completed it may still hold that lock to wake the fence's waiters:
// when the driver's reference was the last, that thread's broadcast and unlock write into freed
// memory. The driver reads the count and drops the fence inside one call of its own (a flush, a
// wait for a scene to finish before a clear, draw, blit or read-back), so no order of the
// program's calls keeps the thread off the freed fence; only the fence's teardown can wait for
// it. This library's pthread_mutex_destroy does so for the driver's calls alone, and where the
// driver would not take it the device runs no rasterizer threads (LP_NUM_THREADS=0).
//
// The file can go once every Mesa the program runs on takes a fence's lock before letting a
// complete fence go (tests/app/rasterizer_threads, with the wait taken out, passes on it), or
// once the program runs llvmpipe without rasterizer threads everywhere.

#include "platform/gpu/opengl/mutex_teardown.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string_view>

namespace {

using MutexDestroy = int (*)(pthread_mutex_t*);

// Long enough for a holder taken off its CPU just before it lets go to run again; a holder that
// never lets go (a library's own fault) is waited for no longer.
constexpr time_t kMostWaitSeconds = 1;

/// The C library's destroy (or a preloaded one's), which this one hands on to; null in a static
/// link, where this is the only one.
MutexDestroy NextDestroy() {
    static const auto next = reinterpret_cast<MutexDestroy>(dlsym(RTLD_NEXT, "pthread_mutex_destroy"));
    return next;
}

int DestroyNext(pthread_mutex_t* mutex) {
    const MutexDestroy next = NextDestroy();
    // Without a destroy to hand on to there is nothing to release: a mutex holds no more than
    // its own memory.
    return next != nullptr ? next(mutex) : 0;
}

/// Whether the calling thread holds `mutex`, which a try-lock found held. Only glibc's mutex says
/// who holds it; elsewhere a destroy of a mutex its caller holds waits its second first.
bool HeldByCaller(const pthread_mutex_t* mutex) {
#if defined(__GLIBC__)
    return mutex->__data.__owner == gettid();
#else
    (void)mutex;
    return false;
#endif
}

/// The time on `clock` when a wait begun now has waited its longest.
timespec LongestWaitFromNow(clockid_t clock) {
    timespec deadline{};
    clock_gettime(clock, &deadline);
    deadline.tv_sec += kMostWaitSeconds;
    return deadline;
}

/// Locks `mutex` once its holder lets go, or answers ETIMEDOUT when the longest wait has passed.
int LockWithinLongestWait(pthread_mutex_t* mutex) {
#if defined(__GLIBC__)
    // On the monotonic clock, which glibc lets a lock wait on, a step of the wall clock cannot
    // lengthen or cut the wait.
    const timespec deadline = LongestWaitFromNow(CLOCK_MONOTONIC);
    return pthread_mutex_clocklock(mutex, CLOCK_MONOTONIC, &deadline);
#else
    const timespec deadline = LongestWaitFromNow(CLOCK_REALTIME);
    return pthread_mutex_timedlock(mutex, &deadline);
#endif
}

/// Waits until no other thread holds `mutex`, or the longest wait has passed.
void WaitForOtherHolder(pthread_mutex_t* mutex) {
    int taken = pthread_mutex_trylock(mutex);
    if (taken == EBUSY && !HeldByCaller(mutex)) taken = LockWithinLongestWait(mutex);
    // A robust mutex whose holder died comes to the caller linked into the caller's list of the
    // robust mutexes it holds; letting go takes it off, or the list would lead into the freed
    // mutex once the destroy's caller frees it.
    if (taken == 0 || taken == EOWNERDEAD) pthread_mutex_unlock(mutex);
}

bool IsDriverFile(const char* path) {
    return path != nullptr && std::string_view(path).ends_with("_dri.so");
}

/// The code of the driver's library, once one of its destroys has come here; the library is kept
/// loaded from then on, so no other library's code can come to lie there. Empty until then.
std::atomic<uintptr_t> g_driver_code_begin{0};
std::atomic<uintptr_t> g_driver_code_end{0};

struct CodeRange {
    uintptr_t begin = UINTPTR_MAX;
    uintptr_t end = 0;
};

/// The executable segments of the loaded library whose code holds `address`.
CodeRange LibraryCodeAround(uintptr_t address) {
    struct Search {
        uintptr_t address;
        CodeRange code;
    } search{address, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* data) {
            auto* search = static_cast<Search*>(data);
            CodeRange code;
            for (ElfW(Half) i = 0; i < library->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = library->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
                const uintptr_t begin = library->dlpi_addr + segment.p_vaddr;
                code.begin = std::min(code.begin, begin);
                code.end = std::max(code.end, begin + segment.p_memsz);
            }
            if (search->address < code.begin || search->address >= code.end) return 0;
            search->code = code;
            return 1;
        },
        &search);
    return search.code;
}

/// Keeps the driver's library, the one `library` describes, loaded and its code's addresses known.
void RememberDriver(const void* address, const Dl_info& library) {
    static std::atomic<bool> claimed{false};
    const CodeRange code = LibraryCodeAround(reinterpret_cast<uintptr_t>(address));
    if (code.end == 0 || claimed.exchange(true)) return;
    if (dlopen(library.dli_fname, RTLD_LAZY | RTLD_NOLOAD) == nullptr) return;
    g_driver_code_begin.store(code.begin, std::memory_order_relaxed);
    g_driver_code_end.store(code.end, std::memory_order_release);
}

} // namespace

namespace vornak::gpu {

bool MutexTeardown_IsDriverCode(const void* address) {
    const auto at = reinterpret_cast<uintptr_t>(address);
    const uintptr_t end = g_driver_code_end.load(std::memory_order_acquire);
    if (at < end && at >= g_driver_code_begin.load(std::memory_order_relaxed)) return true;
    // Other libraries' calls, which look their library up each time, are few (SDL's, D-Bus's or
    // PulseAudio's now and then); the driver destroys a fence's mutex or more each frame.
    Dl_info library{};
    if (address == nullptr || dladdr(address, &library) == 0 || !IsDriverFile(library.dli_fname))
        return false;
    RememberDriver(address, library);
    return true;
}

int MutexTeardown_DestroyWhenLetGo(pthread_mutex_t* mutex) {
    WaitForOtherHolder(mutex);
    return DestroyNext(mutex);
}

bool MutexTeardown_WaitsForHolder() {
    void* taken = dlsym(RTLD_DEFAULT, "pthread_mutex_destroy");
    Dl_info taken_from{}, own{};
    return NextDestroy() != nullptr && taken != nullptr && dladdr(taken, &taken_from) != 0 &&
           dladdr(reinterpret_cast<void*>(&WaitForOtherHolder), &own) != 0 &&
           taken_from.dli_fbase == own.dli_fbase;
}

} // namespace vornak::gpu

extern "C" __attribute__((visibility("default"))) int pthread_mutex_destroy(pthread_mutex_t* mutex) noexcept {
    if (vornak::gpu::MutexTeardown_IsDriverCode(__builtin_return_address(0)))
        return vornak::gpu::MutexTeardown_DestroyWhenLetGo(mutex);
    return DestroyNext(mutex);
}
