#pragma once

#include <QString>
#include <filesystem>

namespace relvo {

// The file a user format named `name` is saved in, in the folder of the user's formats: its name
// made of the format's letters and digits ("Ma banque (2026)" gives "ma-banque-2026.toml").
std::filesystem::path userFormatPath(const std::filesystem::path& formatsFolder, const QString& name);

}  // namespace relvo
