#pragma once

#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QString>
#include <vector>

class QFileDialog;
class QFileInfo;

namespace relvo {

// One entry of a file dialog's list of types: the text the user sees and the files it lists.
// On Linux "*.*" lists every file (not only names holding a dot), and the entry for "*.exe"
// also lists the files the user may execute, where programs have no extension.
class FileDialogFilter {
public:
    FileDialogFilter(QString description, const QString& patterns);

    const QString& text() const { return text_; }
    bool lists(const QFileInfo& file) const;

private:
    QString text_;
    std::vector<QRegularExpression> patterns_;
    bool allFiles_ = false;
    bool executables_ = false;
};

// The entries of a filter of alternating descriptions and patterns separated by "|", the patterns
// of one entry separated by ";"; a trailing "|" adds nothing. A description is shown as written,
// followed by its patterns in brackets when it does not already end with a bracket.
std::vector<FileDialogFilter> parseFileDialogFilters(const QString& filter);

// Lists a folder's entries through the selected filter: folders always, files when the filter
// lists them. It sits between a file dialog and its file system model.
class FileDialogFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    FileDialogFilterModel(std::vector<FileDialogFilter> filters, QObject* parent = nullptr);

    // Lists the files of the filter shown with this text (the first filter for an unknown text).
    void selectFilter(const QString& text);
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool listed(const QModelIndex& sourceIndex) const;

    std::vector<FileDialogFilter> filters_;
    std::size_t selected_ = 0;
};

// Prepares Qt's own (not the desktop's) file dialog to list files through the filter: its list of
// types shows the descriptions, the first one selected.
void applyFileDialogFilter(QFileDialog& dialog, const QString& filter);

}  // namespace relvo
