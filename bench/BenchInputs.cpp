#include "BenchInputs.h"

namespace relvo::bench {

std::string makeTsvStatement(std::size_t size) {
    std::string text = "Date\tLibellé\tMontant(EUROS)\r\n\"Compte courant\"\t12345 67890\t\r\n";
    const char* const labels[] = {"CARTE X1234 SUPERMARCHE", "\"CARTE X1234\nBOULANGERIE\"",    "CHEQUE N\xB0 1234567",
                                  "VIR SEPA SALAIRE",        "DEBIT CARTE BANCAIRE 3 FACTURES", "PRLV SEPA EDF"};
    const char* const amounts[] = {"-45,30", "-3,10", "-120", "2500,00", "-12,99", "-61,5"};
    for (std::size_t index = 0; text.size() < size; ++index) {
        const int day = 28 - static_cast<int>(index % 28);
        text += static_cast<char>('0' + day / 10);
        text += static_cast<char>('0' + day % 10);
        text += "/05/2007\t";
        text += labels[index % 6];
        text += '\t';
        text += amounts[index % 6];
        text += "\r\n";
    }
    return text;
}

std::string makeOfxStatement(std::size_t size) {
    std::string text =
        "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
        "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n"
        "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20070530090507"
        "<LANGUAGE>FRE</SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>0000000000000<STATUS><CODE>0"
        "<SEVERITY>INFO</STATUS><CLTCOOKIE>0000000000000<STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>12345"
        "<BRANCHID>11111<ACCTID>1234567A123<ACCTTYPE>CHECKING<ACCTKEY>11</BANKACCTFROM><BANKTRANLIST>"
        "<DTSTART>20070501<DTEND>20070528";
    const std::string closing =
        "</BANKTRANLIST><LEDGERBAL><BALAMT>00.00<DTASOF>20070501</LEDGERBAL><AVAILBAL><BALAMT>00.00"
        "<DTASOF>20070501</AVAILBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>";
    while (text.size() + closing.size() < size) {
        text +=
            "<STMTTRN><TRNTYPE>ATM<DTPOSTED>20070528<TRNAMT>-45.30<FITID>P4AAAAAAAA<NAME>CARTE X1234 "
            "SUPERMARCHE</STMTTRN>";
    }
    return text + closing;
}

}  // namespace relvo::bench
