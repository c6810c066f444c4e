#pragma once
// Handing memory the process freed back to the system.

namespace lk {

/// Returns freed heap pages to the system, so that large images released show in the resident size.
void ReturnFreedMemory();

}  // namespace lk
