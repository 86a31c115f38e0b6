#pragma once

#include <string>

namespace relvo::test {

// A short statement in the bank's layout (Windows-1252, CR LF): a card payment with accented
// letters, a credit and a cheque, newest first.
inline const std::string kThreeOperations =
    "Num\xE9ro de compte :\t30004 01234 00012345678 90\r\n"
    "\r\n"
    "Date\tLibell\xE9\tMontant(EUROS)\r\n"
    "06/03/2024\tCARTE X4527 CAF\xC9 DES ARTS\t-3,50\r\n"
    "05/03/2024\tVIR SEPA RECU /DE EMPLOYEUR\t2345,67\r\n"
    "04/03/2024\tCHEQUE N\xB0 1234599\t-250,00\r\n";

}  // namespace relvo::test
