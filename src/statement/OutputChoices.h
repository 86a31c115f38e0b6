#pragma once

namespace relvo {

// Where an operation's label goes: the memo (QIF "M", OFX MEMO) or the payee (QIF "P", OFX NAME).
enum class CommentField { notes, name };

// The decimal separator written: "." for point, "," for comma.
enum class DecimalSeparator { point, comma };

}  // namespace relvo
