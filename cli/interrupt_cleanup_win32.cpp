#include "cli/interrupt_cleanup.h"

#include <cstdio>

#include <windows.h>

namespace {

std::atomic<TemporaryRegistry*> interrupted{nullptr};

BOOL WINAPI EndOnConsoleEvent(DWORD) {
    // Windows cannot delete a file that is still open: close the streams being written.
    _fcloseall();
    if (TemporaryRegistry* registry = interrupted.load()) registry->RemoveAll();
    return FALSE; // the default handler ends the process
}

} // namespace

InterruptCleanup::InterruptCleanup(TemporaryRegistry& registry) {
    interrupted.store(&registry);
    SetConsoleCtrlHandler(EndOnConsoleEvent, TRUE);
}

InterruptCleanup::~InterruptCleanup() { interrupted.store(nullptr); }
