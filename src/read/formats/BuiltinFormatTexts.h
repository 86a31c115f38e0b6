#pragma once

#include <span>
#include <string_view>

namespace relvo {

// A format file built into the program: its name in the repository and its text.
struct BuiltinFormatText {
    std::string_view file;
    std::string_view text;
};

// The built-in format files, in the order their formats are listed and tried.
std::span<const BuiltinFormatText> builtinFormatTexts();

}  // namespace relvo
