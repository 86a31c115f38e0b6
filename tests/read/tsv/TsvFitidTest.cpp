#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "read/tsv/TsvReader.h"
#include "statement/Fnv1a64.h"

namespace relvo {
namespace {

// The FITID hash of an operation line, after a first one: a line whose date is in quotes does not
// start the operations, but is read among them. 0 when the line is no operation.
std::uint64_t fitidHashOfLine(const std::string& line) {
    const Statement statement = readTsvStatement("01/01/2024\tPREMIERE\t1,00\r\n" + line + "\r\n");
    if (statement.operations.size() != 2) return 0;
    return statement.operations[1].fitidHash;
}

// Lines as the bank's export writes them (Windows-1252): the FITID is made of their own bytes,
// so that the FITIDs users already hold do not change.
TEST(TsvFitidSource, IsTheBanksOwnLine) {
    const std::string lines[] = {
        "06/03/2024\tPRLV SEPA IMP\xD4TS DGFIP ECH/06/03\t-1234,56",
        "05/03/2024\tVIR SEPA RECU /DE EMPLOYEUR\t2345,67",
        "07/03/2024\tVIR SEPA RECU /DE NOTAIRE\t12345,00",
        "07/03/2024\tVIR\t-1234567,89",
        "04/03/2024\tCHEQUE N\xB0 1234599\t-250,00",
        "02/03/2024\tFRAIS\t-0,50",
        "08/03/2024\t\"PAIEMENT PAR CARTE X4527\nLIBRAIRIE L'\xC9"
        "CUME 07/03\"\t-18,90",
        "08/03/2024\t\"A \"\"B\"\"\nC\"\t-1,00",
        "08/03/2024\tCARTE \"ABC\"\t-1,00",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(fitidHashOfLine(line), fnv1a64(line));
    }
}

// The same operation written another way, as a spreadsheet saves it again, has the FITID of the
// bank's line; another value has another.
TEST(TsvFitidSource, IsTheSameForEveryWritingOfTheSameValues) {
    struct Case {
        const char* written;
        const char* banksLine;
    };
    const Case cases[] = {
        {"02/03/2024\tCAFE\t-61,2", "02/03/2024\tCAFE\t-61,20"},
        {"02/03/2024\tCAFE\t-61.20", "02/03/2024\tCAFE\t-61,20"},
        {"02/03/2024\tCAFE\t\" -61,20\"", "02/03/2024\tCAFE\t-61,20"},
        {"02/03/2024\tCAFE\t-0061,20", "02/03/2024\tCAFE\t-61,20"},
        {"02/03/2024\tCAFE\t-61", "02/03/2024\tCAFE\t-61,00"},
        {"02/03/2024\tCAFE\t-61,200", "02/03/2024\tCAFE\t-61,20"},
        {"02/03/2024\tCAFE\t+61,20", "02/03/2024\tCAFE\t61,20"},
        {"02/03/2024\tCAFE\t-00,5", "02/03/2024\tCAFE\t-0,50"},
        {"\"02/03/2024\"\t\"CAFE\"\t-3,50", "02/03/2024\tCAFE\t-3,50"},
        {"02/03/2024 00:00:00\tCAFE\t-3,50", "02/03/2024\tCAFE\t-3,50"},
        {"02/03/2024\t\"CARTE \"\"ABC\"\"\"\t-1", "02/03/2024\tCARTE \"ABC\"\t-1,00"},
        {"02/03/2024\tNOTAIRE\t12\xA0"
         "345,00",
         "02/03/2024\tNOTAIRE\t12345,00"},
        {"02/03/2024\tNOTAIRE\t12 345", "02/03/2024\tNOTAIRE\t12345,00"},
        {"02/03/2024\tVIR\t-1\xA0"
         "234\xA0"
         "567,89",
         "02/03/2024\tVIR\t-1234567,89"},
        {"02/03/2024\tLOYER\t-1\xA0"
         "234,56",
         "02/03/2024\tLOYER\t-1234,56"},
        {"02/03/2024\tTAUX\t0,1250", "02/03/2024\tTAUX\t0,125"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.written);
        EXPECT_EQ(fitidHashOfLine(testCase.written), fitidHashOfLine(testCase.banksLine));
        EXPECT_EQ(fitidHashOfLine(testCase.banksLine), fnv1a64(testCase.banksLine));
    }
    EXPECT_NE(fitidHashOfLine("02/03/2024\tCAFE\t-3,5"), fitidHashOfLine("02/03/2024\tCAFE\t3,50"));
    EXPECT_NE(fitidHashOfLine("02/03/2024\tCAFE\t-3,501"), fitidHashOfLine("02/03/2024\tCAFE\t-3,50"));
    EXPECT_NE(fitidHashOfLine("02/03/2024\tCAFE\t-3,50"), fitidHashOfLine("03/03/2024\tCAFE\t-3,50"));
}

}  // namespace
}  // namespace relvo
