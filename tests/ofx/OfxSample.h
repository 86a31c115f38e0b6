#pragma once

#include <string>

namespace relvo::test {

// Pieces of an OFX statement written the way the converter writes one: nine header lines ended
// by a lone LF (132 characters), then the whole body on one line, with "<DTEND>" and its date at
// the 524th character.
inline const std::string kOfxHeader =
    "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
    "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n";
inline const std::string kOfxSignOn =
    "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20070530090507"
    "<LANGUAGE>FRE</SONRS></SIGNONMSGSRSV1>";
inline const std::string kOfxMessages =
    "<BANKMSGSRSV1><STMTTRNRS><TRNUID>0000000000000<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
    "<CLTCOOKIE>0000000000000<STMTRS><CURDEF>EUR";
inline const std::string kOfxAccount =
    "<BANKACCTFROM><BANKID>12345<BRANCHID>11111<ACCTID>1234567A123<ACCTTYPE>CHECKING<ACCTKEY>11</BANKACCTFROM>";
inline const std::string kOfxListStart = "<BANKTRANLIST><DTSTART>20070501<DTEND>20070528";
inline const std::string kOfxFirstOperation =
    "<STMTTRN><TRNTYPE>PAYMENT<DTPOSTED>20070528<TRNAMT>-45.30<FITID>P4AAAAAAAA<NAME>CARTE X1234</STMTTRN>";
inline const std::string kOfxSecondOperation =
    "<STMTTRN><TRNTYPE>CHECK<DTPOSTED>20070501<TRNAMT>-120.00<FITID>P4AAAAAAAB<CHECKNUM>1234567"
    "<NAME>CHEQUE</STMTTRN>";
inline const std::string kOfxClosing =
    "</BANKTRANLIST><LEDGERBAL><BALAMT>00.00<DTASOF>20070501</LEDGERBAL></STMTRS></STMTTRNRS>"
    "</BANKMSGSRSV1></OFX>";

inline std::string writtenOfxStatement() {
    return kOfxHeader + kOfxSignOn + kOfxMessages + kOfxAccount + kOfxListStart + kOfxFirstOperation +
           kOfxSecondOperation + kOfxClosing;
}

}  // namespace relvo::test
