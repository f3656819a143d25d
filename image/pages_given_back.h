#pragma once
// Gives a large buffer's pages back to the system on every worker, just before it is freed:
// one thread freeing a plane of 8192 x 8192 took 22 ms, a page at a time under the memory
// zone's lock, against 8 ms spread over the workers.
#include <cstddef>

// The whole pages of [buffer, buffer + bytes) read as zeros afterwards; nothing outside is
// touched. Does nothing for small buffers, on one worker, or where the system has no call.
void GivePagesBackInParallel(void* buffer, size_t bytes);
