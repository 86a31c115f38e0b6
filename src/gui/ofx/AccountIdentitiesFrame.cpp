/*
 * Builds the grid of a statement's accounts and later reads back the RIBs typed into it. Row 0
 * holds the four headings over columns 1 to 4; each account then takes one line: its label in
 * column 0, its four boxes, and its source in column 5. The constructor decides, per account,
 * whether the boxes are editable and what they show, and keeps each row's file name, description,
 * boxes and any remembered RIB in rows_. typedIdentities walks rows_ in the same order, rebuilds a
 * BankIdentity from the boxes, and stops at the first one the check refuses.
 */
#include "gui/ofx/AccountIdentitiesFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "gui/common/QtText.h"
#include "gui/common/WidgetFactory.h"
#include "ofx/OfxConversionMessages.h"
#include "statement/BankIdentityLengths.h"

namespace relvo {
namespace {

// One RIB part: the stem of its boxes' objectNames, its heading, its maximum length and its
// tooltip.
struct PartBox {
    const char* name;
    const char* heading;
    int length;
    const char* toolTip;
};

// The parts in the preferences' order, with their boxes' limits and tooltips.
constexpr PartBox kParts[] = {
    {"TextBanque", "Banque", kBankCodeLength, "5 chiffres (11111)"},
    {"TextGuichet", "Guichet", kBranchCodeLength, "5 chiffres (11111)"},
    {"TextCompte", "N° de compte", kAccountNumberLength, "7 chiffres, 1 lettre, 3 chifrres (1234567A123)"},
    {"TextCle", "Clé", kRibKeyLength, "2 chiffres (11)"},
};

// Rows count from 0 but names from 1: row 0 of "TextBanque" gives "TextBanque1".
std::string numbered(const char* name, std::size_t row) { return name + std::to_string(row + 1); }

// Where the RIB shown comes from, or what the user has to do.
QString sourceText(const AccountIdentityChoice& account) {
    // The two named faults come first; any other fault asks for the RIB, and only a fault-free
    // account names its source.
    if (account.fault == IdentityFault::wrongCheck) return QStringLiteral("clé fausse dans le relevé : à donner");
    if (account.fault == IdentityFault::refusedGiven) return QStringLiteral("à corriger");
    if (account.fault != IdentityFault::none) return QStringLiteral("à donner");
    return QString::fromStdString(identitySourceText(account.source));
}

}  // namespace

AccountIdentitiesFrame::AccountIdentitiesFrame(const std::vector<AccountIdentityChoice>& accounts, std::string bankCode,
                                               QWidget* parent)
    : QGroupBox(QStringLiteral("Comptes du relevé"), parent), bankCode_(std::move(bankCode)) {
    setObjectName(QStringLiteral("FrameComptes"));
    const WidgetFactory make;
    auto* grid = new QGridLayout(this);
    for (int part = 0; part < 4; ++part) {
        QLabel* heading = make.label("", QString::fromUtf8(kParts[part].heading));
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, part + 1);
    }
    for (std::size_t index = 0; index < accounts.size(); ++index) {
        const AccountIdentityChoice& account = accounts[index];
        // The row starts with the file's name for the account, its description, no boxes yet and
        // no remembered RIB.
        Row row{account.writtenName(), accountDescription(account), {}, std::nullopt};
        const int line = static_cast<int>(index) + 1;
        // One record gives "1 opération", three give "3 opérations".
        const std::string count =
            std::to_string(account.recordCount) + (account.recordCount == 1 ? " opération" : " opérations");
        QLabel* name =
            make.label(numbered("LabelCompte", index).c_str(), QString::fromStdString(row.description + ", " + count));
        grid->addWidget(name, line, 0);
        // The file's and the preferences' RIB are shown only; a RIB given may be typed again.
        const bool typed = account.fault != IdentityFault::none || account.source == IdentitySource::given ||
                           account.source == IdentitySource::remembered;
        // Boxes are filled only for a fault-free account or one whose fault is refusedGiven or
        // sameAsOther; the others start empty.
        const bool shown = account.fault == IdentityFault::none || account.fault == IdentityFault::refusedGiven ||
                           account.fault == IdentityFault::sameAsOther;
        // Only a shown, editable, remembered RIB is kept, so typedIdentities can tell an unchanged
        // RIB from a corrected one.
        if (typed && account.source == IdentitySource::remembered && shown) row.remembered = account.identity;
        const std::string* parts[] = {&account.identity.bankCode, &account.identity.branchCode,
                                      &account.identity.accountNumber, &account.identity.ribKey};
        for (int part = 0; part < 4; ++part) {
            QLineEdit* box = make.pathBox(numbered(kParts[part].name, index).c_str(),
                                          QString::fromUtf8(kParts[part].heading) + QStringLiteral(" : ") +
                                              QString::fromStdString(row.description));
            box->setAlignment(Qt::AlignCenter);
            box->setMaxLength(kParts[part].length);
            box->setToolTip(QString::fromUtf8(kParts[part].toolTip));
            // As wide as the part's length plus three zeros: the 11-character account number gets
            // the width of 14 zeros.
            box->setFixedWidth(
                box->fontMetrics().horizontalAdvance(QString(kParts[part].length + 3, QLatin1Char('0'))));
            if (shown) box->setText(fromWindows1252(*parts[part]));
            box->setReadOnly(!typed);
            // The bank's only code is not the user's to choose.
            if (part == 0 && typed && !bankCode_.empty()) {
                box->setText(QString::fromStdString(bankCode_));
                box->setReadOnly(true);
            }
            row.boxes[part] = box;
            grid->addWidget(box, line, part + 1);
        }
        grid->addWidget(make.label(numbered("LabelSource", index).c_str(), sourceText(account)), line, 5);
        // An empty name marks a row typedIdentities skips.
        if (!typed) row.name.clear();  // nothing to hand back for it
        rows_.push_back(std::move(row));
    }
    // Column 0, the account labels, takes any extra width, leaving the boxes at their fixed
    // widths.
    grid->setColumnStretch(0, 1);
}

AccountIdentitiesFrame::Typed AccountIdentitiesFrame::typedIdentities(
    const std::function<void(const std::string& text, const std::string& title)>& refuse) {
    Typed typed;
    for (const Row& row : rows_) {
        // Read-only rows were cleared at construction and give nothing.
        if (row.name.empty()) continue;
        BankIdentity identity;
        std::string* parts[] = {&identity.bankCode, &identity.branchCode, &identity.accountNumber, &identity.ribKey};
        bool empty = true;
        for (int part = 0; part < 4; ++part) {
            const QLineEdit* box = row.boxes[part];
            // A character Windows-1252 lacks has no place in a RIB: the check below refuses it.
            *parts[part] = toWindows1252(box->text()).value_or("\x01");
            // Only an editable box with text makes the row count; a row holding just the locked
            // bank code stays empty and is skipped.
            if (!box->isReadOnly() && !box->text().isEmpty()) empty = false;
        }
        if (empty) continue;
        // The first refusal ends the walk: later rows are not checked, and refused tells the
        // caller to keep the dialog open.
        if (const auto refusal = checkGivenIdentity(identity, bankCode_)) {
            const BankIdentityCheckMessage message = givenIdentityMessage(*refusal, bankCode_);
            // The description's first seven characters, the length of "compte ", give way to
            // "Compte ", then the check's text follows on a new line.
            refuse("Compte " + row.description.substr(std::string("compte ").size()) + " :\r\n" + message.text,
                   message.title);
            // A field refusal focuses the box whose index is the field's enum value; any other
            // refusal focuses the key box, index 3.
            const int part =
                refusal->kind == GivenIdentityRefusal::Kind::field ? static_cast<int>(refusal->field.field) : 3;
            row.boxes[part]->setFocus();
            typed.refused = true;
            return typed;
        }
        // A remembered RIB left as it was stays remembered; changing one digit makes it given.
        const bool kept = row.remembered && *row.remembered == identity;
        typed.identities[row.name] = {identity, kept ? IdentitySource::remembered : IdentitySource::given};
    }
    return typed;
}

}  // namespace relvo
