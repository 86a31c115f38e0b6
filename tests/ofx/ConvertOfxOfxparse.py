"""Prints what python3-ofxparse reads in an OFX file, TAB-separated, one item per line:

ACCOUNT  bank code  branch code  account number
DATES    statement start (YYYY-MM-DD)  statement end
TRN      type  date  amount  FITID  payee  memo  cheque number  user date (YYYY-MM-DD, or empty)
"""
import sys

import ofxparse

sys.stdout.reconfigure(encoding="utf-8")
with open(sys.argv[1], "rb") as file:
    account = ofxparse.OfxParser.parse(file).account
statement = account.statement
print("\t".join(["ACCOUNT", account.routing_number, account.branch_id, account.account_id]))
print("\t".join(["DATES", statement.start_date.strftime("%Y-%m-%d"), statement.end_date.strftime("%Y-%m-%d")]))
for transaction in statement.transactions:
    user_date = getattr(transaction, "user_date", None)
    print("\t".join(["TRN", transaction.type.upper(), transaction.date.strftime("%Y-%m-%d"), str(transaction.amount),
                     transaction.id, transaction.payee, transaction.memo, transaction.checknum,
                     user_date.strftime("%Y-%m-%d") if user_date else ""]))
