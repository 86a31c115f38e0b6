#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace relvo::cli {

// One option of a command: its name, whether the argument after it is its value, and what it sets.
// `apply` gets the value (nothing for an option without one, or when the command line ends before
// it) and gives false after saying on the error stream why it refuses it.
struct CommandOption {
    std::string_view name;
    bool takesValue = false;
    std::function<bool(const std::optional<std::string>& value)> apply;
};

// An option without a value that only sets something.
CommandOption flagOption(std::string_view name, std::function<void()> set);

// The arguments of `command` that are not options (every one after "--"), each option applied in
// order; nothing, after saying why, for an unknown option or a value refused.
std::optional<std::vector<std::string>> readCommandOptions(const std::vector<std::string>& arguments,
                                                           std::span<const CommandOption> options,
                                                           std::string_view command, std::ostream& err);

}  // namespace relvo::cli
