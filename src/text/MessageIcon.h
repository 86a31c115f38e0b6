#pragma once

namespace relvo {

// The icon of a message box; the logic's messages name it and the forms show it.
enum class MessageIcon { information, warning, error, question };

}  // namespace relvo
