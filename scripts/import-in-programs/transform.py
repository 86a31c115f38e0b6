#!/usr/bin/python3
"""Make a variant of a file Relvo wrote: transform.py none|mdy|utf8 SOURCE DESTINATION.

none: copy; mdy: QIF dates DD/MM/YYYY written MM/DD/YYYY; utf8: a Windows-1252 OFX (ENCODING:USASCII,
CHARSET:1252) rewritten as ENCODING:UTF-8, CHARSET:NONE with a UTF-8 body (an OFX already in UTF-8 is copied).
"""
import re
import sys

how, source, destination = sys.argv[1:4]
data = open(source, "rb").read()
if how == "mdy":
    data = re.sub(rb"(?m)^D(\d\d)/(\d\d)/(\d{4})", lambda m: b"D%s/%s/%s" % (m.group(2), m.group(1), m.group(3)), data)
elif how == "utf8" and b"CHARSET:1252" in data[:400]:
    text = data.decode("cp1252").replace("ENCODING:USASCII", "ENCODING:UTF-8", 1).replace("CHARSET:1252", "CHARSET:NONE", 1)
    data = text.encode("utf-8")
open(destination, "wb").write(data)
