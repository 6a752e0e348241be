#pragma once
// The bytes the program holds on the heap right now: what malloc has handed out and not taken
// back, whatever the allocator keeps cached. Under AddressSanitizer its own count is used.
// Memory tests compare two readings, so a slow growth (a leak per level load) shows while the
// allocator's caches do not.

#include <sys/resource.h>

#include <cstddef>

#include "tests/support/Sanitizer.h"

#ifdef GRUBDELVE_ASAN
// From the sanitizer runtime (its header does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace support {

inline size_t heapInUse() {
#ifdef GRUBDELVE_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

// The largest resident size the process has had so far, in KiB. It never falls.
inline long peakResidentKiB() {
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace support
