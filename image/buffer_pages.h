#pragma once
// The pages of large buffers, asked of the system in bulk where a page at a time costs more.
#include <cstddef>

// Maps [begin, begin + bytes) for writing in one call, before a pass writes it for the first
// time: 256 MiB took 0.09 to 0.11 s against 0.14 to 0.19 s a fault at a time. The values
// stay as they are; does nothing where the system has no such call.
void MapPagesForWriting(void* begin, size_t bytes);

// Gives a large buffer's pages back on every worker just before it is freed: one thread freeing
// a plane of 8192 x 8192 took 22 ms, a page at a time under the memory zone's lock, against
// 8 ms spread over the workers. The whole pages of [buffer, buffer + bytes) read as zeros
// afterwards and nothing outside is touched. Does nothing for small buffers or on one worker.
void GivePagesBackInParallel(void* buffer, size_t bytes);

// GivePagesBackInParallel over the whole of what std::malloc or std::calloc gave at buffer
// (null for none), where the system tells an allocation's size.
void GiveAllocationBackInParallel(void* buffer);
