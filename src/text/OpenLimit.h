#pragma once

#include <cstdint>

namespace relvo {

// The largest file the window opens, in bytes of Windows-1252 text, and the message refusing a
// larger one (UTF-8).
inline constexpr std::uintmax_t kLargestOpenedFile = 10'000'000;
inline constexpr const char* kTooLargeToOpenText = "Le fichier est trop gros pour être ouvert (maxi: 10 Mo)";
inline constexpr const char* kTooLargeToOpenTitle = "Erreur !";

}  // namespace relvo
