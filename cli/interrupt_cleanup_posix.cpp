#include "cli/interrupt_cleanup.h"

#include <cerrno>
#include <csignal>

namespace {

std::atomic<TemporaryRegistry*> interrupted{nullptr};

void EndOnSignal(int signalNumber) {
    // The interrupted code may be about to read errno; a failed unlink must not change it.
    const int savedErrno = errno;
    if (TemporaryRegistry* registry = interrupted.load()) registry->RemoveAll();
    errno = savedErrno;
    // SA_RESETHAND restored the default action; the signal is delivered once the handler returns.
    raise(signalNumber);
}

} // namespace

InterruptCleanup::InterruptCleanup(TemporaryRegistry& registry) {
    interrupted.store(&registry);
    for (int signalNumber : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        sigaction(signalNumber, nullptr, &old);
        if (old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = EndOnSignal;
        sigemptyset(&action.sa_mask);
        sigaddset(&action.sa_mask, SIGINT);
        sigaddset(&action.sa_mask, SIGTERM);
        action.sa_flags = SA_RESETHAND;
        sigaction(signalNumber, &action, nullptr);
    }
}

InterruptCleanup::~InterruptCleanup() { interrupted.store(nullptr); }
