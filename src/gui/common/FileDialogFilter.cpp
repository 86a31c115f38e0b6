/*
 * Parses a "description|patterns|..." filter into entries, each holding case-insensitive wildcard
 * expressions. A proxy model sits between Qt's file dialog and its file system model, so the
 * selected entry decides which files are listed and enabled. applyFileDialogFilter wires them up:
 * the dialog's type list shows the entries' texts, and its filterSelected signal sends the chosen
 * text to selectFilter, which re-runs the filtering. Folders are always kept so the user can still
 * move through them.
 */
#include "gui/common/FileDialogFilter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>

namespace relvo {

FileDialogFilter::FileDialogFilter(QString description, const QString& patterns) : text_(std::move(description)) {
    QStringList kept;
    // Empty parts from doubled or trailing ';' are skipped; "*.ofx; *.qif" gives the two patterns
    // "*.ofx" and "*.qif".
    for (const QString& part : patterns.split(QLatin1Char(';'))) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty()) continue;
        kept << pattern;
        if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) allFiles_ = true;
        if (pattern.compare(QLatin1String("*.exe"), Qt::CaseInsensitive) == 0) executables_ = true;
        patterns_.push_back(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive));
    }
    // Example: "Fichiers bancaires" with "*.qif" becomes "Fichiers bancaires (*.qif)"; a
    // description already ending with ")" is kept as it is.
    if (!text_.endsWith(QLatin1Char(')'))) text_ += QStringLiteral(" (%1)").arg(kept.join(QLatin1Char(' ')));
}

bool FileDialogFilter::lists(const QFileInfo& file) const {
    if (allFiles_) return true;
    if (executables_ && file.isFile() && file.isExecutable()) return true;
    const QString name = file.fileName();
    for (const QRegularExpression& pattern : patterns_) {
        if (pattern.match(name).hasMatch()) return true;
    }
    return false;
}

std::vector<FileDialogFilter> parseFileDialogFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    std::vector<FileDialogFilter> filters;
    // Parts go in pairs; "A|*.a|" splits into "A", "*.a" and "", and the lone last part is
    // dropped, so a trailing '|' adds nothing.
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        if (parts[index].isEmpty() && parts[index + 1].isEmpty()) continue;
        filters.emplace_back(parts[index], parts[index + 1]);
    }
    return filters;
}

FileDialogFilterModel::FileDialogFilterModel(std::vector<FileDialogFilter> filters, QObject* parent)
    : QSortFilterProxyModel(parent), filters_(std::move(filters)) {}

void FileDialogFilterModel::selectFilter(const QString& text) {
    selected_ = 0;
    // The loop does not stop early: when two entries share a text, the last one is selected; an
    // unknown text leaves the first.
    for (std::size_t index = 0; index < filters_.size(); ++index) {
        if (filters_[index].text() == text) selected_ = index;
    }
    invalidateFilter();
}

bool FileDialogFilterModel::listed(const QModelIndex& sourceIndex) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // With a source model that is not a file system model, or with no entries, every row is shown.
    if (!files || filters_.empty()) return true;
    const QFileInfo file = files->fileInfo(sourceIndex);
    return file.isDir() || filters_[selected_].lists(file);
}

bool FileDialogFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    return listed(sourceModel()->index(sourceRow, 0, sourceParent));
}

Qt::ItemFlags FileDialogFilterModel::flags(const QModelIndex& index) const {
    // The file system model greys what its own name filters miss; these filters decide instead.
    Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    if (index.isValid() && listed(mapToSource(index))) flags |= Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return flags;
}

void applyFileDialogFilter(QFileDialog& dialog, const QString& filter) {
    std::vector<FileDialogFilter> filters = parseFileDialogFilters(filter);
    QStringList texts;
    for (const FileDialogFilter& entry : filters) texts << entry.text();

    // The desktop's dialog would match "*.*" against names holding a dot, and cannot take a model.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(texts);
    auto* model = new FileDialogFilterModel(std::move(filters), &dialog);
    dialog.setProxyModel(model);
    // Qt's name filters, read from the descriptions' brackets, would hide files; they only grey
    // them now, and the model above lists what the selected filter lists.
    if (auto* files = qobject_cast<QFileSystemModel*>(model->sourceModel())) files->setNameFilterDisables(true);
    QObject::connect(&dialog, &QFileDialog::filterSelected, model, &FileDialogFilterModel::selectFilter);
    if (!texts.isEmpty()) {
        // The model is set directly as well, so what it lists matches the entry the dialog shows
        // from the start.
        dialog.selectNameFilter(texts.first());
        model->selectFilter(texts.first());
    }
}

}  // namespace relvo
