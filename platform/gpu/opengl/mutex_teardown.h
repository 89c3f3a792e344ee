#pragma once

namespace vornak::gpu {

/// Whether the libraries this process loads destroy their mutexes through this library's
/// pthread_mutex_destroy, which first waits, a second at most, until no other thread holds the
/// mutex. Debian 12's llvmpipe frees a fence once it reads the fence's count complete, without the
/// fence's lock, while the rasterizer thread that completed it may still hold that lock to wake
/// waiters and let go: the destroy's wait keeps that thread's last writes off freed memory. The
/// program exports the function (so the driver, loaded later, takes it); false where another
/// definition comes first.
bool MutexTeardown_WaitsForHolder();

} // namespace vornak::gpu
