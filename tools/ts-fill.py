#!/usr/bin/env python3
"""Fills unfinished entries of a Qt .ts catalogue from a table of Polish source -> English lines.

usage: ts-fill.py CATALOGUE.ts TABLE.tsv
TABLE.tsv: one "source<TAB>translation" per line (\\n inside either stands for a line break).
Entries already translated are left alone; sources still untranslated afterwards are listed.
"""
import sys
import xml.etree.ElementTree as ET

def main():
    ts_path, table_path = sys.argv[1], sys.argv[2]
    table = {}
    with open(table_path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or "\t" not in line:
                continue
            src, dst = line.split("\t", 1)
            table[src.replace("\\n", "\n")] = dst.replace("\\n", "\n")
    tree = ET.parse(ts_path)
    missing = []
    for msg in tree.iter("message"):
        src = msg.findtext("source")
        tr = msg.find("translation")
        if tr is None or tr.get("type") != "unfinished":
            continue
        if src in table:
            forms = tr.findall("numerusform")
            if forms:
                for form in forms:
                    form.text = table[src]
            else:
                tr.text = table[src]
            del tr.attrib["type"]
        else:
            missing.append(src)
    with open(ts_path, "wb") as f:
        f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(f, encoding="utf-8", xml_declaration=False)
    for m in missing:
        print("untranslated:", m)
    return 1 if missing else 0

if __name__ == "__main__":
    sys.exit(main())
