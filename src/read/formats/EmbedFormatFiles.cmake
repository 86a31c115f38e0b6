# Writes OUTPUT, a C++ file that holds the text of each format file of FILES (a "|" list), in order,
# so that the program carries its built-in formats:   cmake -DOUTPUT=... -DFILES=... -P EmbedFormatFiles.cmake
set(entries "")
string(REPLACE "|" ";" FILES "${FILES}")
foreach(file IN LISTS FILES)
    file(READ ${file} text HEX)
    # Each byte as a hexadecimal escape: any text is kept as it is, whatever characters it holds.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" text "${text}")
    get_filename_component(name ${file} NAME)
    string(APPEND entries "    {\"${name}\", std::string_view(\"${text}\", sizeof(\"${text}\") - 1)},\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Generated from the format files by EmbedFormatFiles.cmake.
#include \"read/formats/BuiltinFormatTexts.h\"

namespace relvo {

std::span<const BuiltinFormatText> builtinFormatTexts() {
    static constexpr BuiltinFormatText kTexts[] = {
${entries}    };
    return kTexts;
}

}  // namespace relvo
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
