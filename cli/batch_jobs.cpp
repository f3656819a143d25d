#include "cli/batch_jobs.h"

#include <algorithm>
#include <filesystem>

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
        if (!std::filesystem::is_regular_file(picture.input, error)) continue;
        PictureInput input;
        if (!OpenPictureInput(picture.input.c_str(), input, SilentReporter())) continue;
        largest = std::max(largest, ChooseWorkSize(std::max(input.header.width, input.header.height)));
    }
    return largest;
}

} // namespace

int DefaultJobCount(const std::vector<BatchPicture>& pictures, const CliOptions& options) {
    const int processors = std::min(UsableProcessors(), int(std::max<size_t>(1, pictures.size())));
    if (processors == 1) return 1;
    const std::optional<uint64_t> available = AvailableMemory();
    const int32_t n = LargestWorkSize(pictures, options);
    if (!available || n == 0) return processors;
    // A picture's run holds its plane and its pixels, and a background's pixels beside them.
    const uint64_t colourBuffers = options.background.empty() ? 1 : 2;
    const uint64_t perPicture = PlaneBytes(n) + colourBuffers * ColourBufferBytes(n);
    return int(std::clamp<uint64_t>(*available / perPicture, 1, uint64_t(processors)));
}
