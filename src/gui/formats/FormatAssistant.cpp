/*
 * A dialog for describing a delimited statement file's format. It shows the first rows under a
 * role choice for each column, and previews the operations read through the format file it would
 * save. The constructor guesses layout_ from the text; showColumns then fills every control from
 * layout_ and showPreview reads the text with it. Changing the separator or header line guesses
 * again (guessAgain), while changing a role, the date form or the decimal mark edits layout_
 * (takeChoices) and refreshes only the preview. The showing_ flag mutes these handlers while
 * showColumns sets the boxes itself. save needs every role and a name before it stores described_
 * and accepts.
 */
#include "gui/formats/FormatAssistant.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/common/QtText.h"
#include "gui/common/Services.h"
#include "gui/common/WidgetFactory.h"
#include "gui/common/WindowPlacement.h"
#include "read/delimited/ColumnReader.h"
#include "read/delimited/DelimitedRecords.h"
#include "read/formats/FormatFile.h"
#include "read/guess/ColumnRoles.h"
#include "read/guess/GuessFormatFile.h"
#include "statement/SkippedLinesText.h"

namespace relvo {
namespace {

// Used both as the window title and as the title of the dialog's warnings.
const QString kTitle = QStringLiteral("Description du format");

// The file rows shown under the header, and the operations and left-out lines the preview lists.
constexpr std::size_t kRowsShown = 15;
// This limit applies to operations and to left-out lines separately, so the preview can list up to
// 120 rows.
constexpr std::size_t kPreviewLines = 60;
// The start of the text the table of rows is cut from.
constexpr std::size_t kTextShown = 64 * 1024;

struct SeparatorChoice {
    char separator;
    const char* caption;
};
// The item order of separatorBox_ follows this array, so a box index maps straight to a separator
// character.
constexpr SeparatorChoice kSeparators[] = {
    {';', "Point-virgule ( ; )"}, {',', "Virgule ( , )"}, {'\t', "Tabulation"}, {'|', "Barre ( | )"}};

struct DateFormChoice {
    DateForm form;
    const char* caption;
};
// Likewise, each index of dateFormBox_ maps to the DateForm at that position here.
constexpr DateFormChoice kDateForms[] = {
    {DateForm::dayMonthYear, "JJ/MM/AAAA"},
    {DateForm::dayMonthShortYear, "JJ/MM/AA"},
    {DateForm::dayMonthAnyYear, "JJ/MM/AAAA ou JJ/MM/AA"},
    {DateForm::yearMonthDay, "AAAA-MM-JJ"},
    {DateForm::dayMonthYearDashes, "JJ-MM-AAAA"},
    {DateForm::dayFirstOrIsoDate, "JJ/MM/AAAA ou AAAA-MM-JJ"},
};

// A table that scrolls, asking for little height of its own: the window gives it the room it has, and
// a small screen still fits the window whole.
class ScrollingTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // Only the height hint is lowered; with the minimum height of 60, each table can shrink to fit
    // a small screen.
    QSize sizeHint() const override { return {QTableWidget::sizeHint().width(), 120}; }
};

QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // No ItemIsEditable flag: cells can be selected and copied but not changed.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

// The text is moved into text_ and kept for every later guess, table and preview.
FormatAssistant::FormatAssistant(Services& services, std::string text, const QString& encodingName, QWidget* parent)
    : QDialog(parent), services_(services), text_(std::move(text)) {
    setObjectName(QStringLiteral("AssistantFormat"));
    setWindowTitle(kTitle);
    // Flags set explicitly so the dialog also gets a maximize button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    // Controls must exist before the layout places them and before their texts are set below.
    buildControls();
    layOutControls();
    encodingLabel_->setText(QStringLiteral("Codage du fichier : ") + encodingName);

    const LayoutGuess guess = guessLayout(text_);
    // When the guess is refused, its partial layout is shown, so the user can complete the roles
    // by hand.
    layout_ = guess.layout ? *guess.layout : guess.partial;
    if (layout_.columns.empty()) layout_.headerLine = 1;
    guessLabel_->setText(guess.refusal.empty()
                             ? QStringLiteral("Colonnes devinées d'après le fichier : vérifiez le rôle de chacune.")
                             : QStringLiteral("La lecture devinée s'est arrêtée : ") + fromUtf8Text(guess.refusal) +
                                   QStringLiteral(". Choisissez le rôle des colonnes."));
    // Run before the connections below, so setting the boxes here calls no handler.
    showColumns();
    showPreview();

    // Separator and header line change the columns themselves, so they lead to a new guess. Date
    // form, decimal mark and roles only change how the same columns are read.
    connect(separatorBox_, &QComboBox::currentIndexChanged, this, &FormatAssistant::guessAgain);
    connect(headerLineBox_, &QComboBox::currentIndexChanged, this, &FormatAssistant::guessAgain);
    connect(dateFormBox_, &QComboBox::currentIndexChanged, this, &FormatAssistant::takeChoices);
    connect(decimalMarkBox_, &QComboBox::currentIndexChanged, this, &FormatAssistant::takeChoices);
    connect(saveButton_, &QPushButton::clicked, this, &FormatAssistant::save);
    connect(cancelButton_, &QPushButton::clicked, this, &FormatAssistant::reject);
    // 900 by 560 where the screen has room; placeOnScreen shrinks it otherwise, but never below
    // what the layout needs.
    placeOnScreen(*this, QSize(900, 560));
}

void FormatAssistant::buildControls() {
    separatorBox_ = new QComboBox;
    separatorBox_->setObjectName(QStringLiteral("Separateur"));
    for (const SeparatorChoice& choice : kSeparators) separatorBox_->addItem(QString::fromUtf8(choice.caption));
    headerLineBox_ = new QComboBox;
    headerLineBox_->setObjectName(QStringLiteral("LigneEntete"));
    for (int line = 1; line <= 40; ++line) headerLineBox_->addItem(QString::number(line));
    encodingLabel_ = new QLabel;
    encodingLabel_->setObjectName(QStringLiteral("Codage"));

    columnsTable_ = new ScrollingTable;
    columnsTable_->setObjectName(QStringLiteral("Colonnes"));
    columnsTable_->setAccessibleName(QStringLiteral("Premières lignes du fichier et rôle de chaque colonne"));
    columnsTable_->verticalHeader()->setVisible(false);
    columnsTable_->setMinimumHeight(60);  // it scrolls: a small screen keeps room for the preview

    dateFormBox_ = new QComboBox;
    dateFormBox_->setObjectName(QStringLiteral("FormeDate"));
    for (const DateFormChoice& choice : kDateForms) dateFormBox_->addItem(QString::fromUtf8(choice.caption));
    decimalMarkBox_ = new QComboBox;
    decimalMarkBox_->setObjectName(QStringLiteral("SeparateurDecimal"));
    decimalMarkBox_->addItems({QStringLiteral("Virgule (1234,56)"), QStringLiteral("Point (1234.56)")});

    guessLabel_ = new QLabel;
    guessLabel_->setObjectName(QStringLiteral("Devine"));
    guessLabel_->setWordWrap(true);
    previewLabel_ = new QLabel;
    previewLabel_->setObjectName(QStringLiteral("Bilan"));
    previewLabel_->setWordWrap(true);
    // Four columns, in the same order as the texts each PreviewLine gives in showPreview.
    previewTable_ = new ScrollingTable(0, 4);
    previewTable_->setObjectName(QStringLiteral("Apercu"));
    previewTable_->setAccessibleName(QStringLiteral("Opérations telles qu'elles seront converties"));
    previewTable_->setHorizontalHeaderLabels(
        {QStringLiteral("Ligne"), QStringLiteral("Date"), QStringLiteral("Montant"), QStringLiteral("Libellé")});
    previewTable_->verticalHeader()->setVisible(false);
    previewTable_->horizontalHeader()->setStretchLastSection(true);
    previewTable_->setMinimumHeight(60);

    nameBox_ = new QLineEdit;
    nameBox_->setObjectName(QStringLiteral("NomFormat"));
    nameBox_->setPlaceholderText(QStringLiteral("par exemple : Ma banque (2026)"));
    // The program's buttons, readable on a light theme and a dark one alike.
    const WidgetFactory make;
    saveButton_ = make.button("Enregistrer", QStringLiteral("&Enregistrer"));
    // Default button, so Enter in the name box saves.
    saveButton_->setDefault(true);
    cancelButton_ = make.button("Annuler", QStringLiteral("Annuler"));
}

void FormatAssistant::layOutControls() {
    // One row of choices over the file, the rest to the two tables: it fits a small screen at 150 %.
    auto* choices = new QHBoxLayout;
    const auto addChoice = [choices](const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption);
        // The buddy makes the label's mnemonic, such as Alt+S, focus the box beside it.
        label->setBuddy(box);
        choices->addWidget(label);
        choices->addWidget(box);
        choices->addSpacing(10);
    };
    addChoice(QStringLiteral("&Séparateur :"), separatorBox_);
    addChoice(QStringLiteral("&Ligne d'en-tête :"), headerLineBox_);
    addChoice(QStringLiteral("&Dates :"), dateFormBox_);
    addChoice(QStringLiteral("&Montants :"), decimalMarkBox_);
    choices->addStretch(1);

    auto* name = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("&Nom du format :"));
    nameLabel->setBuddy(nameBox_);
    name->addWidget(nameLabel);
    name->addWidget(nameBox_, 1);
    name->addSpacing(12);
    name->addWidget(saveButton_);
    name->addWidget(cancelButton_);

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(choices);
    whole->addWidget(encodingLabel_);
    whole->addWidget(guessLabel_);
    // Both tables get stretch factor 1, so they share any spare height equally.
    whole->addWidget(columnsTable_, 1);
    whole->addWidget(previewLabel_);
    whole->addWidget(previewTable_, 1);
    whole->addLayout(name);
}

void FormatAssistant::guessAgain() {
    // Set while showColumns moves the boxes itself; a new guess then would replace the layout
    // being shown.
    if (showing_) return;
    // max(0, …) turns an empty box's index of -1 into the first separator.
    const char separator = kSeparators[std::max(0, separatorBox_->currentIndex())].separator;
    const int headerLine = headerLineBox_->currentIndex() + 1;
    const LayoutGuess guess = guessLayoutUnder(text_, separator, headerLine);
    layout_ = guess.layout ? *guess.layout : guess.partial;
    // The user's separator and header line are kept even when the guess returned others.
    layout_.separator = separator;
    layout_.headerLine = headerLine;
    guessLabel_->setText(guess.refusal.empty()
                             ? QStringLiteral("Colonnes devinées sous cette ligne d'en-tête.")
                             : QStringLiteral("Sous cette ligne d'en-tête, ") + fromUtf8Text(guess.refusal) +
                                   QStringLiteral(". Choisissez le rôle des colonnes."));
    showColumns();
    showPreview();
}

void FormatAssistant::takeChoices() {
    if (showing_) return;
    std::vector<ColumnRole> roles;
    // roleBoxes_ holds one box per column, in column order, each with its role stored as item
    // data.
    for (QComboBox* box : roleBoxes_) roles.push_back(static_cast<ColumnRole>(box->currentData().toInt()));
    assignRoles(layout_, roles);
    layout_.dateForm = kDateForms[std::max(0, dateFormBox_->currentIndex())].form;
    // Index 1 is the point; anything else, including -1, gives the comma.
    layout_.decimalMark = decimalMarkBox_->currentIndex() == 1 ? '.' : ',';
    showPreview();
}

void FormatAssistant::showColumns() {
    showing_ = true;
    const auto separator =
        std::find_if(std::begin(kSeparators), std::end(kSeparators),
                     [this](const SeparatorChoice& choice) { return choice.separator == layout_.separator; });
    // A separator missing from kSeparators shows as the first item, while layout_ keeps its own
    // separator.
    separatorBox_->setCurrentIndex(
        separator == std::end(kSeparators) ? 0 : static_cast<int>(separator - std::begin(kSeparators)));
    headerLineBox_->setCurrentIndex(std::clamp(layout_.headerLine, 1, 40) - 1);
    const auto form = std::find_if(std::begin(kDateForms), std::end(kDateForms),
                                   [this](const DateFormChoice& choice) { return choice.form == layout_.dateForm; });
    dateFormBox_->setCurrentIndex(form == std::end(kDateForms) ? 0 : static_cast<int>(form - std::begin(kDateForms)));
    decimalMarkBox_->setCurrentIndex(layout_.decimalMark == '.' ? 1 : 0);

    // Over each column, its role; under it, the file's rows after the header.
    const std::vector<DelimitedRecord> records =
        splitRecords(std::string_view(text_).substr(0, std::min(text_.size(), kTextShown)), layout_.separator);
    // Rows are taken only from the first kTextShown bytes. The pointers point into `records`,
    // which lives until the end of this function.
    std::vector<const DelimitedRecord*> rows;
    for (const DelimitedRecord& record : records) {
        // Only non-blank lines after the header, and at most kRowsShown of them.
        if (record.lineNumber > layout_.headerLine && !record.isBlank() && rows.size() < kRowsShown) {
            rows.push_back(&record);
        }
    }
    const int columnCount = static_cast<int>(layout_.columns.size());
    columnsTable_->clear();
    columnsTable_->setColumnCount(columnCount);
    // Row 0 holds the role boxes, and file rows start at row 1.
    columnsTable_->setRowCount(1 + static_cast<int>(rows.size()));
    QStringList titles;
    for (const std::string& title : layout_.titles) titles.append(fromWindows1252(title));
    columnsTable_->setHorizontalHeaderLabels(titles);
    roleBoxes_.clear();
    const std::vector<ColumnRole> roles = columnRoles(layout_);
    for (int column = 0; column < columnCount; ++column) {
        auto* box = new QComboBox;
        box->setObjectName(QStringLiteral("Role%1").arg(column + 1));
        box->setAccessibleName(QStringLiteral("Rôle de la colonne ") + titles.value(column));
        std::vector<ColumnRole> choices = choosableRoles();
        // The status role is offered only on a column already read as status; the roles from
        // choosableRoles are offered on every column.
        if (roles[static_cast<std::size_t>(column)] == ColumnRole::status)
            choices.insert(choices.begin(), ColumnRole::status);
        for (const ColumnRole role : choices) box->addItem(fromUtf8Text(roleName(role)), static_cast<int>(role));
        // The box is filled and set before it is connected, so this setup never calls takeChoices.
        box->setCurrentIndex(box->findData(static_cast<int>(roles[static_cast<std::size_t>(column)])));
        connect(box, &QComboBox::currentIndexChanged, this, &FormatAssistant::takeChoices);
        columnsTable_->setCellWidget(0, column, box);
        roleBoxes_.push_back(box);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            columnsTable_->setItem(
                static_cast<int>(row) + 1, column,
                cell(fromWindows1252(std::string(rows[row]->field(static_cast<std::size_t>(column))))));
        }
    }
    columnsTable_->resizeColumnsToContents();
    showing_ = false;
}

void FormatAssistant::showPreview() {
    // Read through the format file the assistant saves: the preview is what the saved format reads.
    std::string missing = missingRole(layout_);
    // The missing-role message takes precedence; a read error of the format file is shown only
    // when no role is missing, and then only its first error.
    const FormatFileReading format = readFormatFile(guessedFormatFile(layout_, "aperçu"), "aperçu");
    if (missing.empty() && !format.format && !format.errors.empty()) missing = format.errors.front().message();
    // Without a format the statement is empty, so the counts show zero.
    const Statement statement = format.format ? readLayout(format.format->layout, text_) : Statement();
    previewLabel_->setText(missing.empty()
                               ? QStringLiteral("Aperçu : %1 opération(s) lue(s), %2 ligne(s) laissée(s) de côté.")
                                     .arg(statement.operations.size())
                                     .arg(statement.skippedLines.size())
                               : QStringLiteral("Aperçu : ") + fromUtf8Text(missing));
    // The operations and the lines left out, in file order.
    struct PreviewLine {
        int lineNumber;
        QString date, amount, label;
        // Left-out lines are the ones drawn in italics below.
        bool skipped;
    };
    std::vector<PreviewLine> lines;
    for (const Operation& operation : statement.operations) {
        // At most kPreviewLines operations.
        if (lines.size() >= kPreviewLines) break;
        lines.push_back({operation.lineNumber, QString::fromStdString(dayMonthYear(operation.date)),
                         QString::fromStdString(formatTwoDecimals(operation.amount)), fromWindows1252(operation.label),
                         false});
    }
    std::size_t skippedShown = 0;
    for (const SkippedLine& skipped : statement.skippedLines) {
        // The counter is raised before the comparison, so the 61st left-out line stops the loop.
        if (++skippedShown > kPreviewLines) break;
        lines.push_back({skipped.lineNumber, QStringLiteral("—"), QStringLiteral("—"),
                         QStringLiteral("non lue : ") + fromUtf8Text(skippedLineReason(skipped)), true});
    }
    // Stable sort, so an operation and a left-out line with the same line number keep the
    // operation first.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const PreviewLine& a, const PreviewLine& b) { return a.lineNumber < b.lineNumber; });
    previewTable_->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        const PreviewLine& line = lines[static_cast<std::size_t>(row)];
        // Same order as the table's headers: line, date, amount, label.
        const QString texts[] = {QString::number(line.lineNumber), line.date, line.amount, line.label};
        for (int column = 0; column < 4; ++column) {
            QTableWidgetItem* item = cell(texts[column]);
            if (line.skipped) {
                QFont font = item->font();
                font.setItalic(true);
                item->setFont(font);
            }
            previewTable_->setItem(row, column, item);
        }
    }
    previewTable_->resizeColumnsToContents();
}

void FormatAssistant::save() {
    // The roles are checked before the name, so a name is never asked for a format that cannot be
    // saved.
    if (const std::string missing = missingRole(layout_); !missing.empty()) {
        services_.showMessage(this, fromUtf8Text(missing), kTitle, MessageIcon::warning);
        return;
    }
    // Trimmed, so a name of spaces alone counts as empty.
    const QString name = nameBox_->text().trimmed();
    if (name.isEmpty()) {
        services_.showMessage(this, QStringLiteral("Donnez un nom à ce format, celui que Relvo affichera."), kTitle,
                              MessageIcon::warning);
        nameBox_->setFocus();
        return;
    }
    // described_ holds the result for the caller once accept has closed the dialog with the
    // Accepted code.
    described_ = DescribedFormat{layout_, name};
    accept();
}

}  // namespace relvo
