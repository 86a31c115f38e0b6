/*
 * Turns a command's arguments into its file arguments and applies each known option's handler in
 * the order the options appear. flagOption wraps a setter as an option that takes no value and
 * never refuses. readCommandOptions walks the arguments once and matches each one against the
 * option table by its exact name. It stops at the first refusal or unknown option. For example,
 * ["--name", "--", "-x"] gives the files ["-x"].
 */
#include "cli/CommandOptions.h"

#include <algorithm>

namespace relvo::cli {

CommandOption flagOption(std::string_view name, std::function<void()> set) {
    return {name, false, [set = std::move(set)](const std::optional<std::string>&) {
                set();
                // A flag never refuses, so it can never stop the reading of the line.
                return true;
            }};
}

std::optional<std::vector<std::string>> readCommandOptions(const std::vector<std::string>& arguments,
                                                           std::span<const CommandOption> options,
                                                           std::string_view command, std::ostream& err) {
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (optionsEnded) {
            files.push_back(argument);
            continue;
        }
        // After "--", every argument is a file, even one starting with '-'. The "--" itself is
        // dropped and is not kept as a file.
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&argument](const CommandOption& known) { return known.name == argument; });
        if (option != options.end()) {
            std::optional<std::string> value;
            // A value is the next argument whatever it looks like, "--" or another option's name.
            if (option->takesValue && index + 1 < arguments.size()) value = arguments[++index];
            // When a value-taking option is the last argument, apply gets nothing and decides for
            // itself whether to refuse.
            if (!option->apply(value)) return std::nullopt;
        } else if (argument.size() > 1 && argument.front() == '-') {
            err << "relvo-convert " << command << " : option inconnue « " << argument << " »\n";
            return std::nullopt;
        } else {
            files.push_back(argument);
        }
    }
    return files;
}

}  // namespace relvo::cli
