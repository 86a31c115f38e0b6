// The configuration reader on any bytes: what it reads is written back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "settings/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const relvo::Settings settings = relvo::parseSettings(bytes);
    const std::string written = relvo::settingsFileText(settings);
    FUZZ_CHECK(written.ends_with("# NE DETRUISEZ PAS CE FICHIER #\r\n"));
    FUZZ_CHECK(relvo::parseSettings(written) == settings);
    return 0;
}
