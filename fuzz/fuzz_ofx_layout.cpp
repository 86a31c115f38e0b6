// The OFX display layout on any text and reference.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "ofx/OfxLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first half is the text, the whole input the reference, so both vary.
    const std::string_view text = bytes.substr(0, size / 2);
    const std::string laidOut = relvo::layoutOfxForDisplay(text, bytes);
    // The layout only adds line breaks: removing CR and LF from both gives the same characters.
    std::string strippedIn, strippedOut;
    for (const char c : text)
        if (c != '\r' && c != '\n') strippedIn.push_back(c);
    for (const char c : laidOut)
        if (c != '\r' && c != '\n') strippedOut.push_back(c);
    FUZZ_CHECK(strippedIn == strippedOut);
    FUZZ_CHECK(laidOut.size() >= text.size());
    return 0;
}
