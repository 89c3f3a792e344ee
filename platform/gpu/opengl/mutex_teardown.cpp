// The llvmpipe of Mesa 22.3.6, as Debian 12 ships it (libgl1-mesa-dri 22.3.6-1+deb12u2), lets a
// fence go as soon as it reads the fence's count complete, without taking the fence's lock, while
// the rasterizer thread that completed it may still hold that lock to wake the fence's waiters:
// when the driver's reference was the last, that thread's broadcast and unlock write into freed
// memory. The driver reads the count and drops the fence inside one call of its own (a flush, a
// wait for a scene to finish before a clear, draw, blit or read-back), so no order of the
// program's calls keeps the thread off the freed fence; only the fence's teardown can wait for
// it. This library's pthread_mutex_destroy does so for calls from the driver's code alone: the
// code of the library that holds the vendor string of a context the driver made, learned outside
// any destroy (rasterizer_threads.h says when). The destroy itself only compares its caller's
// address with what was learned, and makes no call into the dynamic loader, whose lock dlclose
// holds while a library's destructors run: one that joins a thread destroying a mutex on its way
// out would wait for that thread for ever. Where the driver would not take this destroy (another
// comes first, or its library destroys through the C library's mtx_destroy, which goes straight
// to the C library's own), or its code is not found, the device runs no rasterizer threads
// (LP_NUM_THREADS=0).
//
// The file can go once every Mesa the program runs on takes a fence's lock before letting a
// complete fence go (tests/app/rasterizer_threads, with the wait taken out, passes on it), or
// once the program runs llvmpipe without rasterizer threads everywhere.

#include "platform/gpu/opengl/mutex_teardown.h"
#include "platform/gpu/opengl/library_imports.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>

namespace {

using MutexDestroy = int (*)(pthread_mutex_t*);

// Long enough for a holder taken off its CPU just before it lets go to run again; a holder that
// never lets go (a library's own fault) is waited for no longer.
constexpr time_t kMostWaitSeconds = 1;

/// The C library's destroy (or a preloaded one's), which this one hands on to: looked up in a
/// constructor, since the look-up takes the dynamic loader's lock, which a destroy must never
/// wait for. Null before then (the constructors of the libraries this one needs run first) and
/// in a static link, where this is the only one.
std::atomic<MutexDestroy> g_next_destroy{nullptr};

__attribute__((constructor)) void FindNextDestroy() {
    g_next_destroy.store(reinterpret_cast<MutexDestroy>(dlsym(RTLD_NEXT, "pthread_mutex_destroy")),
                         std::memory_order_release);
}

/// Whether the calling thread holds `mutex`. Only glibc's mutex says who holds it; elsewhere a
/// destroy of a mutex its caller holds waits its second first.
bool HeldByCaller(const pthread_mutex_t* mutex) {
#if defined(__GLIBC__)
    return mutex->__data.__owner == gettid();
#else
    (void)mutex;
    return false;
#endif
}

/// The C library's answer where there is no destroy to hand on to: EBUSY for a mutex someone
/// holds, else done, a mutex holding no more than its own memory.
int AnswerWithoutNext(pthread_mutex_t* mutex) {
    if (HeldByCaller(mutex)) return EBUSY;
    const int taken = pthread_mutex_trylock(mutex);
    if (taken == 0 || taken == EOWNERDEAD) pthread_mutex_unlock(mutex);
    return taken == EBUSY ? EBUSY : 0;
}

int DestroyNext(pthread_mutex_t* mutex) {
    const MutexDestroy next = g_next_destroy.load(std::memory_order_acquire);
    return next != nullptr ? next(mutex) : AnswerWithoutNext(mutex);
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

struct CodeRange {
    uintptr_t begin = UINTPTR_MAX;
    uintptr_t end = 0;
};

/// The code of the drivers learned so far, read by every destroy without a lock: a learner (one
/// at a time) fills the next slot, then counts it with a release that the destroy's acquire
/// pairs with. A driver's library stays loaded once learned, so no other library's code can
/// come to lie in its range.
constexpr size_t kMostDrivers = 4;
CodeRange g_driver_code[kMostDrivers];
std::atomic<size_t> g_drivers{0};

/// The library that a learner found, and what it found of it.
struct LoadedLibrary {
    std::string path;         ///< empty for the program itself
    CodeRange code;           ///< its executable segments
    bool imports_destroy;     ///< pthread_mutex_destroy, which binds to this library's
    bool imports_c11_destroy; ///< mtx_destroy, which goes to the C library's destroy directly
};

/// The loaded library one of whose segments holds `address`.
std::optional<LoadedLibrary> LibraryHolding(uintptr_t address) {
    struct Search {
        uintptr_t address;
        std::optional<LoadedLibrary> found;
    } search{address, std::nullopt};
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* data) {
            auto* search = static_cast<Search*>(data);
            CodeRange code;
            bool holds = false;
            for (ElfW(Half) i = 0; i < library->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = library->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD) continue;
                const uintptr_t begin = library->dlpi_addr + segment.p_vaddr;
                const uintptr_t end = begin + segment.p_memsz;
                holds = holds || (search->address >= begin && search->address < end);
                if ((segment.p_flags & PF_X) == 0) continue;
                code.begin = std::min(code.begin, begin);
                code.end = std::max(code.end, end);
            }
            if (!holds) return 0;
            search->found =
                LoadedLibrary{library->dlpi_name, code,
                              vornak::gpu::LoadedLibrary_Imports(*library, "pthread_mutex_destroy"),
                              vornak::gpu::LoadedLibrary_Imports(*library, "mtx_destroy")};
            return 1;
        },
        &search);
    return search.found;
}

/// Whether `code` is one of the published ranges.
bool Published(const CodeRange& code) {
    const size_t known = g_drivers.load(std::memory_order_relaxed);
    for (size_t i = 0; i < known; ++i)
        if (g_driver_code[i].begin == code.begin) return true;
    return false;
}

} // namespace

namespace vornak::gpu {

PlatformStatus MutexTeardown_LearnDriverAround(const void* driver_data) {
    static std::mutex learning;
    const std::lock_guard<std::mutex> one_learner(learning);
    const std::optional<LoadedLibrary> library =
        driver_data != nullptr ? LibraryHolding(reinterpret_cast<uintptr_t>(driver_data)) : std::nullopt;
    if (!library || library->code.end == 0)
        return PlatformStatus::Failure(
            "no loaded library holds the vendor string of the GL driver's context");
    if (Published(library->code)) return PlatformStatus::Success();
    const std::string named = "the GL driver's library (" +
                              (library->path.empty() ? std::string("the program") : library->path) + ")";
    if (library->imports_c11_destroy)
        return PlatformStatus::Failure(named +
                                       " destroys mutexes with mtx_destroy, which bypasses the program's "
                                       "pthread_mutex_destroy");
    if (!library->imports_destroy)
        return PlatformStatus::Failure(named +
                                       " imports no pthread_mutex_destroy, so its destroys bypass the "
                                       "program's");
    const size_t known = g_drivers.load(std::memory_order_relaxed);
    if (known == kMostDrivers)
        return PlatformStatus::Failure(named + " is one more than the " + std::to_string(kMostDrivers) +
                                       " drivers that are kept");
    // Never unloaded from now on; the program itself (no path) never is.
    const char* path = library->path.empty() ? nullptr : library->path.c_str();
    if (dlopen(path, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) == nullptr)
        return PlatformStatus::Failure(named + " could not be kept loaded: " + dlerror());
    g_driver_code[known] = library->code;
    g_drivers.store(known + 1, std::memory_order_release);
    return PlatformStatus::Success();
}

bool MutexTeardown_IsDriverCode(const void* address) {
    const auto at = reinterpret_cast<uintptr_t>(address);
    const size_t known = g_drivers.load(std::memory_order_acquire);
    for (size_t i = 0; i < known; ++i)
        if (at >= g_driver_code[i].begin && at < g_driver_code[i].end) return true;
    return false;
}

int MutexTeardown_DestroyWhenLetGo(pthread_mutex_t* mutex) {
    WaitForOtherHolder(mutex);
    return DestroyNext(mutex);
}

bool MutexTeardown_DriverTakesThisDestroy() {
    void* taken = dlsym(RTLD_DEFAULT, "pthread_mutex_destroy");
    Dl_info taken_from{}, own{};
    return g_next_destroy.load(std::memory_order_acquire) != nullptr && taken != nullptr &&
           dladdr(taken, &taken_from) != 0 &&
           dladdr(reinterpret_cast<void*>(&WaitForOtherHolder), &own) != 0 &&
           taken_from.dli_fbase == own.dli_fbase;
}

} // namespace vornak::gpu

extern "C" __attribute__((visibility("default"))) int pthread_mutex_destroy(pthread_mutex_t* mutex) noexcept {
    if (vornak::gpu::MutexTeardown_IsDriverCode(__builtin_return_address(0)))
        return vornak::gpu::MutexTeardown_DestroyWhenLetGo(mutex);
    return DestroyNext(mutex);
}
