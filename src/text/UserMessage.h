#pragma once

#include <string>

#include "text/MessageIcon.h"

namespace relvo {

// A message for the user in French: UTF-8, line breaks as the user sees them (LF, CR LF). The
// window shows it in a box with its title and icon; the command line prints its text.
struct UserMessage {
    using Icon = MessageIcon;
    std::string text;
    std::string title;
    Icon icon = Icon::information;
};

}  // namespace relvo
