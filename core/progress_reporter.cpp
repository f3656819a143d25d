/*
 * Gives callers one shared reporter, built on first use and never replaced.
 */
#include "core/progress_reporter.h"

ProgressReporter& SilentReporter() {
    static ProgressReporter silent;
    return silent;
}
