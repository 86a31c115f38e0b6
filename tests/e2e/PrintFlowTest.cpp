// Printing the opened statement to a PDF file through Fichier > Imprimer.
#include <QMenu>
#include <QPrinter>

#include "e2e/StatementFixtures.h"
#include "e2e/UserFlowFixture.h"
#include "gui/print/QtPrinterDevice.h"
#include "support/Controls.h"

namespace relvo::test {
namespace {

TEST_F(UserFlowTest, PrintsTheOpenedStatementToAPdfFile) {
    const auto source = folder_.write("compte.tsv", kThreeOperations);
    openWith(buttonNamed(window_, "Ouvrir"), kTsvFilter, source);

    // The Print dialog answered as a user choosing "print to file": Qt's printer writing a PDF.
    const auto pdf = folder_.path() / "impression.pdf";
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pathText(pdf));
    services_.expectPrintDialog(std::make_unique<QtPrinterDevice>(std::move(printer)));
    chooseMenuItem(window_, menuNamed(window_, "mnu_fichier"), actionNamed(window_, "mnu_Print"));
    services_.verifyAllUsed();

    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(readBytes(pdf).substr(0, 5), "%PDF-");
    const std::string printed = collapseBlanks(pdfText(pdf));
    // The header, then the statement line by line. A path without a drive letter prints whole.
    const std::string expected[] = {
        "Relevé d'opérations",
        "Date d 'impression : ",
        "Nom du fichier : " + source.string(),
        "Numéro de compte : 30004 01234 00012345678 90",
        "Date Libellé Montant(EUROS)",
        "06/03/2024 CARTE X4527 CAFÉ DES ARTS -3,50",
        "05/03/2024 VIR SEPA RECU /DE EMPLOYEUR 2345,67",
        "04/03/2024 CHEQUE N° 1234599 -250,00",
    };
    std::size_t from = 0;
    for (const std::string& line : expected) {
        SCOPED_TRACE(line);
        const std::size_t found = printed.find(line, from);
        ASSERT_NE(found, std::string::npos) << "not found in order in: " << printed;
        from = found + line.size();
    }
}

}  // namespace
}  // namespace relvo::test
