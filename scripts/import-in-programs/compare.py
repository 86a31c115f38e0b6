#!/usr/bin/python3
"""Compare the operations Relvo wrote (QIF or OFX) with what an accounting program saved after importing them.

Usage: compare.py EXPECTED.qif|.ofx QIF_DATE_ORDER(dmy|mdy) PROGRAM SAVED_AFTER_FIRST_IMPORT [SAVED_AFTER_SECOND_IMPORT]
PROGRAM is homebank (.xhb), grisbi (.gsb) or kmymoney (.kmy, gzipped XML).
Prints one tab-separated line: written, read, dates right, amounts right, accents right (of accented),
cheques right (of cheques), payee/memo summary, distinct payees, duplicates on re-import.
"""
import collections
import datetime
import gzip
import html
import re
import sys
import xml.etree.ElementTree as ET
from fractions import Fraction


class Op:
    def __init__(self, date, cents, payee="", memo="", number=""):
        self.date, self.cents = date, cents
        self.payee, self.memo, self.number = payee or "", memo or "", number or ""


def cents_of(text):
    text = text.strip().replace(" ", "").replace("\u00a0", "")
    if "," in text and "." not in text:
        text = text.replace(",", ".")
    return int((Fraction(text) * 100).limit_denominator(1))


def decode(raw, ofx_charset=None):
    if ofx_charset == "utf-8":
        return raw.decode("utf-8", "replace")
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        return raw.decode("cp1252", "replace")


def read_qif(path, order):
    text = decode(open(path, "rb").read())
    ops = []
    for record in text.split("\n^"):
        fields = {}
        for line in record.splitlines():
            if line and line[0] in "DTPMN" and line[0] not in fields:
                fields[line[0]] = line[1:].strip()
        if "D" not in fields or "T" not in fields:
            continue
        a, b, y = re.split(r"[/'.-]", fields["D"])
        day, month = (a, b) if order == "dmy" else (b, a)
        year = int(y) + (2000 if len(y) == 2 else 0)
        ops.append(Op(datetime.date(year, int(month), int(day)), cents_of(fields["T"]),
                      fields.get("P"), fields.get("M"), fields.get("N")))
    return ops


def read_ofx(path):
    raw = open(path, "rb").read()
    head = raw[:400].decode("ascii", "replace")
    charset = "utf-8" if "ENCODING:UTF-8" in head else "cp1252"
    text = decode(raw, charset) if charset == "utf-8" else raw.decode("cp1252", "replace")
    ops = []
    for block in re.findall(r"<STMTTRN>(.*?)</STMTTRN>", text, re.S):
        def tag(name):
            m = re.search(r"<%s>([^<\r\n]*)" % name, block)
            return html.unescape(m.group(1).strip()) if m else ""
        d = tag("DTPOSTED")
        ops.append(Op(datetime.date(int(d[:4]), int(d[4:6]), int(d[6:8])), cents_of(tag("TRNAMT")),
                      tag("NAME"), tag("MEMO"), tag("CHECKNUM")))
    return ops


def read_xhb(path):
    root = ET.parse(path).getroot()
    payees = {p.get("key"): p.get("name") for p in root.iter("pay")}
    return [Op(datetime.date.fromordinal(int(o.get("date"))), cents_of(o.get("amount")),
               payees.get(o.get("payee"), ""), o.get("wording", ""), o.get("info", ""))
            for o in root.iter("ope")]


def read_gsb(path):
    root = ET.parse(path).getroot()
    payees = {p.get("Nb"): p.get("Na") for p in root.iter("Party")}
    ops = []
    for t in root.iter("Transaction"):
        m, d, y = t.get("Dt").split("/")
        num = t.get("Pc")
        ops.append(Op(datetime.date(int(y), int(m), int(d)), cents_of(t.get("Am")),
                      payees.get(t.get("Pa"), ""), "" if t.get("No") == "(null)" else t.get("No"),
                      "" if num == "(null)" else num))
    return ops


def read_kmy(path):
    root = ET.fromstring(gzip.open(path).read())
    payees = {p.get("id"): p.get("name") for p in root.iter("PAYEE")}
    accounts = {a.get("id"): a.get("type") for a in root.iter("ACCOUNT")}
    ops = []
    for t in root.iter("TRANSACTION"):
        for s in t.iter("SPLIT"):
            # The split of the bank account (types 1 checkings, 2 savings, 3 cash) carries payee, memo, number.
            if accounts.get(s.get("account")) in ("1", "2", "3"):
                ops.append(Op(datetime.date.fromisoformat(t.get("postdate")), cents_of(str(Fraction(s.get("value")))),
                              payees.get(s.get("payee"), ""), s.get("memo") or t.get("memo", ""), s.get("number", "")))
                break
    return ops


def read_saved(program, path):
    return {"homebank": read_xhb, "grisbi": read_gsb, "kmymoney": read_kmy}[program](path)


def where(text, e):
    """Which of the written fields a text read back holds."""
    label_p, label_m = e.payee, e.memo
    if not text:
        return "vide"
    if label_p and label_m and text in (label_p + " " + label_m, label_p + label_m):
        return "P+M"
    if label_p and text == label_p:
        return "P" if label_p != label_m else "P=M"
    if label_m and text == label_m:
        return "M"
    return "autre"


def main():
    if sys.argv[1] == "--count":  # only the number of operations written
        path = sys.argv[2]
        print(len(read_ofx(path) if path.endswith(".ofx") else read_qif(path, "dmy")))
        return
    expected_path, order, program, saved1 = sys.argv[1:5]
    saved2 = sys.argv[5] if len(sys.argv) > 5 else ""
    expected = read_ofx(expected_path) if expected_path.endswith(".ofx") else read_qif(expected_path, order)
    read = read_saved(program, saved1)
    by_amount = collections.defaultdict(list)
    for r in read:
        by_amount[r.cents].append(r)
    pairs = []
    # Pair each written operation with an unused read one of the same amount, same date and text first.
    for e in expected:
        candidates = by_amount.get(e.cents, [])
        if not candidates:
            continue
        best = max(candidates, key=lambda r: (r.date == e.date, e.memo in r.memo or e.memo in r.payee))
        candidates.remove(best)
        pairs.append((e, best))
    dates = sum(e.date == r.date for e, r in pairs)
    accented = [(e, r) for e, r in pairs if not (e.payee + e.memo).isascii()]
    accents = sum(all(t in (r.payee + " " + r.memo) for t in (e.payee, e.memo) if t) for e, r in accented)
    cheques = [(e, r) for e, r in pairs if e.number]
    cheques_ok = sum(e.number == r.number for e, r in cheques)
    payee_where = collections.Counter(where(r.payee, e) for e, r in pairs).most_common(1)
    memo_where = collections.Counter(where(r.memo, e) for e, r in pairs).most_common(1)
    summary = "tiers=%s memo=%s" % (payee_where[0][0] if payee_where else "-", memo_where[0][0] if memo_where else "-")
    distinct_payees = len({r.payee for r in read if r.payee})
    dup = str(len(read_saved(program, saved2)) - len(read)) if saved2 else "-"
    print("\t".join(str(x) for x in (len(expected), len(read), dates, len(pairs), "%d/%d" % (accents, len(accented)),
                                      "%d/%d" % (cheques_ok, len(cheques)), summary, distinct_payees, dup)))


if __name__ == "__main__":
    main()
