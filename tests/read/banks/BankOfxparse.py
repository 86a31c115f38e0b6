"""Prints what python3-ofxparse reads in an OFX file of one or more accounts, TAB-separated, one
item per line, in UTF-8:

BANK     organisation  FID            (the <FI> of the sign-on)
ACCOUNT  bank code  branch code  account number     (each statement, in file order)
BALANCE  ledger balance  its date (YYYY-MM-DD)
TRN      date  user date (or "")  amount  FITID  memo  payee     (the statement's transactions)
"""
import sys

import ofxparse

sys.stdout.reconfigure(encoding="utf-8")
with open(sys.argv[1], "rb") as file:
    ofx = ofxparse.OfxParser.parse(file)


def day(moment):
    return moment.strftime("%Y-%m-%d") if moment else ""


for account in ofx.accounts:
    institution = account.institution
    print("\t".join(["BANK", institution.organization, institution.fid]))
    print("\t".join(["ACCOUNT", account.routing_number, account.branch_id, account.account_id]))
    statement = account.statement
    print("\t".join(["BALANCE", "%.2f" % statement.balance, day(statement.balance_date)]))
    for transaction in statement.transactions:
        print("\t".join(["TRN", day(transaction.date), day(transaction.user_date), "%.2f" % transaction.amount,
                         transaction.id, transaction.memo, transaction.payee]))
