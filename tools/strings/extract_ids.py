#!/usr/bin/env python3
"""Collects text ids cited in the design documents.

Reads the given markdown files, finds every cited text id (German 1000..3999,
English 4000..6999 = German + 3000) and the quoted texts next to it, and
writes a JSON file: for every German id the citations (file, line, snippet)
and the German / English text candidates found.  The candidates are a first
guess only; they are checked by reading the passages.

usage: extract_ids.py OUT.json FILE.md...
"""
import json
import re
import sys
from collections import defaultdict

KW = r"(?:string resources?|text resources?|strings?|resources?|res|texts?|ids?|Ids?|String|Res|Text|Resource)"
NUM = r"([1-6]\d{3})"
QUOTE_RE = re.compile(r'"([^"\n]*)"')
KW_RE = re.compile(r"\b(?:German |English )?" + KW + r"\s+(?:id\s+)?" + NUM + r"\b")
CHAIN_RE = re.compile(r"\s*(,|and|or|to|-|–|/|\+)\s*(?:" + KW + r"\s+)?" + NUM + r"\b")
BARE_QUOTE_RE = re.compile(r"(?<![\d.,:×x\-])\b" + NUM + r"(?=\s*\(?\")")
PAREN_RE = re.compile(r"\((?:string |res |id |resource )?" + NUM + r"(?:\)|,|;| /)")
ENG_RE = re.compile(r"\bEnglish\b")


def valid(n):
    return 1000 <= n <= 6999


def find_mentions(line):
    """(start, end, [ids]) for every id mention in a line of prose."""
    out = []
    taken = set()
    for m in KW_RE.finditer(line):
        ids = [int(m.group(1))]
        end = m.end()
        while True:
            c = CHAIN_RE.match(line, end)
            if not c:
                break
            n = int(c.group(2))
            if c.group(1) in ("to", "-", "–"):
                a = ids[-1]
                if a < n <= a + 40:
                    ids.extend(range(a + 1, n + 1))
                else:
                    break
            else:
                ids.append(n)
            end = c.end()
        ids = [i for i in ids if valid(i)]
        if ids:
            out.append((m.start(1), end, ids))
            taken.update(range(m.start(), end))
    for rx in (BARE_QUOTE_RE, PAREN_RE):
        for m in rx.finditer(line):
            if m.start(1) in taken:
                continue
            n = int(m.group(1))
            if valid(n):
                out.append((m.start(1), m.end(1), [n]))
                taken.update(range(m.start(1), m.end(1)))
    out.sort()
    return out


def split_cells(line):
    cells, cur, inq = [], "", False
    for ch in line.strip().strip("|"):
        if ch == '"':
            inq = not inq
        if ch == "|" and not inq:
            cells.append(cur.strip())
            cur = ""
        else:
            cur += ch
    cells.append(cur.strip())
    return cells


class Harvest:
    def __init__(self):
        self.cites = defaultdict(list)   # german id -> [(file, line, snippet)]
        self.de = defaultdict(list)      # german id -> [(text, where)]
        self.en = defaultdict(list)

    def cite(self, n, where, snippet):
        g = n - 3000 if n >= 4000 else n
        self.cites[g].append((where, snippet))
        return g

    def text(self, n, lang, q, where):
        g = n - 3000 if n >= 4000 else n
        if n >= 4000:
            lang = "en"
        (self.de if lang == "de" else self.en)[g].append((q, where))

    def prose(self, line, where):
        mentions = find_mentions(line)
        quotes = [(m.start(), m.end(), m.group(1)) for m in QUOTE_RE.finditer(line)]
        # drop mentions that lie inside a quote
        mentions = [mm for mm in mentions
                    if not any(qs < mm[0] < qe for qs, qe, _ in quotes)]
        for s, e, ids in mentions:
            for n in ids:
                self.cite(n, where, line[max(0, s - 120):e + 200])
        used = set()
        pre_done = set()
        # pre-quotes: "de" [/ "en"] (N)
        for s, e, ids in mentions:
            if len(ids) != 1:
                continue
            before = line[:s]
            m = re.search(r'"([^"\n]*)"(?:\s*/\s*"([^"\n]*)")?\s*\((?:German |string |res |resource |id )?$', before)
            if m:
                qs = m.start()
                self.text(ids[0], "de", m.group(1), where)
                used.add(qs)
                pre_done.add((s, ids[0]))
                if m.group(2) is not None:
                    self.text(ids[0], "en", m.group(2), where)
                    used.add(m.start(2) - 1)
        # post-quotes
        for k, (s, e, ids) in enumerate(mentions):
            nxt = mentions[k + 1][0] if k + 1 < len(mentions) else len(line)
            seg_q = [q for q in quotes if e <= q[0] < nxt and q[0] not in used]
            if not seg_q:
                continue
            if len(ids) > 1:
                # a list of ids followed by quotes: in order, optionally "/" then English
                qs_all = seg_q
                between = line[e:qs_all[0][0]]
                if len(between) > 30:
                    continue
                de_list, en_list, side = [], [], de_list if False else None
                side = de_list
                prev_end = e
                for q in qs_all:
                    gap = line[prev_end:q[0]]
                    if "/" in gap or ENG_RE.search(gap):
                        side = en_list
                    if len(gap) > 40:
                        break
                    side.append(q[2])
                    prev_end = q[1]
                lang0 = "en" if ids[0] >= 4000 else "de"
                if len(de_list) == len(ids):
                    for n, q in zip(ids, de_list):
                        self.text(n, lang0, q, where)
                if len(en_list) == len(ids):
                    for n, q in zip(ids, en_list):
                        self.text(n, "en", q, where)
                continue
            n = ids[0]
            first = seg_q[0]
            gap = line[e:first[0]]
            if re.search(r"[&+]|followed|then|and|or", gap):
                continue
            if (s, n) in pre_done and n < 4000:
                # "German" (N; "English")
                if len(gap) <= 12 or ENG_RE.search(gap):
                    self.text(n, "en", first[2], where)
                continue
            if len(gap) > 12 and not re.match(r'^\s*\((?:English|German)?\s*$', gap) \
                    and not re.match(r'^[\s,(]*(?:English|German)[^"]{0,20}$', gap):
                continue
            got_de = False
            if ENG_RE.search(gap):
                self.text(n, "en", first[2], where)
            else:
                self.text(n, "de", first[2], where)
                got_de = n < 4000
            if got_de and len(seg_q) > 1:
                q2 = seg_q[1]
                gap2 = line[first[1]:q2[0]]
                if re.match(r'^\s*(?:\(|/|,|;)?\s*(?:English(?: \w+ \d{4})?:?\s*|\(English\s*)?$', gap2) \
                        or re.match(r'^[^"]{0,40}\bEnglish\b[^"]{0,25}$', gap2) \
                        and not re.search(r'\b(?:string|res|resource)\s', gap2[:gap2.find("English")]):
                    self.text(n, "en", q2[2], where)

    def table(self, header, row, where):
        hc = [h.lower() for h in split_cells(header)]
        cells = split_cells(row)
        if len(cells) != len(hc):
            self.prose(row, where)
            return
        idcols = [i for i, h in enumerate(hc)
                  if re.search(r"\b(id|ids|string|res|resource|word id|caption id|text id)\b", h)
                  and "german" not in h and "english" not in h]
        decols = [i for i, h in enumerate(hc) if "german" in h and "english" not in h]
        encols = [i for i, h in enumerate(hc) if "english" in h and "german" not in h]
        structured = False
        for dc in decols:
            prev_ids = [i for i in idcols if i < dc]
            if not prev_ids:
                continue
            ic = prev_ids[-1]
            ids = [int(x) for x in re.findall(r"\b([1-6]\d{3})\b", cells[ic])]
            rng = re.match(r"^\s*([1-6]\d{3})\s*(?:to|-|–)\s*([1-6]\d{3})\s*$", cells[ic])
            if rng:
                ids = list(range(int(rng.group(1)), int(rng.group(2)) + 1))
            ids = [i for i in ids if valid(i)]
            if not ids:
                continue
            structured = True
            for n in ids:
                self.cite(n, where, row[:300])
            dq = QUOTE_RE.findall(cells[dc])
            if dq and len(dq) == len(ids) and not re.search(r"\d{4}", cells[dc]):
                for n, q in zip(ids, dq):
                    self.text(n, "de", q, where)
            ec = [i for i in encols if i > dc]
            if ec:
                eq = QUOTE_RE.findall(cells[ec[0]])
                if eq and len(eq) == len(ids) and not re.search(r"\d{4}", cells[ec[0]]):
                    for n, q in zip(ids, eq):
                        self.text(n, "en", q, where)
        if not structured:
            # a "German / English" column with the id inside or in an id column
            both = [i for i, h in enumerate(hc) if "german" in h and "english" in h]
            for bc in both:
                cell = cells[bc]
                m = re.match(r'^"([^"]*)"\s*/\s*"([^"]*)"', cell)
                ids = [int(x) for x in re.findall(r"\(([1-6]\d{3})\)", cell)]
                if not ids:
                    for ic in idcols:
                        ids += [int(x) for x in re.findall(r"^\s*([1-6]\d{3})\s*$", cells[ic])]
                if m and len(ids) == 1 and valid(ids[0]):
                    self.cite(ids[0], where, row[:300])
                    self.text(ids[0], "de", m.group(1), where)
                    self.text(ids[0], "en", m.group(2), where)
                    structured = True
        # prose over the row catches everything else (already-cited ids add nothing new)
        self.prose(row, where)


def main():
    out = sys.argv[1]
    h = Harvest()
    for path in sys.argv[2:]:
        name = path.rsplit("/", 1)[-1]
        lines = open(path, encoding="utf-8").read().split("\n")
        header = None
        for i, line in enumerate(lines):
            where = f"{name}:{i + 1}"
            line = line.strip() if line.lstrip().startswith("|") else line
            if line.startswith("|"):
                if header is None:
                    header = line
                    h.prose(line, where)
                elif re.match(r"^\|[\s|:-]+\|?$", line):
                    pass
                else:
                    h.table(header, line, where)
            else:
                header = None
                h.prose(line, where)
    data = {}
    for g in sorted(h.cites):
        data[g] = {"cites": h.cites[g], "de": h.de.get(g, []), "en": h.en.get(g, [])}
    for g in set(h.de) | set(h.en):
        if g not in data:
            data[g] = {"cites": [], "de": h.de.get(g, []), "en": h.en.get(g, [])}
    json.dump(data, open(out, "w", encoding="utf-8"), ensure_ascii=False, indent=0)
    print(len(data), "ids;", sum(1 for d in data.values() if d["de"]), "with German;",
          sum(1 for d in data.values() if d["en"]), "with English")


if __name__ == "__main__":
    main()
