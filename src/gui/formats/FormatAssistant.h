#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "read/guess/LayoutGuess.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace relvo {

class Services;

// A layout described in the assistant, and the name the user gave it.
struct DescribedFormat {
    GuessedLayout layout;
    QString name;
};

// The assistant that describes the layout of a statement file (objectName "AssistantFormat"): the
// file's first rows in a table, above it the separator, the header line and the encoding the file
// was read in; over each column the role it gives; the date shape and the decimal mark; below, the
// operations as they will be converted, the rows that do not read marked with their reason; a name.
// It starts from the guess. "Enregistrer" keeps the description once the layout can be read and
// has a name; "Annuler" and the close box leave without one.
class FormatAssistant : public QDialog {
    Q_OBJECT
public:
    // `text` is the file's text in Windows-1252, `encodingName` how the file was written.
    FormatAssistant(Services& services, std::string text, const QString& encodingName, QWidget* parent = nullptr);

    // The layout as the controls describe it now.
    const GuessedLayout& layout() const { return layout_; }
    // What "Enregistrer" kept, once the assistant closed; nothing after Annuler.
    const std::optional<DescribedFormat>& described() const { return described_; }

private:
    void buildControls();
    void layOutControls();
    // The separator or the header line changed: the columns and their roles are guessed again.
    void guessAgain();
    // The roles, date shape or decimal mark changed: the layout takes them.
    void takeChoices();
    void showColumns();
    void showPreview();
    void save();

    Services& services_;
    std::string text_;
    GuessedLayout layout_;
    std::optional<DescribedFormat> described_;
    bool showing_ = false;  // the controls are being filled, not changed by the user

    QComboBox* separatorBox_ = nullptr;
    QComboBox* headerLineBox_ = nullptr;  // the header's file line, 1 to 40
    QLabel* encodingLabel_ = nullptr;
    QTableWidget* columnsTable_ = nullptr;
    std::vector<QComboBox*> roleBoxes_;
    QComboBox* dateFormBox_ = nullptr;
    QComboBox* decimalMarkBox_ = nullptr;
    QLabel* guessLabel_ = nullptr;
    QTableWidget* previewTable_ = nullptr;
    QLabel* previewLabel_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace relvo
