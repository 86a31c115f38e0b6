#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "gui/app/MainWindow.h"
#include "gui/common/QtServices.h"
#include "gui/common/QtText.h"
#include "gui/common/ScrollBarThumbs.h"
#include "read/StatementFormats.h"
#include "settings/ConfigurationFolder.h"
#include "text/Interruption.h"

namespace {

// Qt stops the process with a crash when the windowing system cannot be reached; say it plainly.
bool displayMissing() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Qt ends the process with an abort when no windowing system answers (a DISPLAY naming no running
// server, for instance): say so in French and leave with an error status instead.
void reportFatalAndExit(QtMsgType type, const QMessageLogContext&, const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type != QtFatalMsg) return;
    std::fputs(
        "Relvo : impossible d'ouvrir une fenêtre (aucun affichage graphique ne répond).\n"
        "Lancez Relvo depuis une session graphique.\n",
        stderr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (displayMissing()) {
        std::fputs(
            "Relvo : aucun affichage graphique n'est disponible (variable DISPLAY ou WAYLAND_DISPLAY vide).\n"
            "Lancez Relvo depuis une session graphique.\n",
            stderr);
        return EXIT_FAILURE;
    }
    // The system's reasons of failures in the user's language and character set; numbers keep their
    // point whatever the language (Qt takes the environment's locale again when it starts).
    std::setlocale(LC_ALL, "");
    // A signal that ends the window removes the temporary file of a write under way, as the
    // command line does; a write over the size limit fails as a write error.
    relvo::installInterruptionHandlers();
    // The menus stay in the window, as everywhere else: asking the desktop over D-Bus for a global menu
    // bar (and starting a bus when there is none) took 10 to 25 ms of the start
    // (scripts/measure-startup.sh).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    const QtMessageHandler previousHandler = qInstallMessageHandler(reportFatalAndExit);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousHandler);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Relvo"));
    QApplication::setApplicationVersion(QStringLiteral(RELVO_VERSION));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    relvo::makeScrollBarThumbsVisible();

    // The standard buttons of message boxes and dialogs in French ("Oui", "Non", "Annuler").
    QTranslator translator;
    if (translator.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&translator);
    }

    relvo::QtServices services;
    const auto programFolder = relvo::toFileSystemPath(QApplication::applicationDirPath());
    const auto configuration = relvo::configurationFolder(programFolder);
    // The user's formats, before any file is read; one at fault is left out, the first fault said.
    const auto formatFaults = relvo::useUserFormats(configuration / "formats");
    relvo::MainWindow window(services, configuration);
    window.show();
    if (!formatFaults.empty()) {
        window.showStatus(
            QString::fromUtf8("Format de l'utilisateur laissé de côté : " + formatFaults.front().message()));
    }
    return QApplication::exec();
}
