#pragma once

#include <QGroupBox>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ofx/AccountIdentities.h"

class QLabel;
class QLineEdit;

namespace relvo {

// The frame "Comptes du relevé" (objectName "FrameComptes") of the OFX dialog, for a file that names
// its accounts: one row per account with records, its name in the file and its operation count,
// the four parts of the RIB it will be written with and where they come from. The RIB the file or
// the preferences give is shown only; the others are typed, once, in the boxes of their row (the
// bank code fixed when the file's bank has only one). Row `n` holds "LabelCompte<n>", "TextBanque<n>",
// "TextGuichet<n>", "TextCompte<n>", "TextCle<n>" and "LabelSource<n>", from 1.
class AccountIdentitiesFrame : public QGroupBox {
    Q_OBJECT
public:
    AccountIdentitiesFrame(const std::vector<AccountIdentityChoice>& accounts, std::string bankCode,
                           QWidget* parent = nullptr);

    // The RIBs typed or kept in the rows the user fills, by the account as the file writes it;
    // or, after saying why over `messageParent` (the preferences' checks, the bank's code, the key),
    // nothing, the box at fault focused. A row left empty gives nothing: the conversion names it.
    struct Typed {
        GivenIdentities identities;
        bool refused = false;
    };
    Typed typedIdentities(const std::function<void(const std::string& text, const std::string& title)>& refuse);

private:
    struct Row {
        std::string name;  // as the file writes it
        std::string description;
        QLineEdit* boxes[4] = {};
        std::optional<BankIdentity> remembered;  // a RIB kept for it, which the user may correct
    };
    std::vector<Row> rows_;
    std::string bankCode_;
};

}  // namespace relvo
