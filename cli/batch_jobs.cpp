/*
 * Picks the number of simultaneous pictures from processors, picture count and free memory.
 * DefaultJobCount finds the largest work size, PictureRunBytes turns it into bytes for one run,
 * and JobsWithin divides the memory by that.
 */
#include "cli/batch_jobs.h"

#include <algorithm>
#include <filesystem>

#include "cli/file_system_path.h"
#include "cli/system_resources.h"
#include "image/loading.h"
#include "image/picture_input.h"

namespace {

// The work size of the largest picture that opens; 0 when none does. Only regular files are
// opened: a FIFO would wait for its writer.
int32_t LargestWorkSize(const std::vector<BatchPicture>& pictures, const CliOptions& options) {
    if (options.workSize) return options.workSize;
    int32_t largest = 0;
    for (const BatchPicture& picture : pictures) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(FileSystemPath(picture.input), error)) continue;
        PictureInput input;
        // A picture that does not open is passed over quietly; here it merely adds nothing to the
        // estimate.
        if (!OpenPictureInput(picture.input.c_str(), input, SilentReporter())) continue;
        largest = std::max(largest, ChooseWorkSize(std::max(input.header.width, input.header.height)));
    }
    return largest;
}

} // namespace

int DefaultJobCount(const std::vector<BatchPicture>& pictures, const CliOptions& options) {
    const int processors = std::min(UsableProcessors(), int(std::max<size_t>(1, pictures.size())));
    // One job needs no memory estimate, so no picture is opened for it.
    if (processors == 1) return 1;
    const int32_t n = LargestWorkSize(pictures, options);
    // Without a work size there is nothing to divide the memory by, so the processor count stands.
    if (n == 0) return processors;
    return JobsWithin(processors, AvailableMemory(),
                      PictureRunBytes(n, !options.background.empty(), options.bitsPerChannel == 16));
}

uint64_t PictureRunBytes(int32_t n, bool background, bool deep) {
    // A deep run with a background counts one plane, two colour buffers and three deep buffers.
    const uint64_t inputs = background ? 2 : 1;
    return PlaneBytes(n) + inputs * ColourBufferBytes(n) + (deep ? (inputs + 1) * DeepBufferBytes(n) : 0);
}

int JobsWithin(int processors, std::optional<uint64_t> available, uint64_t perPicture) {
    if (!available || perPicture == 0) return std::max(1, processors);
    // With 8 processors and 10 GiB free, runs of 3 GiB give 3 jobs; with 2 GiB free the quotient
    // is 0 and is raised to 1.
    return int(std::clamp<uint64_t>(*available / perPicture, 1, uint64_t(std::max(1, processors))));
}
