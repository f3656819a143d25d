/*
 * Removes a file and waits with one POSIX call each.
 */
#include "cli/signal_safe_calls.h"

#include <ctime>
#include <unistd.h>

void RemoveFileNamed(const char* path) { unlink(path); }

void PauseMilliseconds(long milliseconds) {
    // milliseconds must stay below 1000, as nanosleep refuses a full second in the nanosecond
    // part; 50 becomes 50000000.
    const timespec interval{0, milliseconds * 1000000L};
    nanosleep(&interval, nullptr);
}
