#pragma once
// How the allocator holds memory. glibc gives each worker thread that allocates an arena of its
// own (up to 8 per core) and keeps the pages that freed blocks leave inside each, and it raises its
// thresholds after each large block freed, so rounds of work on the worker threads leave the
// process bigger each time: memory_glibc.cpp limits and trims them. The Windows heap gives back
// free pages itself: nothing to do there (memory_windows.cpp).
namespace platform {

// At start-up, before any thread: the workers share one arena besides the main thread's, and
// large blocks are mapped on their own (so given back when freed) at a fixed threshold.
void KeepAllocatorLean();

// After a large piece of work, once what it allocated is freed.
void ReturnFreeMemory();

}  // namespace platform
