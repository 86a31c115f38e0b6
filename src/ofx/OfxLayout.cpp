#include "ofx/OfxLayout.h"

#include <algorithm>
#include <functional>

namespace relvo {

namespace {

// The tags the layout breaks the text before, with what ends up in front of each. The layout is
// defined as seven replacements in a row: (1) CR LF after each marker, (2) CR LF before <STMTTRN>,
// (3) two CR LF before </BANKTRANLIST>, (4) every LF made CR LF, (5) two CR LF before
// <BANKTRANLIST>, (6) two before <BANKACCTFROM>, (7) one before <BANKMSGSRSV1>. Step 4 also turns
// the LFs that steps 1 to 3 put in, so their CR LF come out as CR CR LF.
struct TagBreak {
    std::string_view tag;
    std::string_view before;
};
constexpr TagBreak kTagBreaks[] = {
    {"<STMTTRN>", "\r\r\n"},        {"</BANKTRANLIST>", "\r\r\n\r\r\n"}, {"<BANKTRANLIST>", "\r\n\r\n"},
    {"<BANKACCTFROM>", "\r\n\r\n"}, {"<BANKMSGSRSV1>", "\r\n"},
};
constexpr std::string_view kAfterMarker = "\r\r\n";  // step 1's CR LF, turned by step 4

// The tag of kTagBreaks that starts at `position` (a "<"), if any.
const TagBreak* tagBreakAt(std::string_view text, std::size_t position) {
    for (const TagBreak& tagBreak : kTagBreaks) {
        if (text.substr(position).starts_with(tagBreak.tag)) return &tagBreak;
    }
    return nullptr;
}

// Finds the marker's occurrences from left to right without overlap, as a replacement does.
// Boyer-Moore-Horspool, because a marker that starts with "<" would stop a plain search at
// every tag of the text.
class MarkerEnds {
public:
    MarkerEnds(std::string_view text, std::string_view marker)
        : text_(text), marker_(marker), searcher_(marker.begin(), marker.end()) {
        find(0);
    }
    // Where the current occurrence ends; npos once there is none left.
    std::size_t next() const { return next_; }
    void advance() { find(next_); }

private:
    void find(std::size_t from) {
        if (marker_.empty()) {
            next_ = std::string_view::npos;
            return;
        }
        const auto found = searcher_(text_.begin() + static_cast<std::ptrdiff_t>(from), text_.end()).first;
        next_ = found == text_.end() ? std::string_view::npos
                                     : static_cast<std::size_t>(found - text_.begin()) + marker_.size();
    }

    std::string_view text_;
    std::string_view marker_;
    std::boyer_moore_horspool_searcher<std::string_view::const_iterator> searcher_;
    std::size_t next_ = std::string_view::npos;
};

}  // namespace

std::string layoutOfxForDisplay(std::string_view text, std::string_view referenceText) {
    constexpr std::size_t kMarkerStart = 523;  // the 524th character
    constexpr std::size_t kMarkerLength = 15;
    constexpr auto npos = std::string_view::npos;
    // The bank's <FI> element, which files once lacked, does not move the marker off the end date.
    std::size_t markerStart = kMarkerStart;
    const std::size_t bank = referenceText.find("<FI>");
    const std::size_t bankEnd = referenceText.find("</FI>", bank == npos ? 0 : bank);
    if (bank < markerStart && bankEnd != npos) markerStart += bankEnd + std::string_view("</FI>").size() - bank;
    const std::string_view marker =
        referenceText.size() > markerStart ? referenceText.substr(markerStart, kMarkerLength) : std::string_view{};

    // One pass doing the seven steps at once. Every step only inserts line breaks, and a tag holds
    // no CR, LF or inner "<", so the breaks of one step never make a tag for a later one; they
    // can only split one: a tag with a marker ending inside it is no longer found by steps 2 to 7.
    // Where a marker ends just before a tag, step 1's break comes first.
    std::string laidOut;
    laidOut.reserve(text.size() + text.size() / 8 + 64);
    MarkerEnds markerEnds(text, marker);
    std::size_t nextTag = text.find('<');
    std::size_t nextLineFeed = text.find('\n');
    std::size_t copied = 0;  // text before this position is already in laidOut
    // Copies the text up to `position`, then the break to insert there.
    const auto insertAt = [&](std::size_t position, std::string_view lineBreak) {
        laidOut.append(text.substr(copied, position - copied));
        laidOut.append(lineBreak);
        copied = position;
    };
    while (true) {
        const std::size_t stop = std::min({markerEnds.next(), nextTag, nextLineFeed});
        if (stop == npos) break;
        if (stop == markerEnds.next()) {
            insertAt(stop, kAfterMarker);
            markerEnds.advance();
        } else if (stop == nextLineFeed) {
            insertAt(stop, "\r\n");
            copied = stop + 1;  // the LF is replaced, not kept
            nextLineFeed = text.find('\n', stop + 1);
        } else {
            if (const TagBreak* tagBreak = tagBreakAt(text, stop)) {
                if (markerEnds.next() >= stop + tagBreak->tag.size()) insertAt(stop, tagBreak->before);
            }
            nextTag = text.find('<', stop + 1);
        }
    }
    laidOut.append(text.substr(copied));
    return laidOut;
}

int countOfxTransactions(std::string_view text) {
    constexpr std::string_view kTransaction = "<STMTTRN>";
    int count = 0;
    for (std::size_t found = text.find(kTransaction); found != std::string_view::npos;
         found = text.find(kTransaction, found + kTransaction.size())) {
        ++count;
    }
    return count;
}

}  // namespace relvo
