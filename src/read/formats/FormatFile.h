#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "read/delimited/ColumnLayout.h"

namespace relvo {

// A bank's layout read from a format file, with the texts its views point into: it neither moves
// nor copies, so that the views stay good.
class FormatFileLayout {
public:
    FormatFileLayout() = default;
    FormatFileLayout(const FormatFileLayout&) = delete;
    FormatFileLayout& operator=(const FormatFileLayout&) = delete;

    // A text kept as long as the layout, for the layout to view.
    std::string_view keep(std::string text) { return texts_.emplace_back(std::move(text)); }

    ColumnLayout layout;
    std::vector<LabelRule> labelRules;  // what layout.labelRules views

private:
    std::deque<std::string> texts_;  // a deque: keeping one more moves none of the others
};

// Why a format file cannot be read: its file, the line and the key at fault, and what is wrong, in French.
struct FormatFileError {
    std::string file;
    int line = 0;
    std::string key;
    std::string reason;

    // "banque.toml, ligne 4, clé « roles.montant » : clé inconnue"
    std::string message() const;
};

struct FormatFileReading {
    std::unique_ptr<FormatFileLayout> format;  // none when there are errors
    std::vector<FormatFileError> errors;
};

// The name a format file gives the date form ("dd/mm/yyyy").
std::string_view dateShapeName(DateForm form);

// The layout a format file describes (TOML, UTF-8), or every fault found in it: an unknown key, a
// key of the wrong type, a bad value, a missing role. `file` names the file in the errors.
FormatFileReading readFormatFile(std::string_view text, std::string_view file);

}  // namespace relvo
