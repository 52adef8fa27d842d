#!/usr/bin/env python3
"""Writes the record definitions of dictionary/ from the JSON transcription of the definition tables.

    tools/gen_dictionary.py <json-dir> [<repository-root>]

For every domain below it writes dictionary/<domain>/<domain>.h (the thin classes of the domain) and one
dictionary/<domain>/<file>.cpp per definition (its description as a compact table, its constructor), and
dictionary/dictionary.cpp (RegisterDictionary and UnregisterDictionary in the start order). The output is
committed; the build does not run this script.
"""

import json
import subprocess
import os
import sys

# Domains in start order: the reference files first, every parent before the children that refer to it.
# (json file, folder, what the domain's header says it holds)
DOMAINS = [
    ("4.102", "reference", "the reference files: countries, currencies, languages and VAT rates"),
    ("4.103", "sizes", "size runs, size-run assignments, re-sortings, season names, seasons and variants"),
    ("3.115", "connection", "the connection settings file"),
]

WIDTH = 118


def cstr(s):
    if s is None:
        return "nullptr"
    out = []
    for ch in s:
        if ch in '"\\':
            out.append("\\" + ch)
        elif ord(ch) < 0x20:
            out.append("\\x%02x" % ord(ch))
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def field_expr(f, name, offset):
    """The builder expression of a field (or a group member with its name pattern and first offset)."""
    a = f["attrs"]
    kind = f["kind"]
    cap = cstr(f.get("caption"))
    head = {
        "String": lambda: "Str(%s, %s, %d, %d, %d, %d, %d)" % (cstr(name), cap, offset, f["length"],
                                                               a["display"], a["min_len"], a["max_len"]),
        "Integer": lambda: "Int(%s, %s, %d, %d, %d, %d)" % (cstr(name), cap, offset, f["length"], f["storage"],
                                                            a["digits"]),
        "Int64": lambda: "Int64(%s, %s, %d, %d, %d, %d)" % (cstr(name), cap, offset, f["length"], f["storage"],
                                                            a["digits"]),
        "Float": lambda: "Flt(%s, %s, %d, %d, %d, %d, %d)" % (cstr(name), cap, offset, f["length"], f["storage"],
                                                              a["digits"], a["decimals"]),
        "Char": lambda: "Chr(%s, %s, %d, {%s})" % (cstr(name), cap, offset,
                                                    ", ".join(cstr(v) for v in a["values"])),
        "Datum": lambda: "Dat(%s, %s, %d, %d, %d)" % (cstr(name), cap, offset, f["length"], f["storage"]),
        "Zeit": lambda: "Zeit(%s, %s, %d, %d, %d, %d)" % (cstr(name), cap, offset, f["length"], f["storage"],
                                                          a["time_form"]),
        "IntPair": lambda: "Pair(%s, %s, %d, %d, %d, %d)" % (cstr(name), cap, offset, f["length"], f["storage"],
                                                             a["pair_exp"]),
    }[kind]()
    parts = [head]
    if kind == "String" and a.get("string_flags"):
        parts.append(".flags(0x%02X)" % a["string_flags"])
    if kind in ("Integer", "Int64", "Float"):
        parts.append(".range(%s, %s)" % (cstr(a["min"]), cstr(a["max"])))
    if kind == "Datum":
        parts.append(".days(%d, %d)" % (a["days_min"], a["days_max"]))
        if a.get("inverted"):
            parts.append(".inverted()")
    if kind != "IntPair":
        d, e = a.get("default"), a.get("empty")
        defaults = {"String": "", "Char": "", "Integer": "0", "Int64": "0", "Float": "0", "Datum": "",
                    "Zeit": ""}
        if not (kind == "String" and d == "" and e == ""):
            if d is None or e is None:
                raise SystemExit("%s: open default or empty value" % name)
            parts.append(".val(%s, %s)" % (cstr(d), cstr(e)))
    if a.get("domain"):
        parts.append(".dom(%s)" % cstr(a["domain"]))
    if not a["changeable"]:
        parts.append(".fixed()")
    if a["required"]:
        parts.append(".req()")
    for k, s in f.get("keys", []):
        parts.append(".key(%d, %d)" % (k, s))
    if f["class"].endswith("KeyFeld") and not f.get("keys"):
        parts.append(".keyField()")
    if not f["bound"]:
        parts.append(".unbound()")
    mode = f.get("caption_mode", "format")
    if mode != "format":
        parts.append(".captions(CaptionMode::%s)" % mode.capitalize())
    return parts


def wrap(parts, indent):
    """Joins builder parts into lines of at most WIDTH characters, continuing under the first."""
    lines, line = [], " " * indent + parts[0]
    for p in parts[1:]:
        if len(line) + len(p) + 1 > WIDTH:
            lines.append(line)
            line = " " * (indent + 4) + p
        else:
            line += p
    lines.append(line)
    return "\n".join(lines)


def items_code(d):
    out = []
    for it in d["items"]:
        if it["item"] == "field":
            out.append(wrap(field_expr(it, it["name"], it["offset"]), 8) + ",")
            continue
        members = it["members"]
        if it["holder"] is None:
            assert len(members) == 1
            m = members[0]
            head = "        Loop(%d, %d, %d, " % (it["lo"], it["hi"], it["stride"])
            parts = field_expr(m, m["name_pattern"], m["base_offset"])
            parts[0] = head.lstrip() + parts[0]
            out.append(wrap(parts, 8) + "),")
        else:
            if it["holder_parent"]:
                raise SystemExit("%s: nested holders are not written yet" % d["class"])
            out.append("        Holder(%s, %d, %d, %d, {" % (cstr(it["holder_class"]), it["lo"], it["hi"],
                                                            it["stride"]))
            for m in members:
                out.append(wrap(field_expr(m, m["name_pattern"], m["base_offset"]), 12) + ",")
            out.append("        }),")
    return "\n".join(out)


def spec_code(d):
    cs = d["create_spec"]
    lines = ["    .spec = {%d, %d, 0x%04X, %d, {" % (cs["record_length"], cs["page_size"], cs["file_flags"],
                                                   cs["preallocation"])]
    lines.append("        // key, segment, position, length, flags, type")
    for s in cs["segments"]:
        lines.append("        {%d, %d, %d, %d, 0x%04X, %d}," % (s["key"], s["segment"], s["position"], s["length"],
                                                              s["flags"], s["type"]))
    lines.append("    }},")
    return "\n".join(lines)


def links_code(d):
    if not d["links"]:
        return "    .links = {},"
    lines = ["    .links = {"]
    for l in d["links"]:
        lines.append("        {{%s}, %s, %d}," % (", ".join(cstr(c) for c in l["children"]), cstr(l["parent"]),
                                                  l["parent_key"]))
    lines.append("    },")
    return "\n".join(lines)


def unit_name(d):
    return d["class"][1:].lower()


def check(d):
    if d["kind"] != "file":
        raise SystemExit("%s: message definitions are not written yet" % d["class"])
    dep = d["departures"]
    if dep["variant_key"]:
        raise SystemExit("%s: variant keys are not written yet" % d["class"])
    derived = dep["derived_keys"]
    if derived and (derived["on_write"]["rule"] != "copy" or derived["on_key_fill"]["handover"] != "KeyDatenAssign"
                    or derived["on_key_fill"]["transform"]):
        raise SystemExit("%s: this kind of derived key is not written yet" % d["class"])


def departures_code(d):
    dep = d["departures"]
    lines = []
    if dep["variant"]:
        v = dep["variant"]
        lines.append("    .variant = {%s, {" % cstr(v["selector"]))
        for c in v["cases"]:
            lines.append("        {{%s}, {%s}}," % (", ".join(cstr(k) for k in c["kinds"]),
                                                 ", ".join(cstr(f["name"]) for f in c["fields"])))
        lines.append("    }},")
    if dep["derived_keys"]:
        lines.append("    .derived = {")
        for p in dep["derived_keys"]["pairs"]:
            lines.append("        {%s, %s}," % (cstr(p["source"]), cstr(p["copy"])))
        lines.append("    },")
    return "".join("\n" + l for l in lines)


def definition_cpp(d, domain):
    check(d)
    cls = d["class"]
    head = "// %s %s: the record definition of \"%s\" (data group %s).\n" % (
        cls, cstr(d["caption"]), d["file_name"], d["data_group"])
    body = """{head}// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
#include "dictionary/{domain}/{domain}.h"

using namespace dictionary;

const Definition &{cls}::Description()
{{
    static const Definition d{{
    .className = {cls_s}, .caption = {cap}, .fileName = {file}, .dataGroup = {group},
    .internalName = {iname}, .codes = {codes}, .postingArea = {posting},
    .recordBuffer = {rb}, .keyBuffer = {kb},
    .items = {{
{items}
    }},
{spec}
{links}{departures}
    }};
    return d;
}}

{cls}::{cls}(QObject *owner) : TableFile(owner, Description())
{{
    runConstructionStep();
}}
""".format(head=head, domain=domain, cls=cls, cls_s=cstr(cls), cap=cstr(d["caption"]), file=cstr(d["file_name"]),
           group=cstr(d["data_group"]), iname=cstr(d["internal_name"]), codes=cstr(",".join(d["codes"])),
           posting=cstr(d["posting_area"]), rb=d["record_buffer_length"], kb=d["key_buffer_length"],
           items=items_code(d), spec=spec_code(d), links=links_code(d), departures=departures_code(d))
    return body


def domain_h(defs, domain, what):
    lines = ["// The record definitions of %s." % what,
             "// Written by tools/gen_dictionary.py; change the generator or its input, not this file.",
             "#pragma once", "", '#include "dictionary/core/tablefile.h"', ""]
    for d in defs:
        cls = d["class"]
        lines += ["// %s, file \"%s\"." % (cstr(d["caption"]), d["file_name"]),
                  "class %s : public dictionary::TableFile" % cls, "{", "public:",
                  "    explicit %s(QObject *owner = nullptr);" % cls,
                  "    static const dictionary::Definition &Description();", "};"]
        if d["record_type"]:
            lines.append("using %s = dictionary::Satz;" % d["record_type"])
        lines.append("")
    return "\n".join(lines)


def dictionary_cpp(started):
    lines = ["// Start and end of the dictionary: every definition's class and links, parents first.",
             "// Written by tools/gen_dictionary.py; change the generator or its input, not this file.",
             '#include "dictionary/dictionary.h"', "", '#include "dictionary/core/registry.h"']
    for domain in sorted({dom for dom, _ in started}):
        lines.append('#include "dictionary/%s/%s.h"' % (domain, domain))
    lines += ["", "using dictionary::registerFile;", "using dictionary::unregisterFile;", ""]
    lines += ["void RegisterDictionary()", "{"]
    lines += ["    registerFile<%s>();" % d["class"] for _, d in started]
    lines += ["}", "", "void UnregisterDictionary()", "{"]
    lines += ["    unregisterFile<%s>();" % d["class"] for _, d in reversed(started)]
    lines += ["}", ""]
    return "\n".join(lines)


def write(path, text):
    """Writes `text` through clang-format with the tree's style, so regenerated files match the committed ones."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    style = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".clang-format")
    text = subprocess.run(["clang-format", "--style=file:" + style, "--assume-filename=" + path],
                          input=text, capture_output=True, text=True, check=True).stdout
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    src = sys.argv[1]
    root = sys.argv[2] if len(sys.argv) == 3 else os.path.join(os.path.dirname(__file__), "..")
    started = []
    for part, domain, what in DOMAINS:
        with open(os.path.join(src, part + ".json"), encoding="utf-8") as f:
            defs = json.load(f)
        for d in defs:
            write(os.path.join(root, "dictionary", domain, unit_name(d) + ".cpp"), definition_cpp(d, domain))
            started.append((domain, d))
        write(os.path.join(root, "dictionary", domain, domain + ".h"), domain_h(defs, domain, what))
    write(os.path.join(root, "dictionary", "dictionary.cpp"), dictionary_cpp(started))


if __name__ == "__main__":
    main()
