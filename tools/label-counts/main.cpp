// Prints, for each statement file named, how many of its operations the label rules give a card
// day and a payee of their own (not the whole label); with --each, every operation's details too,
// so that two builds can be compared line by line.
#include <cstdio>
#include <string>
#include <string_view>

#include "read/StatementFormats.h"
#include "statement/CalendarDate.h"

namespace {

bool hasOwnPayee(const relvo::Operation& operation) {
    return !operation.details.payee.empty() && operation.details.payee != operation.label;
}

void printEach(const relvo::Statement& statement) {
    for (const relvo::Operation& operation : statement.operations) {
        const auto& details = operation.details;
        const std::string day = details.cardDate ? relvo::dayMonthYear(*details.cardDate) : "-";
        std::printf("  %d kind %d day %s card %s payee |%s|\n", operation.lineNumber, static_cast<int>(details.kind),
                    day.c_str(), details.card.c_str(), hasOwnPayee(operation) ? details.payee.c_str() : "");
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool each = false;
    int failures = 0;
    std::printf("file\toperations\tcard days\tpayees\n");
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--each") {
            each = true;
            continue;
        }
        const auto read = relvo::readStatementFile(std::string(argument));
        if (!read.hasValue()) {
            std::fprintf(stderr, "%s: unreadable\n", argv[index]);
            ++failures;
            continue;
        }
        int cardDays = 0, payees = 0;
        for (const relvo::Operation& operation : read->operations) {
            cardDays += operation.details.cardDate ? 1 : 0;
            payees += hasOwnPayee(operation) ? 1 : 0;
        }
        std::printf("%s\t%zu\t%d\t%d\n", argv[index], read->operations.size(), cardDays, payees);
        if (each) printEach(*read);
    }
    return failures == 0 ? 0 : 1;
}
