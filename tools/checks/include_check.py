#!/usr/bin/env python3
"""Each source file includes the headers of the project's declarations it uses.

The build compiles a folder's sources in unity batches, eight files as one
unit; a file that uses one of our functions, variables or types without
including its header still compiles when a file before it in the batch
included that header, and a build of single files stops. This check finds
such a file without compiling anything: it lists the names each project
header declares at namespace level, follows each source file's own
#include "..." lines through the project's headers, and reports a name the
file uses that is declared only in headers outside what it includes and
that none of those included headers even mentions.

usage: include_check.py <source folder>     (exit 1 and one line per fault)
"""
import os
import re
import sys

ROOTS = ["src", "tests", "tools", "bench"]
INCLUDE_DIRS = ["src", "tests/support", "tests/fuel", "tools/mkdata"]

IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
KEYWORDS = {"return", "using", "namespace", "template", "typedef", "friend",
            "public", "private", "protected", "case", "default", "else", "if",
            "for", "while", "switch", "do", "operator", "static_assert"}


CXX_WORDS = {"void", "bool", "char", "int", "long", "short", "float", "double", "unsigned",
             "signed", "auto", "const", "constexpr", "static", "inline", "virtual", "explicit",
             "override", "final", "noexcept", "typename", "struct", "class", "enum", "union",
             "true", "false", "nullptr", "this", "sizeof", "decltype"}


def strip_comments_and_strings(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r'R"([^(]*)\(.*?\)\1"', '""', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\\n])*'", "''", text)
    return text


def top_level_names(code):
    """Names declared at namespace level, with their kind: a type defined
    there, a free function, a variable (extern or constexpr) or a macro.
    Such declarations start in column 0 (the project never indents a
    namespace's contents); a forward declaration of a type is no
    declaration here, since it is not what a user of the type includes."""
    names = {}
    for line in code.split("\n"):
        if line.startswith("#define"):
            m = IDENT.match(line[len("#define"):].strip())
            if m:
                names[m.group(0)] = "any"
            continue
        if not line or line[0] in " \t#}{)":
            continue
        m = re.match(r"(?:template\s*<.*>\s*)?(?:struct|class|union|enum(?:\s+class)?)\s+([A-Za-z_]\w*)\s*([^;]*)$", line)
        if m:
            names[m.group(1)] = "any"
            continue
        if re.match(r"(?:template\s*<.*>\s*)?(?:struct|class|union|enum)\b", line):
            continue
        m = re.match(r"using\s+([A-Za-z_]\w*)\s*=", line)
        if m:
            names[m.group(1)] = "any"
            continue
        first = IDENT.match(line)
        if not first or first.group(0) in KEYWORDS:
            continue
        head = re.split(r"[=;{\[]", line, 1)[0]
        if line.startswith("extern ") or re.match(r"(?:inline\s+)?(?:static\s+)?constexpr\b", line):
            if "(" not in head:
                ids = IDENT.findall(head)
                if len(ids) >= 2:
                    names[ids[-1]] = "any"
                continue
        if "(" in head:
            before = head.split("(", 1)[0]
            # A member defined out of its class is no free function.
            if "operator" in before or re.search(r"::\s*\w+\s*$", before):
                continue
            ids = IDENT.findall(before)
            if len(ids) >= 2:
                names.setdefault(ids[-1], "call")
    return names


def defined_members(code):
    """Names a source file defines out of their class (`T C::name(`,
    `struct C::Name`): its own, as its top-level declarations are."""
    names = set()
    for m in re.finditer(r"^[^\s#].*?\b\w+::(\w+)\s*[({]", code, re.M):
        names.add(m.group(1))
    for m in re.finditer(r"^(?:struct|class|enum(?:\s+class)?)\s+[\w:]*::(\w+)", code, re.M):
        names.add(m.group(1))
    return names


def class_members(code):
    """The names each class or struct of a header declares inside its body
    (indented lines): member functions, data members, nested types and
    enumerators, by the class's name."""
    members = {}
    current = None
    for line in code.split("\n"):
        m = re.match(r"(?:template\s*<.*>\s*)?(?:struct|class|union)\s+(\w+)[^;]*$", line)
        if m:
            current = members.setdefault(m.group(1), set())
            continue
        if line.startswith("};"):
            current = None
            continue
        if current is not None and line[:1].isspace():
            for n in re.finditer(r"(?:^|[\s*&>,{])(\w+)\s*(?:[=;(,{}\[]|$)", line):
                current.add(n.group(1))
    return members


def classes_used_inside(code):
    """The classes whose members a source file may name unqualified: those
    it defines functions of (`C::f`), derives from, or writes fixtures'
    tests of (`TEST_F(C, ...)`)."""
    names = set(re.findall(r"\b(\w+)\s*::\s*~?\w+\s*\(", code))
    names |= set(re.findall(r"\b(?:public|protected|private)\s+(?:[\w:]*::)?(\w+)", code))
    names |= set(re.findall(r"\bTEST_[FP]\s*\(\s*(\w+)", code))
    return names


def used_names(code):
    """Identifiers the code uses unqualified or through the project's own
    namespaces: not members (after . or ->), not another namespace's. Each
    with whether it is called (followed by a parenthesis or a template's
    angle bracket)."""
    used = {}
    for m in IDENT.finditer(code):
        i = m.start()
        j = i - 1
        while j >= 0 and code[j] in " \t\n":
            j -= 1
        if j >= 0 and code[j] == ".":
            continue
        if j >= 1 and code[j - 1:j + 1] == "->":
            continue
        if j >= 1 and code[j - 1:j + 1] == "::":
            k = j - 2
            while k >= 0 and code[k] in " \t\n":
                k -= 1
            q = k
            while q >= 0 and (code[q].isalnum() or code[q] == "_"):
                q -= 1
            qualifier = code[q + 1:k + 1]
            if qualifier not in ("crv", "crvtest", ""):
                continue
        k = m.end()
        while k < len(code) and code[k] in " \t\n":
            k += 1
        called = k < len(code) and code[k] in "(<"
        used[m.group(0)] = used.get(m.group(0), False) or called
    return used


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    files = []
    for root in ROOTS:
        for d, subdirs, fs in os.walk(os.path.join(top, root)):
            # Test data holds files that are no part of the build.
            if d == os.path.join(top, "tests"):
                subdirs[:] = [x for x in subdirs if x != "data"]
            files += [os.path.join(d, f) for f in fs if f.endswith((".h", ".cpp"))]
    code = {}
    includes = {}
    for f in files:
        with open(f, encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        includes[f] = INCLUDE.findall(text)
        code[f] = strip_comments_and_strings(text)
    headers = [f for f in files if f.endswith(".h")]
    declared_in = {}
    kind = {}
    for h in headers:
        for n, k in top_level_names(code[h]).items():
            declared_in.setdefault(n, set()).add(h)
            kind[n] = "any" if kind.get(n) == "any" else k
    members = {h: class_members(code[h]) for h in headers}

    def resolve(name, frm):
        for base in [os.path.dirname(frm)] + [os.path.join(top, d) for d in INCLUDE_DIRS]:
            p = os.path.normpath(os.path.join(base, name))
            if p in code:
                return p
        return None

    closure_cache = {}

    def closure(f):
        if f in closure_cache:
            return closure_cache[f]
        seen = set()
        stack = [f]
        while stack:
            g = stack.pop()
            for inc in includes[g]:
                p = resolve(inc, g)
                if p and p not in seen:
                    seen.add(p)
                    stack.append(p)
        closure_cache[f] = seen
        return seen

    def includable(h, frm):
        """Whether `frm` could include `h` by the include folders."""
        d = os.path.dirname(h)
        return d == os.path.dirname(frm) or h.startswith(os.path.join(top, "src") + os.sep) or \
            any(d == os.path.join(top, x) for x in INCLUDE_DIRS)

    def declared_locally(n, text):
        for m in re.finditer(r"(\w+|[>*&,])\s*[*&]?\s*\b" + re.escape(n) + r"\s*[=({;,\[):}]", text):
            if m.group(1) not in ("return", "else", "case", "new", "throw", "delete", "co_return", "sizeof"):
                return True
        return False

    faults = []
    for f in sorted(x for x in files if x.endswith(".cpp")):
        inc = closure(f)
        own = set(top_level_names(code[f])) | defined_members(code[f])
        member_names = set()
        inside = classes_used_inside(code[f])
        for h in inc | {f}:
            for cls, names in (members[h] if h in members else class_members(code[f])).items():
                if cls in inside:
                    member_names |= names
        for n, called in sorted(used_names(code[f]).items()):
            hs = {h for h in declared_in.get(n, ()) if includable(h, f)}
            if not hs or n in own or hs & inc or n in member_names or n in CXX_WORDS:
                continue
            if kind[n] == "call" and not called:
                continue
            if declared_locally(n, code[f]):
                continue
            where = ", ".join(sorted(os.path.relpath(h, top) for h in hs))
            faults.append(f"{os.path.relpath(f, top)}: uses {n} without including {where}")
    for line in faults:
        print(line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
