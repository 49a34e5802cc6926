#include "platform/memory.h"

namespace platform {

// The process heap decommits free pages on its own.
void KeepAllocatorLean() {}
void ReturnFreeMemory() {}

}  // namespace platform
