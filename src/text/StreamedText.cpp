#include "text/StreamedText.h"

#include <cerrno>

namespace relvo {

StreamedText::StreamedText(const ByteWriter* write, std::size_t pieceSize) : write_(write), pieceSize_(pieceSize) {
    // A piece and the part that completes it, so that the text is not moved as it grows.
    if (write_ != nullptr) text_.reserve(pieceSize_ + pieceSize_ / 4);
}

void StreamedText::handOn() {
    if (!failed_ && !(*write_)(text_)) {
        failed_ = true;
        failedWriteError_ = errno;
    }
    text_.clear();
}

bool StreamedText::finish() {
    if (write_ != nullptr) handOn();
    if (failed_) errno = failedWriteError_;
    return !failed_;
}

}  // namespace relvo
