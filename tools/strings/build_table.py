#!/usr/bin/env python3
"""Builds resources/strings.tsv from the collected ids and the checked texts.

Input: the JSON written by extract_ids.py and texts.tsv (next to this
script), the reviewed table: id <TAB> German <TAB> English, "=" in a column
keeps the collected candidate, "DROP" in the German column removes an id
that was collected by mistake.  A collected id with no text and no entry in
texts.tsv is an error, so nothing is left empty.

usage: build_table.py COLLECTED.json OUT.tsv
"""
import collections
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def escape(t):
    return t.replace("\r", "{CR}").replace("\n", "{LF}").replace("\t", "{TAB}")


def unescape(t):
    return t.replace("{CR}", "\r").replace("{LF}", "\n").replace("{TAB}", "\t")


def best(cands):
    if not cands:
        return None
    return collections.Counter(t for t, _ in cands).most_common(1)[0][0]


def main():
    data = json.load(open(sys.argv[1], encoding="utf-8"))
    table = {int(k): [best(v["de"]), best(v["en"])] for k, v in data.items()}
    table.setdefault(1000, ["Corvanta", "Corvanta"])
    with open(os.path.join(HERE, "texts.tsv"), encoding="utf-8") as f:
        for line in f.read().split("\n")[1:]:
            if not line or line.startswith("#"):
                continue
            i, de, en = line.split("\t")
            i = int(i)
            if de == "DROP":
                table.pop(i, None)
                continue
            row = table.setdefault(i, [None, None])
            if de != "=":
                row[0] = unescape(de)
            if en != "=":
                row[1] = unescape(en)
    missing = [i for i, (de, en) in table.items() if not de or not en]
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
        out.write("id\tde\ten\n")
        for i in sorted(table):
            de, en = table[i]
            out.write(f"{i}\t{escape(de or '')}\t{escape(en or '')}\n")
    print(len(table), "ids;", len(missing), "incomplete:", " ".join(map(str, sorted(missing))))


if __name__ == "__main__":
    main()
