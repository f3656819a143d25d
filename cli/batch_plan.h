#pragma once
// Which file each input of a batch becomes, and the clashes that stop the batch before any work.
#include <optional>
#include <string>
#include <vector>

#include "core/language.h"
#include "image/picture_format.h"

struct BatchPicture {
    std::string input;
    std::string output;
};

struct BatchPlan {
    std::vector<BatchPicture> pictures; // in the order given
    std::vector<std::string> refusals;  // UTF-8 lines naming both files of each clash
};

// outputDir/<the input's file name>: with its own extension where this build writes that
// format, else without it and with ".png"; with the forced format's extension instead when one
// is given. Empty when the input names no file.
std::string BatchOutputPath(const std::string& outputDir, const std::string& input,
                            std::optional<PictureFormat> forced = std::nullopt);

// Refuses an input naming no file, two inputs with one output, and an output that is an input;
// the refusals in the language.
BatchPlan PlanBatch(const std::vector<std::string>& inputs, const std::string& outputDir, Language language,
                    std::optional<PictureFormat> forced = std::nullopt);
