#pragma once

// Whether a sanitizer's allocator stands in for the C library's: its blocks share mappings with
// their guard zones, and the C library's allocation settings do not reach it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VORNAK_HEAP_IS_REPLACED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define VORNAK_HEAP_IS_REPLACED 1
#endif
#endif
#ifndef VORNAK_HEAP_IS_REPLACED
#define VORNAK_HEAP_IS_REPLACED 0
#endif

namespace vornak {

inline constexpr bool kHeapReplacedBySanitizer = VORNAK_HEAP_IS_REPLACED != 0;

} // namespace vornak
