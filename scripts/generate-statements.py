#!/usr/bin/env python3
"""Writes statements in the bank's TSV layout, and around it, for scripts/compare-builds.sh.

    generate-statements.py [--seed N] [--count N] [--ofx N] DOSSIER

The same seed and count give the same files, byte for byte. Most files follow the export
(heading block, operations "JJ/MM/AAAA<TAB>libellé<TAB>montant", closing "Solde" lines) with odd
values mixed in: dates, amounts, labels, quotes, line ends and encodings the readers have to deal
with. The others are files with no date line, empty files, byte noise, and OFX statements for
modify-ofx and show (NAME/MEMO, PAYEE, grouped amounts, damaged tags).
"""

import argparse
import os
import random
import sys

# Bytes that Windows-1252 leaves undefined, DEL, and control characters (TAB, LF, CR excepted:
# they cut fields and lines).
UNDEFINED_BYTES = "\x81\x8d\x8f\x90\x9d\x7f"
CONTROLS = "".join(chr(c) for c in range(0x20) if c not in (0x09, 0x0A, 0x0D))
# Characters Windows-1252 cannot hold, for the UTF-8 and UTF-16 files.
OUTSIDE_1252 = ["\u0141", "\u0142", "\U0001F381", "\u4e2d", "\u2603", "\u0100", "\u20b9", "\u0080", "\u009f"]
ACCENTED = "éèêëàâîïôûùçÉÈÊÀÂÎÏÔÛÙÇŒœ€°«»’–—…ÿŸŠšŽž"

PLAIN_LABELS = [
    "PAIEMENT PAR CARTE X4527 CAFE DES ARTS 01/03",
    "CARTE X1234 SUPERMARCHE 12/05",
    "CARTE X9999",
    "CARTE ",
    "CARTE",
    "CARTES CADEAUX",
    "DEBIT CARTE BANCAIRE",
    "DEBIT CARTE BANCAIRE X4527",
    "debit carte bancaire",
    "PRLV SEPA EDF CLIENTS PARTICULIERS",
    "PRLV SEPA IMPÔTS DGFIP ECH/06/03",
    "VIR SEPA RECU /DE EMPLOYEUR SARL DUPONT /MOTIF SALAIRE MARS",
    "VIR SEPA EMIS /A M. DURAND LOYER",
    "RETRAIT DAB 15/03 PARIS",
    "FRAIS TENUE DE COMPTE",
    "REMISE CHEQUE 0012345",
    "INTERETS CREDITEURS",
    "COTISATION CARTE VISA PREMIER",
    "AVOIR CARTE X4527",
    "ECHEANCE PRET 00012345",
    "LIBRAIRIE L'ÉCUME 07/03",
    "M. ET MME DUPONT-DURAND",
    "TAXE & FRAIS <BANQUE> 50%",
    "A<B>C&D;&amp;&lt;",
    "PRIX > 100 & < 200",
    "",
    " ",
    "X",
]
CHEQUE_LABELS = [
    "CHEQUE N\xb0 1234599",
    "CHEQUE N\xb01234599",
    "CHEQUE N\xb0   42",
    "CHEQUE N\xb0 0000001",
    "CHEQUE N\xb0 12 34",
    "CHEQUE N\xb0 123A45",
    "CHEQUE N\xb0 ABC",
    "CHEQUE N\xb0",
    "CHEQUE N\xb0 ",
    "CHEQUE N 1234",
    "CHEQUE NO 1234",
    "CHEQUE N\xba 1234",
    "cheque n\xb0 1234",
    " CHEQUE N\xb0 1234",
    "CHEQUE  N\xb0 1234",
    "CHEQUE N\xb0\t1234",
    "CHEQUE N\xb0 99999999999999999999999",
    "\"CHEQUE N\xb0 777\"",
    "CHEQUE N\xb0 \"888\"",
]
GOOD_AMOUNTS = ["-12,34", "1234,56", "-3,50", "250,00", "-45,30", "2500,00", "-0,99", "17", "-8", "0,10"]
ODD_AMOUNTS = [
    "12.34", "-12.34", "+5,00", "+0,01", "1 234,56", "-1 234,56", "1\xa0234,56", "-12\xa0345\xa0678,90",
    "1 234 567,89", "12 34,00", "1 2345,00", "1234 567,00", " 1 234,00", "1 234,00 ", "\xa012,00\xa0",
    "1  234,00", "0012,50", "-0001,00", "000", "0", "-0", "-0,00", "0,00", "+0", "0,001", "-0,004",
    "-0,005", "9,995", "-9,995", "99,999", "999 999,995", "0,005", "1,2345", "12,3", "12,", ",5", "-,5",
    ".5", "12,3,4", "1.234,56", "1,234.56", "abc", "", " ", "1e3", "--1", "-+1", "+-1", "1,2,3",
    "\"-1,00\"", "\"12\n34\"", "12,00 EUR", "EUR 12,00", "12,00\u20ac", "\u221212,00", "٣", "١٢,٣٤",
    "1\u202f234,00", "99999999999999999999999999,99", "-" + "9" * 60 + ",995", "1" + "0" * 40,
]
GOOD_EXTRA = ["", "", "", "\t", "\t\t", "\tEUR", "\t12,00\tX", "\t\"note\"", "\t-5,00"]
HEADINGS = [
    ["Num\xe9ro de compte :\t30004 01234 00012345678 90", "Type de compte :\tCompte de ch\xe8ques",
     "Devise :\tEUR", "Date de t\xe9l\xe9chargement :\t15/04/2024", "Solde au 15/04/2024 :\t9854,11", "",
     "Date\tLibell\xe9\tMontant(EUROS)"],
    ["Date\tLibell\xe9\tMontant(EUROS)"],
    ["\"Date\"\t\"Libell\xe9\"\t\"Montant\""],
    [],
    ["Compte courant", "", "", "Date\tLibell\xe9\tMontant(EUROS)\tDevise\tValeur"],
    ["Relev\xe9 du 01/03/2024 au 31/03/2024", "Date\tLibell\xe9\tMontant"],
    ["15/04/2024 t\xe9l\xe9chargement", "Date\tLibell\xe9\tMontant"],  # a heading that starts with a date
    ["Solde au 15/04/2024 :\t-12,00", "\t\t", "Date\tLibell\xe9\tMontant"],
]
CLOSINGS = [
    [], ["", "Solde final\t13 999,99"], ["Solde final\t-1,00"], ["", "", "Solde initial\t0,00", "Solde final\t12,00"],
    ["Solde au 01/03/2024\t1 000,00"], ["", "Total\t\t-42,00"], ["\t\t"], ["", ""],
]
LINE_ENDS = ["\r\n", "\n", "\r"]


def real_date(rng):
    year = rng.choice([2007, 2019, 2020, 2023, 2024, 2024, 2024])
    month = rng.randint(1, 12)
    day = rng.randint(1, 28)
    return day, month, year


def odd_date(rng, day, month, year):
    return rng.choice([
        "31/02/2024", "30/02/2024", "29/02/2023", "29/02/2024", "29/02/1900", "29/02/2000", "00/01/2024",
        "32/01/2024", "31/04/2024", "01/13/2024", "01/00/2024", "00/00/0000", "31/12/9999", "01/01/0000",
        "1/2/2024", "01/2/2024", "01/02/24", "0102/2024", "01-02-2024", "01.02.2024", "2024-02-01",
        f"{day:02d}/{month:02d}/{year} ", f"{day:02d}/{month:02d}/{year}x", f"{day:02d}/{month:02d}/{year} 10:15",
        f"\"{day:02d}/{month:02d}/{year}\"", f"\"{day:02d}/{month:02d}/{year}", f" {day:02d}/{month:02d}/{year}",
        f"{day:02d}/{month:02d}/{year}\"", f"{day:02d}/{month:02d}/{year:05d}", "", "Date", "Solde",
        f"{day:02d}\xa0{month:02d}/{year}", f"{day:02d}/{month:02d}/{year}\xa0",
    ])


def decorate_label(rng, label):
    """Puts quotes, bytes the software cannot read, control characters or accents into a label."""
    kind = rng.randrange(14)
    if kind == 0:
        return "\"" + label + "\""
    if kind == 1:
        return "\"" + label + " \"\"INFO\"\" FIN\""
    if kind == 2:
        return "\"" + label  # never closed
    if kind == 3:
        return label + "\"" + "SUITE"
    if kind == 4:
        position = rng.randint(0, len(label))
        return label[:position] + rng.choice(UNDEFINED_BYTES) + label[position:]
    if kind == 5:
        position = rng.randint(0, len(label))
        return label[:position] + rng.choice(CONTROLS) + label[position:]
    if kind == 6:
        return label + " " + "".join(rng.choice(ACCENTED) for _ in range(rng.randint(1, 6)))
    if kind == 7:
        return label + " " + "".join(rng.choice("&<>\"';,.") for _ in range(rng.randint(1, 5)))
    if kind == 8:
        return (label + " ") * rng.randint(5, 40)  # long label
    return label


def label_for(rng):
    if rng.random() < 0.15:
        label = rng.choice(CHEQUE_LABELS)
    else:
        label = rng.choice(PLAIN_LABELS)
    return decorate_label(rng, label) if rng.random() < 0.4 else label


def two_line_label(rng, label):
    """A quoted label over two lines: the break inside the quotes is LF, CR LF or CR."""
    head, tail = label[: len(label) // 2] or "PAIEMENT", label[len(label) // 2:] or "SUITE"
    inner = rng.choice(["\n", "\n", "\r\n", "\r"])
    text = "\"" + head + inner + tail
    if rng.random() < 0.85:
        text += "\""
    return text


def amount_for(rng):
    if rng.random() < 0.7:
        return rng.choice(GOOD_AMOUNTS) if rng.random() < 0.3 else f"{rng.choice(['-', '', '-'])}{rng.randint(0, 99999)},{rng.randint(0, 99):02d}"
    return rng.choice(ODD_AMOUNTS)


class Statement:
    """The lines of one statement as text (one character a byte of Windows-1252, or any character
    for the UTF files), each with the line end that follows it."""

    def __init__(self, rng):
        self.rng = rng
        self.lines = []

    def add(self, line):
        self.lines.append(line)

    def text(self, line_ends, last_end=True):
        rng = self.rng
        parts = []
        for index, line in enumerate(self.lines):
            parts.append(line)
            if index + 1 < len(self.lines) or last_end:
                parts.append(line_ends if isinstance(line_ends, str) else rng.choice(line_ends))
        return "".join(parts)


def operation_lines(rng, count, oddness):
    """Operation lines, newest first, with repeated identical operations and odd values."""
    day, month, year = real_date(rng)
    lines = []
    previous = None
    while len(lines) < count:
        if previous is not None and rng.random() < 0.08:
            lines.append(previous)  # the same operation again: its FITID takes the next rank
            continue
        if rng.random() < 0.5:
            day -= 1
            if day == 0:
                day, month = 28, month - 1
                if month == 0:
                    month, year = 12, year - 1
        date = f"{day:02d}/{month:02d}/{year}"
        if rng.random() < oddness * 0.3:
            date = odd_date(rng, day, month, year)
        label = label_for(rng)
        amount = amount_for(rng) if rng.random() < 0.5 + oddness else rng.choice(GOOD_AMOUNTS)
        if rng.random() < oddness * 0.15:
            label = two_line_label(rng, label)
        extra = rng.choice(GOOD_EXTRA)
        shape = rng.random()
        if shape < oddness * 0.04:
            line = date  # one field
        elif shape < oddness * 0.08:
            line = date + "\t" + label  # two fields
        elif shape < oddness * 0.10:
            line = ""  # an empty line among the operations
        elif shape < oddness * 0.12:
            line = "\t\t\t"
        else:
            line = date + "\t" + label + "\t" + amount + extra
        lines.append(line)
        previous = line
    return lines


def tsv_statement(rng, count, oddness):
    statement = Statement(rng)
    for line in rng.choice(HEADINGS):
        statement.add(line)
    for line in operation_lines(rng, count, oddness):
        statement.add(line)
    for line in rng.choice(CLOSINGS):
        statement.add(line)
    return statement


def to_windows_1252(text):
    """One byte a character; a character beyond one byte (only in texts meant for UTF) becomes "?"."""
    out = bytearray()
    for character in text:
        code = ord(character)
        if code < 0x100:
            out.append(code)
        else:
            try:
                out += character.encode("cp1252")
            except UnicodeEncodeError:
                out += b"?"
    return bytes(out)


def as_unicode(byte_text):
    """The characters a Windows-1252 text stands for; an undefined byte stands for the control of its value."""
    return "".join(chr(b) if b in (0x81, 0x8D, 0x8F, 0x90, 0x9D) else bytes([b]).decode("cp1252") for b in byte_text)


def encode(rng, text, encoding, outside_characters):
    """The bytes of `text` (one character a Windows-1252 byte) in the encoding, with characters
    outside Windows-1252 put in when the encoding can hold them."""
    if encoding == "windows-1252":
        return to_windows_1252(text)
    unicode_text = as_unicode(to_windows_1252(text))
    if outside_characters:
        positions = sorted(rng.randrange(len(unicode_text) + 1) for _ in range(outside_characters))
        pieces, start = [], 0
        for position in positions:
            pieces.append(unicode_text[start:position])
            pieces.append(rng.choice(OUTSIDE_1252))
            start = position
        pieces.append(unicode_text[start:])
        unicode_text = "".join(pieces)
    if encoding == "utf-8":
        return unicode_text.encode("utf-8")
    if encoding == "utf-8-bom":
        return b"\xef\xbb\xbf" + unicode_text.encode("utf-8")
    if encoding == "utf-16le":
        return b"\xff\xfe" + unicode_text.encode("utf-16-le")
    if encoding == "utf-16be":
        return b"\xfe\xff" + unicode_text.encode("utf-16-be")
    raise ValueError(encoding)


def damaged_unicode(rng, data, encoding):
    """Bytes that are no character in the file's encoding: stray continuation bytes, a lone
    surrogate, an odd last byte."""
    data = bytearray(data)
    start = 3 if encoding == "utf-8-bom" else 2 if encoding.startswith("utf-16") else 0
    for _ in range(rng.randint(1, 3)):
        if encoding.startswith("utf-16"):
            position = start + 2 * rng.randrange(max(1, (len(data) - start) // 2))
            unit = rng.choice([b"\x00\xd8", b"\x00\xdc", b"\xff\xdb"])
            data[position:position] = unit if encoding == "utf-16le" else unit[::-1]
        else:
            position = rng.randint(start, len(data))
            data[position:position] = rng.choice([b"\x80", b"\xc3", b"\xe2\x82", b"\xed\xa0\x80", b"\xf5", b"\xc0\xaf"])
    if encoding.startswith("utf-16") and rng.random() < 0.5:
        data += b"\x41"
    return bytes(data)


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as file:
        file.write(data)


def regular_statement(rng, index, folder):
    """A statement as exported or saved again, in one of the encodings and line ends."""
    if index % 20 == 5:
        count = rng.randint(1000, 4000)  # a long statement
    else:
        count = rng.choice([1, 2, 3, 4, 5, 8, 12, 20, 30, 60, 150])
    oddness = rng.choice([0.0, 0.1, 0.3, 0.6, 1.0])
    statement = tsv_statement(rng, count, oddness)
    line_end_kind = rng.choice(["crlf", "crlf", "crlf", "lf", "cr", "mixed"])
    line_ends = {"crlf": "\r\n", "lf": "\n", "cr": "\r", "mixed": LINE_ENDS}[line_end_kind]
    text = statement.text(line_ends, last_end=rng.random() < 0.8)
    encoding = rng.choice(["windows-1252"] * 6 + ["utf-8", "utf-8-bom", "utf-16le", "utf-16be"])
    outside = rng.choice([0, 0, 1, 3, 25]) if encoding != "windows-1252" else 0
    data = encode(rng, text, encoding, outside)
    if encoding != "windows-1252" and rng.random() < 0.15:
        data = damaged_unicode(rng, data, encoding)
    name = f"{index:03d}-{encoding}-{line_end_kind}-{count}"
    name += rng.choice([".tsv", ".tsv", ".tsv", ".TSV", ".txt", "", ".2024.tsv", " avec espace.tsv"])
    write(folder, name, data)


def special_statement(rng, index, kind, folder):
    """Files around the layout: nothing to convert, noise, one-line files."""
    if kind == 0:
        write(folder, f"{index:03d}-empty.tsv", b"")
    elif kind == 1:
        # no date line at all
        lines = ["Liste de courses", "pain, caf\xe9", "Date\tLibell\xe9\tMontant", "1/2/2024\tX\t-1,00",
                 "31/02/2024\tPAS UNE DATE\t-2,00", "\"01/02/2024\"\tCITE\t-3,00", "Solde final\t12,00"]
        rng.shuffle(lines)
        write(folder, f"{index:03d}-no-date.tsv", to_windows_1252(rng.choice(["\r\n", "\n", "\r"]).join(lines)))
    elif kind == 2:
        write(folder, f"{index:03d}-noise.bin", bytes(rng.randrange(256) for _ in range(rng.randint(1, 6000))))
    elif kind == 3:
        # noise after a date line: every byte value reaches the readers
        noise = bytes(rng.randrange(256) for _ in range(rng.randint(100, 3000)))
        write(folder, f"{index:03d}-date-then-noise.tsv", b"01/02/2024\tDEBUT\t-1,00\r\n" + noise + b"\r\n02/01/2024\tFIN\t2,00")
    elif kind == 4:
        # noise made of the characters that matter to the readers
        alphabet = "0123456789/\t\r\n\",.- \xa0+CHEQUEN\xb0CARTE&<>"
        text = "".join(rng.choice(alphabet) for _ in range(rng.randint(50, 5000)))
        write(folder, f"{index:03d}-shaped-noise.tsv", to_windows_1252("03/04/2024\tX\t1\n" + text))
    elif kind == 5:
        # one operation line, no line end, in every encoding
        encoding = rng.choice(["windows-1252", "utf-8", "utf-8-bom", "utf-16le", "utf-16be"])
        line = f"0{rng.randint(1, 9)}/0{rng.randint(1, 9)}/2024\t{label_for(rng)}\t{amount_for(rng)}"
        write(folder, f"{index:03d}-one-line-{encoding}.tsv", encode(rng, line, encoding, rng.choice([0, 1])))
    elif kind == 6:
        # a bare BOM, a BOM and one line end, lines of only line ends
        data = rng.choice([b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff", b"\r\n" * 5, b"\n\r" * 3, b"\t\t\r\n" * 4,
                           b"\xff\xfe\x00", b"\xef\xbb\xbf01/02/2024\tX\t-1", b"\xfe\xff\x00\x30"])
        write(folder, f"{index:03d}-tiny.tsv", data)
    elif kind == 7:
        # many identical operations: the FITID ranks run high
        line = f"05/05/2024\t{rng.choice(PLAIN_LABELS)}\t{rng.choice(GOOD_AMOUNTS)}"
        count = rng.randint(50, 1200)
        others = [line] * count + ["04/05/2024\tAUTRE\t-1,00"] * rng.randint(1, 30)
        rng.shuffle(others)
        write(folder, f"{index:03d}-repeated.tsv", to_windows_1252("\r\n".join(["Date\tLibell\xe9\tMontant"] + others)))
    elif kind == 8:
        # amounts only: every odd amount with a good date and label
        lines = [f"{10 + i % 18:02d}/03/2024\tMONTANT {i}\t{amount}" for i, amount in enumerate(ODD_AMOUNTS)]
        lines += [f"01/03/2024\tCHEQUE {i}\t{rng.choice(GOOD_AMOUNTS)}".replace("CHEQUE", label)
                  for i, label in enumerate(CHEQUE_LABELS)]
        write(folder, f"{index:03d}-amounts-and-cheques.tsv", to_windows_1252("\r\n".join(lines)))
    elif kind == 9:
        # every byte value in labels, one per line
        lines = [f"02/02/2022\tOCTET {value:02X} [{chr(value)}]\t-{value},{value % 100:02d}"
                 for value in range(256) if value not in (0x09, 0x0A, 0x0D)]
        write(folder, f"{index:03d}-every-byte.tsv", to_windows_1252("\r\n".join(lines) + "\r\n"))
    elif kind == 10:
        # dates only: every odd date with a good label and amount
        lines = ["28/02/2024\tDEBUT\t-1,00"]
        for day in range(0, 33):
            for month in (0, 1, 2, 4, 12, 13):
                lines.append(f"{day:02d}/{month:02d}/{rng.choice([1900, 2000, 2023, 2024, 9999])}\tD\t-{day},{month:02d}")
        lines += [f"{odd_date(rng, 1, 2, 2024)}\tODD\t-1,00" for _ in range(40)]
        write(folder, f"{index:03d}-dates.tsv", to_windows_1252("\n".join(lines)))
    else:
        # labels over two lines, with every kind of break inside and after the quotes
        lines = []
        for i in range(rng.randint(5, 40)):
            label = two_line_label(rng, label_for(rng))
            lines.append(f"{1 + i % 28:02d}/06/2023\t{label}\t{amount_for(rng)}")
        ends = rng.choice(["\r\n", "\n", "\r"])
        write(folder, f"{index:03d}-two-line-labels.tsv", to_windows_1252(ends.join(lines) + ends))


OFX_HEADER = ("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
              "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n")
OFX_AMOUNTS = ["-45.30", "-45,30", "1.234,56", "1,234.56", "-1 234,56", "1.000.000", "1,000,000", "2500.00", "12",
               "+3.5", " 4,5 ", "abc", "", "-0,00", "1.2.3,4", "1,2,3.4", "00.00", "12.5a", "-", ".", ","]


def ofx_transaction(rng, index):
    amount = rng.choice(OFX_AMOUNTS)
    parts = [f"<STMTTRN><TRNTYPE>{rng.choice(['POS', 'CHECK', 'DIRECTDEP', 'PAYMENT', 'DEBIT'])}",
             f"<DTPOSTED>202405{1 + index % 28:02d}<TRNAMT>{amount}<FITID>P{index:09d}"]
    label = rng.choice(PLAIN_LABELS).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    shape = rng.randrange(9)
    if shape == 0:
        parts.append(f"<NAME>{label}<MEMO>M. DUPONT, SOCIETE")
    elif shape == 1:
        parts.append(f"<NAME>{label}</NAME>")
    elif shape == 2:
        parts.append(f"<MEMO>{label}</MEMO>")
    elif shape == 3:
        parts.append(f"<PAYEE><NAME>{label}<ADDR1>1 RUE X<CITY>PARIS</PAYEE><MEMO>{label}")
    elif shape == 4:
        parts.append(f"<PAYEE><NAME>{label}</NAME></PAYEE>")
    elif shape == 5:
        parts.append(f"<MEMO>{label}<NAME>AUSSI")
    elif shape == 6:
        parts.append("<CHECKNUM>1234567<MEMO>CHEQUE N\xb0 1234567")
    elif shape == 7:
        parts.append(f"<NAME>{label}<NAME>DEUX")
    else:
        parts.append("<MEMO></MEMO><NAME>")
    if rng.random() < 0.8:
        parts.append("</STMTTRN>")
    return "".join(parts)


def ofx_statement(rng, index, folder):
    """An OFX statement written by hand: the elements and values modify-ofx and show look at."""
    transactions = [ofx_transaction(rng, i) for i in range(rng.choice([0, 1, 2, 3, 10, 60]))]
    separator = rng.choice(["", "", "\r\n", "\n"])
    balance = rng.choice(OFX_AMOUNTS)
    body = separator.join([
        "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS><DTSERVER>20070530090507"
        "<LANGUAGE>FRE</SONRS></SIGNONMSGSRSV1>",
        "<BANKMSGSRSV1><STMTTRNRS><TRNUID>0000000000000<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
        "<CLTCOOKIE>0000000000000<STMTRS><CURDEF>EUR",
        "<BANKACCTFROM><BANKID>12345<BRANCHID>11111<ACCTID>1234567A123<ACCTTYPE>CHECKING<ACCTKEY>11</BANKACCTFROM>",
        "<BANKTRANLIST><DTSTART>20240501<DTEND>20240528"] + transactions + [
        "</BANKTRANLIST>" if rng.random() < 0.9 else "",
        f"<LEDGERBAL><BALAMT>{balance}<DTASOF>20240528</LEDGERBAL>",
        f"<AVAILBAL><BALAMT>{balance}<DTASOF>20240528</AVAILBAL>",
        f"<AVAILCASH>{rng.choice(OFX_AMOUNTS)}<UNITPRICE>{rng.choice(OFX_AMOUNTS)}<VALUE>{rng.choice(OFX_AMOUNTS)}"
        f"<TOTAL>{rng.choice(OFX_AMOUNTS)}<TRNAMTX>1,5<trnamt>2,5<BALAMT2>3,5",
        "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>"])
    header = rng.choice([OFX_HEADER, OFX_HEADER.replace("\r\n", "\n"), "", "OFXHEADER:100 ", " " * 1100 + "OFXHEADER:100\r\n"])
    text = header + body
    if rng.random() < 0.2:
        text = text[: rng.randint(0, len(text))]  # cut anywhere
    if rng.random() < 0.3:
        text += rng.choice(["\r\n", "\n", "\r\n\r\n", "  "])
    write(folder, f"{index:03d}-hand.ofx", to_windows_1252(text))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=20261213)
    parser.add_argument("--count", type=int, default=300, help="number of TSV-side files (default 300)")
    parser.add_argument("--ofx", type=int, default=30, help="number of hand-written OFX files (default 30)")
    parser.add_argument("folder")
    arguments = parser.parse_args()
    os.makedirs(arguments.folder, exist_ok=True)
    rng = random.Random(arguments.seed)
    specials = 0
    for index in range(arguments.count):
        if index % 4 == 3:  # one file in four is one of the files around the layout, in turn
            special_statement(rng, index, specials % 12, arguments.folder)
            specials += 1
        else:
            regular_statement(rng, index, arguments.folder)
    for index in range(arguments.ofx):
        ofx_statement(rng, arguments.count + index, arguments.folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
