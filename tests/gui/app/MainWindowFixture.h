#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gui/app/MainWindow.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

namespace relvo::test {

inline const QString kTsvFilter =
    QStringLiteral("Tous les fichiers bancaires (*.tsv *.csv)|*.tsv;*.csv|Tous les fichiers (*.*)|*.*");
inline const QString kOfxFilter =
    QStringLiteral("Tous les fichiers bancaires OFX (*.ofx)|*.ofx|Tous les fichiers (*.*)|*.*");
inline const QString kWrongTab = QStringLiteral("Vous n'êtes pas dans le bon onglet !");
inline const QString kNoSource = QStringLiteral("Pas de fichier à convertir car aucn fichier source n' a été ouvert !");
inline const QString kTooBig = QStringLiteral("Le fichier est trop gros pour être ouvert (maxi: 10 Mo)");
inline const QString kQuitQuestion = QStringLiteral("Voulez-vous quitter ce programme ?");

// A real main window on scripted services, with a temporary folder for the files it opens.
class MainWindowTest : public ::testing::Test {
protected:
    TempFolder folder;
    ScriptedServices services;
    MainWindow window{services, folder.path()};

    QString pathOf(const std::filesystem::path& path) const { return QString::fromStdString(path.string()); }

    // Opens the file on the tab through the Open command, answering its dialog; `refusal` is the
    // message the command is expected to show instead of opening it.
    void openOnTab(int tab, const std::filesystem::path& file, std::optional<ShownMessage> refusal = {});

    // Every state-holding control of a tab as "name=text" (views give their bytes), with whether it is
    // enabled and, for option buttons, selected: what "nothing changed" compares.
    std::vector<std::string> stateOfTab(int tab) const;
    std::vector<std::string> stateOfWindow() const;
};

// A TSV statement: a heading block then `operations` dated lines, newest first.
std::string tsvStatement(int operations);

}  // namespace relvo::test
