#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/app/MainWindow.h"
#include "gui/common/StatementView.h"
#include "support/Controls.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

namespace relvo::test {

// What could be seen when a prompt came: the dialog, the result view, the destination file and
// the configuration file.
struct PromptMoment {
    QString prompt;
    bool convertShown = false;
    bool resultShown = false;
    bool destinationWritten = false;
    bool configurationFileExists = false;

    bool operator==(const PromptMoment&) const = default;
};

inline std::ostream& operator<<(std::ostream& stream, const PromptMoment& moment) {
    return stream << "{" << moment.prompt.toStdString() << ", convert shown " << moment.convertShown
                  << ", result shown " << moment.resultShown << ", destination written " << moment.destinationWritten
                  << ", configuration file exists " << moment.configurationFileExists << "}";
}

// The scripted services, noting the moment of each message and program start.
class MomentServices : public ScriptedServices {
public:
    std::function<PromptMoment(const QString&)> observe;
    std::vector<PromptMoment> moments;

    void showMessage(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override {
        if (observe) moments.push_back(observe(text));
        ScriptedServices::showMessage(parent, text, title, icon);
    }
    ProgramStart startProgram(const QString& path) override {
        if (observe) moments.push_back(observe(QStringLiteral("start ") + path));
        return ScriptedServices::startProgram(path);
    }
};

// A real main window over a program folder of the test's own, holding a TSV statement on tab 0
// as the Open command leaves it; every prompt is scripted.
class QifWindowTest : public ::testing::Test {
protected:
    QifWindowTest() {
        services_.observe = [this](const QString& prompt) {
            const auto* convert = window_.findChild<QDialog*>(QStringLiteral("Convert"));
            return PromptMoment{prompt, convert != nullptr && convert->isVisible(),
                                !viewNamed(window_, "Text1")->isEmptyStatement(),
                                std::filesystem::exists(destination()), std::filesystem::exists(configFile())};
        };
    }

    std::filesystem::path source() const { return folder_.path() / "releve.tsv"; }
    std::filesystem::path destination() const { return folder_.path() / "releve.qif"; }
    std::filesystem::path configFile() const { return folder_.path() / "config_Relvo.ini"; }
    static QString text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

    // The statement written to its file and opened on tab 0 by the Open command, which keeps its
    // count for the dialog; `openPrompts` scripts what the opening shows.
    void holdStatement(const std::string& bytes, const std::function<void()>& openPrompts = {}) {
        folder_.write(source().filename().string(), bytes);
        services_.expectOpenDialog(
            QStringLiteral("Tous les fichiers bancaires (*.tsv *.csv)|*.tsv;*.csv|Tous les fichiers (*.*)|*.*"),
            QString(), text(source()));
        if (openPrompts) openPrompts();
        actionNamed(window_, "mnu_ouvrir")->trigger();
        services_.verifyAllUsed();
    }

    // Runs mnu_Convert; `act` works the dialog while it is shown, `prompts` scripts what comes
    // meanwhile and after.
    void convert(std::function<void(QDialog&)> act, std::function<void()> prompts = {}) {
        services_.expectModal(QStringLiteral("Convert"), act);
        if (prompts) prompts();
        actionNamed(window_, "mnu_Convert")->trigger();
        services_.verifyAllUsed();
    }

    TempFolder folder_;
    MomentServices services_;
    MainWindow window_{services_, folder_.path()};
};

inline const std::string kDataFolder = std::string(RELVO_TEST_DATA) + "/qif/";

}  // namespace relvo::test
