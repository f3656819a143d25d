#pragma once
// --help as a terminal of 80 columns shows it.
#include <CLI/CLI.hpp>

#include <string>

// Lines longer than columns broken at spaces; a continued line starts where the text of its
// first line did after the option's name (two spaces or more), else under its first word.
std::string WrappedToColumns(const std::string& text, size_t columns);

// The forms of the command first, then the options, then the save modes and examples; the
// whole wrapped at 80 columns.
class HelpFormatter final : public CLI::Formatter {
public:
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override;
    std::string make_usage(const CLI::App* app, std::string name) const override;
    std::string make_description(const CLI::App*) const override { return {}; }
};
