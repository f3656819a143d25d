/*
 * Maps each input to its output path and collects the clashes as ready-made lines, without writing
 * anything. PlanBatch works in two passes: the first names the outputs and finds inputs that share
 * one, the second compares the outputs with the input files already on disk. The second needs the
 * complete list, as an output may hit an input given later.
 */
#include "cli/batch_plan.h"

#include <map>

#include "cli/cli_lines.h"
#include "cli/file_identity.h"
#include "cli/messages.h"
#include "cli/path_parts.h"

namespace {

// Where the last component starts.
size_t NameStart(const std::string& path) {
    const std::vector<size_t> separators = SeparatorPositions(path);
    return separators.empty() ? 0 : separators.back() + 1;
}

bool EndsWithSeparator(const std::string& path) {
    const std::vector<size_t> separators = SeparatorPositions(path);
    return !separators.empty() && separators.back() + 1 == path.size();
}

} // namespace

std::string BatchOutputPath(const std::string& outputDir, const std::string& input,
                            std::optional<PictureFormat> forced) {
    std::string name = input.substr(NameStart(input));
    // An input ending in a separator leaves an empty name; the caller takes the empty result as a
    // refusal.
    if (name.empty() || name == "." || name == "..") return {};
    const std::string folder = EndsWithSeparator(outputDir) ? outputDir : outputDir + folderSeparator;
    const std::optional<PictureFormat> own = FormatFromExtension(name);
    if (!forced && own && PlatformWritesFormat(*own)) return folder + name;
    const size_t dot = name.rfind('.');
    // Just the last extension goes, and a leading dot is not taken for one: ".hidden" becomes
    // ".hidden.png", not ".png".
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return folder + name + FormatExtension(forced.value_or(PictureFormat::png));
}

BatchPlan PlanBatch(const std::vector<std::string>& inputs, const std::string& outputDir, Language language,
                    std::optional<PictureFormat> forced) {
    BatchPlan plan;
    std::map<std::string, size_t> firstWithOutput;
    for (const std::string& input : inputs) {
        const std::string output = BatchOutputPath(outputDir, input, forced);
        if (output.empty()) {
            plan.refusals.push_back(CliLineOf(CliLine::namesNoFile, language, {input}));
            continue;
        }
        // The value is the index the picture is about to get in plan.pictures. On a clash emplace
        // keeps the earlier entry, so a third input with the same output is also reported against
        // the first.
        const auto [earlier, isNew] = firstWithOutput.emplace(ComparedName(output), plan.pictures.size());
        if (!isNew) {
            const std::string& first = plan.pictures[earlier->second].input;
            plan.refusals.push_back(first == input ? CliLineOf(CliLine::givenTwice, language, {input})
                                                   : CliLineOf(CliLine::bothWrittenTo, language, {first, input, output}));
        }
        // Clashing pictures are added too, which lets the second pass check their outputs as well;
        // the refusals keep the plan from being run.
        plan.pictures.push_back({input, output});
    }
    // Keyed by the file's identity rather than its path, so two spellings of one file can match.
    // The pointers refer to strings in inputs, which outlives the map.
    std::map<FileIdentity, const std::string*> inputFiles;
    for (const std::string& input : inputs)
        if (const auto file = IdentityOf(input)) inputFiles.emplace(*file, &input);
    for (const BatchPicture& picture : plan.pictures) {
        const auto file = IdentityOf(picture.output);
        // An output without an identity, such as one that does not exist yet, has no input to
        // replace.
        const auto replaced = file ? inputFiles.find(*file) : inputFiles.end();
        if (replaced == inputFiles.end()) continue;
        const std::string& input = *replaced->second;
        // The source is named just when it differs from the input being replaced; a picture that
        // would overwrite itself needs no such addition.
        const std::string from = input == picture.input ? "" : CliLineOf(CliLine::comesFrom, language, {picture.input});
        plan.refusals.push_back(CliLineOf(CliLine::replacesInput, language, {picture.output, from, input}));
    }
    return plan;
}
