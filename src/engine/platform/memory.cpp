#include "engine/platform/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lk {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  // glibc keeps freed blocks below its adaptive mmap threshold (up to 32 MiB) in the heap.
  malloc_trim(0);
#endif
}

}  // namespace lk
