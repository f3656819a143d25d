#pragma once
// Which file each input of a batch becomes, and the clashes that stop the batch before any work.
#include <string>
#include <vector>

struct BatchPicture {
    std::string input;
    std::string output;
};

struct BatchPlan {
    std::vector<BatchPicture> pictures; // in the order given
    std::vector<std::string> refusals;  // UTF-8 lines naming both files of each clash
};

// outputDir/<the input's file name without its extension><extension>; empty when the input
// names no file.
std::string BatchOutputPath(const std::string& outputDir, const std::string& input,
                            const std::string& extension = ".bmp");

// Refuses an input naming no file, two inputs with one output, and an output that is an input.
BatchPlan PlanBatch(const std::vector<std::string>& inputs, const std::string& outputDir,
                    const std::string& extension = ".bmp");
