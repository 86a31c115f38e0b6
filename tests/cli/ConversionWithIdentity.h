#pragma once

#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace relvo::cli {

// The RIB and server time an OFX conversion of these tests is given.
inline const std::vector<std::string> kIdentity = {"--bank",        "12345",         "--branch", "11111",
                                                   "--account",     "1234567A123",   "--key",    "11",
                                                   "--server-time", "20260601120000"};

// Runs `command` (qif or ofx, with the identity above) on `source` with the options, the
// configuration folder `folder`, writing to `destination` (standard output by default).
inline test::CliRun convert(const std::string& command, const test::TempFolder& folder, const std::string& source,
                            const std::vector<std::string>& options = {}, const std::string& destination = "-") {
    std::vector<std::string> arguments{command};
    if (command == "ofx") arguments.insert(arguments.end(), kIdentity.begin(), kIdentity.end());
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(source);
    arguments.push_back(destination);
    return test::runCommandLine(arguments, folder.path());
}

}  // namespace relvo::cli
