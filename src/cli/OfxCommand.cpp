#include "cli/CliCommands.h"

namespace relvo::cli {

int runOfxCommand(const std::vector<std::string>&, CliContext& context) {
    context.err << "relvo-convert : commande non disponible\n";
    return kWrongUsage;
}

}  // namespace relvo::cli
