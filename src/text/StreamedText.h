#pragma once

#include <cstddef>
#include <string>

#include "text/ByteProducer.h"

namespace relvo {

// A text handed on as it is made: appended to as a string, it gives what it holds to its writer
// once that is a piece's worth and starts again empty, so that a long text is never held whole.
// Without a writer it keeps the whole text.
class StreamedText {
public:
    // Small enough for the allocator to take the room from memory already in use (the source's,
    // freed) rather than from pages new to the process, each of which costs a page fault.
    static constexpr std::size_t kPieceSize = 1 << 15;

    explicit StreamedText(const ByteWriter* write = nullptr, std::size_t pieceSize = kPieceSize);

    std::string& text() { return text_; }
    // Between two parts of the text (two records): hands the text on when it has grown to a piece.
    void endPart() {
        if (write_ != nullptr && text_.size() >= pieceSize_) handOn();
    }
    // Hands on what remains; false when a write failed, after which nothing more was written, with
    // errno as that write left it (the text made after it may have changed it).
    bool finish();

private:
    void handOn();

    const ByteWriter* write_;
    std::size_t pieceSize_;
    std::string text_;
    bool failed_ = false;
    int failedWriteError_ = 0;
};

}  // namespace relvo
