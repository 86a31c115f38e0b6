#pragma once

#include "statement/Statement.h"

namespace relvo {

// In a file whose rows name their accounts, the rows whose account column is empty belong to no
// account Relvo could name: they are left out, each reported on its line, rather than given to one.
// A file none of whose rows names an account keeps them all, as a file of one account.
void leaveOutRowsWithoutAccount(Statement& statement);

}  // namespace relvo
