#!/usr/bin/env python3
"""Writes the record definitions of dictionary/ from the definition tables in tools/dictionary/.

    tools/gen_dictionary.py                     writes dictionary/ from tools/dictionary/<domain>.json
    tools/gen_dictionary.py import <json-dir>   refreshes tools/dictionary/<domain>.json from a transcription

The tables are the source: change a table and run the script. For every domain it writes
dictionary/<domain>/<domain>.h (the thin classes of the domain) and one dictionary/<domain>/<file>.cpp per
definition (its description, its constructor), and dictionary/dictionary.cpp (RegisterDictionary and
UnregisterDictionary in the start order). The output is committed; the build does not run this script.

The import step takes the definitions of each domain's classes from the JSON files of a transcription
directory, drops what only records where a value was read and what follows from other values, applies the
decisions below, and writes the domain's table.
"""

import glob
import json
import os
import re
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TABLES = os.path.join(ROOT, "tools", "dictionary")

# Domains in start order, every parent before the children that refer to it, and within a domain the
# definitions in their start order: (folder, what the domain's header says it holds, classes).
DOMAINS = [
    ("reference", "the reference files: countries, currencies, languages and VAT rates",
     ["TLdfile", "Twhfile", "TLgfile", "Tmwfile"]),
    ("sizes", "size runs, size-run assignments, re-sortings, season names, seasons and variants",
     ["Tggfile", "Tggzfile", "Tnsofile", "Tsbfile", "TStfile", "Tvrfile"]),
    ("articles", "articles and their descriptions, article attributes and labels, main groups, product groups "
     "and product types, article groups, write-downs and disposition codes",
     ["Taafile", "Taastfile", "Tastafile", "Tbzfile", "Tartefile", "Tvartfile", "TSWGFile",
      "Tfarbfile", "Tmatfile", "Tmetfile", "Tmmfile", "TWertFile", "Teanfile", "Teietfile", "Tfretfile",
      "Thgfile", "Twgsfile", "Twgnfile", "Tptypfile", "Twgwefile", "Tawgsfile",
      "Tagrsfile", "Tagrfile", "Tabkzfile", "Tagfile", "Tdikzfile"]),
    ("stock", "branch stock, movements, branch transfers, shelf assignments, mobile data entry and inventory",
     ["Tbffile", "Tbnefile", "Tfilafile", "Trenrfile", "TMDEFile", "Tiafile", "Tivfile", "Tiznfile", "Tzfefile"]),
    ("catalogue", "catalogues and catalogue articles, the catalogue import, catalogue orders and discounts, and "
     "the picture files",
     ["Tkatafile", "Tkanufile", "Tartifile", "Tausffile", "Tkorgfile", "Tfedwfile", "Tmemafile", "Tpreifile",
      "Tkaggfile", "Tkilgfile", "Tkimofile", "Tkisgfile", "Tliggfile", "Tkaaufile", "Trabfile", "Trabkfile",
      "TBildFile", "TCBilFile", "TFBilFile", "TKBilFile"]),
    ("purchasing", "supplier orders and order numbers, purchase conditions and discounts, supplier article-number "
     "formats, fixed assortments, imported dispositions, the price history and collective articles",
     ["TAuftfile", "Th2file", "Tazbfile", "Tkondfile", "Tkontfile", "Trabafile", "Trablfile", "Tvtfile",
      "Tlfasfile", "Tlfacfile", "Tfsfile", "Tfestfile", "Tfsrfile", "Tfsorfile", "Tdiimfile", "Tzpfile",
      "Tps56file"]),
    ("connection", "the connection settings file", ["Tcnctfile"]),
    ("partner", "business partners with their index, numbers, groups, features and organisation units, the partner "
     "selection, addresses, customer and supplier data, the customer bonus, orders, article sales, calculation "
     "tables, receipt-print settings and mail",
     ["TGepFile", "Tgeptfile", "Tgnumfile", "Tgstafile", "Tgbfile", "Tgmerfile", "Tmerfile", "Tzgfile", "TOrgeFile",
      "Tselfile", "Tadlfile", "Tadrfile", "Tadsfile", "Tkulifile", "Tbonufile", "Tatkfile", "Tatpfile", "Taufile",
      "Tbetafile", "Tbondfile", "Tsstafile", "Tmstafile", "Tmanhfile", "Tmempfile", "Tmkenfile", "Tmstifile"]),
    ("sale", "till reconciliation, cash desks and means of payment, currency units, faulty sales, salespeople, "
     "premiums and sales marks, services rendered, complaints, returns to supplier and the sales statistics work "
     "files",
     ["Tabfile", "Tkvfile", "Tkvzmfile", "Tzmfile", "Twefile", "Twegzfile", "TFvkFile", "Tvknfile", "Tvkprfile",
      "Tvkzfile", "Tupbzfile", "Tupprfile", "Tlsnfile", "Tlstfile", "Trmlfile", "Tretfile", "Tretnfile", "Tverkfile",
      "Tpraefile"]),
    ("plan", "plan groups with their control records, limits, sizes and work files, size distributions, the PV "
     "files, the business comparison and the list texts",
     ["Tpgfile", "Tpgstfile", "Tpglfile", "Tpgrfile", "Tpgrsfile", "Tpgtifile", "Tgvstfile", "Tgvdafile", "TPVASFile",
      "TPVGPFile", "TPVIVFile", "Tbvdfile", "Tbvrnfile", "Ttnumfile"]),
    ("doc", "the complaint print files, the print interface record, label and list print files, print-queue "
     "references and output, document print work files, single labels, the report field catalogue, selection and "
     "grid files, and the work files of the sales statistics and of the season-group report",
     ["Tredrfile", "Triosfile", "Triofile", "Tiofile", "Tioetfile", "Tiolnfile", "Tbelifile", "Tboutfile",
      "Tbelkfile", "Tbelpfile", "Tbelzfile", "Teinzfile", "Tcrfifile", "Tcselfile", "Tctabfile", "Tfkzfile",
      "Tkuumfile", "Tkuvkfile", "Tmkzfile", "Tvstafile", "Tslkerfile", "Tssegfile", "Tsrstfile", "Tsrasfile",
      "Tsrpgfile", "TSrepefile", "Tsrfifile", "Tsrfpfile", "Tsrkefile", "Tsrvofile", "Tsvorfile", "Tsvstfile"]),
    ("system", "the system's own data: computers and their communication relations, users, logins and rights, "
     "employees and time recording, parameters and edit-control memory, the menu tree, logical locks, processing "
     "states, update versions and process records, message and text files, numbering, transfer filters, clients, "
     "logos, terminals and screen masks, name pairs, usage frequencies, internet addresses, scripts and "
     "assignments",
     ["Trkomfile", "Trobjfile", "Trtypfile", "TRvrFile", "TWpFile", "Twpffile", "Tmitafile", "Tzeitfile",
      "Tparmfile", "Tpmfile", "Tpersedfile", "Tsmenfile", "Tsmpdfile", "Tsmzofile", "TSpfile", "Tttfile", "Tuvrfile",
      "Tpvrfile", "Tifnfile", "Tkommfile", "Toletfile", "Ttxtnfile", "Tanfile", "Tlfnrfile", "Tnkfile", "Tfidefile",
      "Tfikofile", "Tmandfile", "Tlogofile", "Tlogzfile", "Ttermfile", "Tmaskfile", "TFreqFile", "Thkfile",
      "TINETfile", "Tsrepfile", "Tzofile"]),
    ("finance", "bank accounts, movements and statements, the general ledger, the accounting export, open items and "
     "exchange rates",
     ["Tbkvfile", "Tbankfile", "Tbazfile", "Tskfile", "Tskhfile", "Tskzfile", "Tbilfile", "Tguvfile", "Tsrvtfile",
      "Tsrvfile", "Texpofile", "Tfbdefile", "Tfbexfile", "Topfile", "Topsfile", "Tksfile"]),
    ("messages", "the transfer format: the frame records, binary blocks, the empty message and the messages on "
     "articles, article reading and selection, goods receipt, pictures, file deletion, deletions, recovery, stock, "
     "prices, bonus, scripts and season-group lists",
     ["TPkpfmsg", "TPendmsg", "TUkpfmsg", "TUendmsg", "TUvspmsg",
      "Tbn00", "Tbn01", "Tbn02", "Tbn04", "Tbn08", "Tbn16", "Tbn32", "TNull",
      "Tagrsmsg", "Tartdmsg", "Tartumsg", "Tbvarmsg", "Tatkzmsg", "Tliefmsg",
      "Tartldefmsg", "Tarttdefmsg", "Tartselstrgmsg", "Tartselmsg", "Tdwdtmsg", "Twendmsg", "TDBBild",
      "TDeleteFileMsg", "Tfildelmsg", "Tkatdelmsg", "Tpgdelmsg", "Tpgstdelmsg", "Tfsdmsg", "TPVDIMsg", "TPVDGMsg",
      "TPVDAMsg", "Tvolomsg", "Tfsamsg", "Tfsramsg", "Tnabumsg", "Tnkmsg", "TMAANMsg", "TMAFIMsg", "TMAENMsg",
      "Tbneumsg", "TBONIMsg", "Tbeprmsg", "Tprrcmsg", "Tgvmsg", "Tvkwmsg", "TSRepMsg", "Tartsaimsg"]),
]

# Modules written by hand that start with the dictionary: (header, start routine, end routine). They start
# after every definition and end before the first definition ends.
MODULES = [
    ("dictionary/system/rkrtabelle.h", "startRoutingTables", "endRoutingTables"),
]

# Keys that say where a value was read or what the transcription made of it, and values that follow from
# others, by the key under which their object stands (None: a definition); the import drops them.
DROPPED = {
    None: {"part", "source", "source_unit", "notes", "record_type_note", "default_open_mode", "field_count"},
    "items": {"source_line", "notes", "caption_cell", "implicit", "open", "no", "count"},
    "members": {"source_line", "notes", "caption_cell", "implicit", "open"},
    "links": {"source_line"},
    "departures": {"extra_overrides"},
    "variant": {"source", "compare", "unmatched"},
    "variant_key": {"compare"},
    "family": {"table_line"},
    "on_key_fill": {"note"},
    "create_spec": {"length", "number_of_keys"},
    "segments": {"covers", "fields_stated"},
    "keys": {"length"},
}

# A text that still names where it was read: a numbered section or a file of the document. The two words
# are joined from halves, so that this file does not spell them either.
WHERE_READ = re.compile(r"\b%s \d|\b%s-\d" % ("P" + "art", "pie" + "ce"))

# A value that the transcription does not have: a decision that adds it.
ABSENT = object()

# Decisions taken over the transcription: (class, path, transcribed value, decided value, why). The
# import stops when the transcribed value is not the one the decision was taken on.
DECISIONS = [
    ("Tps56file", "links/0/children", ["WGN", "WGS"], ["WGS", "WGN"],
     "key 1 of Twgnfile is the scheme, then the group; WGS holds the scheme and WGN the group"),
    ("Tretfile", "links/0/digits", ABSENT, 9,
     "the article number is nine digits of text; the complaint keeps it as an integer without leading zeros"),
    ("Tskhfile", "departures/derived_keys/on_write/before_insert_validation", ABSENT, True,
     "the copies are required: taken only after the validation, a record whose sources are set is refused"),
    # Values the tables leave open.
    ("Tartumsg", "items/4/attrs/default", None, " ",
     "a cleared renaming message has no kind of renaming yet: its empty value, a blank"),
    ("Tnabumsg", "items/5/attrs/empty", None, " ", "no value is a blank, as for every character field"),
    ("Tnabumsg", "items/5/attrs/default", None, " ", "a cleared message has no value, as for every character field"),
    ("Tdwdtmsg", "items/53/attrs/days_min", None, -100000, "the range of the other delivery dates"),
    ("Tdwdtmsg", "items/53/attrs/days_max", None, 100000, "the range of the other delivery dates"),
] + [
    # A switch whose blank is a value of its own ("Nein") and also its empty value: as a required field it
    # could never hold that value, so it is not required; its value list still applies.
    (cls, path, True, False, "the blank is a value of its own")
    for cls, path in [("Tatkzmsg", "items/4/attrs/required")] + [
        ("Tartldefmsg", "items/1/members/%d/attrs/required" % member) for member in (9, 10, 11, 12, 13, 14, 24)]
]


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


# ---- import ------------------------------------------------------------------------------------------


def strip(value, parent=None):
    """The value without the dropped keys, at any depth."""
    if isinstance(value, dict):
        out = {}
        for k, v in value.items():
            if k in DROPPED.get(parent, ()):
                continue
            # A bound key segment's offset in the key follows from the segments before it.
            if parent == "segments" and k == "key_offset" and value.get("bound", True):
                continue
            out[k] = strip(v, k)
        return out
    if isinstance(value, list):
        return [strip(v, parent) for v in value]
    return value


def resolve(d, path):
    """The container and the key of a path such as "links/0/children" inside definition d."""
    keys = [int(p) if p.isdigit() else p for p in path.split("/")]
    node = d
    for k in keys[:-1]:
        node = node[k]
    return node, keys[-1]


def decide(defs):
    for cls, path, was, now, why in DECISIONS:
        d = defs[cls]
        node, key = resolve(d, path)
        found = node.get(key, ABSENT) if isinstance(node, dict) else node[key]
        if found is not was and found != was:
            shown = ["absent" if v is ABSENT else repr(v) for v in (found, was)]
            raise SystemExit("%s %s is %s, not %s: look at the decision again (%s)" % (cls, path, *shown, why))
        node[key] = now


# Lists whose elements the tables write one to a line; a group of fields spreads over one line per member.
ROWS = {"items", "members", "segments", "keys", "links", "holders", "cases", "pairs"}


def dump(value, indent=0, key=None):
    """JSON with one line per field, segment, key and link, so that a table reads as one."""
    pad = " " * indent
    if isinstance(value, list) and key in ROWS | {None} and value:
        return "[\n" + ",\n".join(pad + "  " + dump(v, indent + 2, key) for v in value) + "\n" + pad + "]"
    nested = isinstance(value, dict) and any(isinstance(v, (dict, list)) and v for v in value.values())
    if isinstance(value, dict) and (key is None or key not in ROWS and nested or value.get("item") == "group"):
        lines = ["%s  %s: %s" % (pad, json.dumps(k), dump(v, indent + 2, k)) for k, v in value.items()]
        return "{\n" + ",\n".join(lines) + "\n" + pad + "}"
    return json.dumps(value, ensure_ascii=False)


def import_tables(src):
    found = {}
    for path in sorted(glob.glob(os.path.join(src, "*.json"))):
        with open(path, encoding="utf-8") as f:
            for d in json.load(f):
                found[d["class"]] = d
    defs = {}
    for _, _, classes in DOMAINS:
        for cls in classes:
            if cls not in found:
                raise SystemExit("%s: no such definition in %s" % (cls, src))
            defs[cls] = strip(found[cls])
    decide(defs)
    for cls, d in defs.items():
        if WHERE_READ.search(json.dumps(d)):
            raise SystemExit("%s: a text still names where it was read" % cls)
    os.makedirs(TABLES, exist_ok=True)
    for domain, _, classes in DOMAINS:
        with open(os.path.join(TABLES, domain + ".json"), "w", encoding="utf-8") as f:
            f.write(dump([defs[c] for c in classes]) + "\n")


# ---- generation --------------------------------------------------------------------------------------

# What a builder sets before the attributes (definition.h): the attributes equal to these are not written.
ZERO = {"String": "", "Char": " "}


def variant_segments(d):
    """The key offsets of the segments of a variant key, by (key, segment)."""
    return {(k["key"], s["segment"]): s["key_offset"] for k in d["keys"] for s in k["segments"]
            if not s.get("bound", True)}


def field_expr(f, name, offset, variant_keys=None):
    """The builder call of a field (or a group member with its name pattern and first offset); variant_keys
    gives the key offsets of variant-key segments (variant_segments)."""
    a = f["attrs"]
    kind = f["kind"]
    builder = {"String": "Str", "Integer": "Int", "Int64": "Int64", "Float": "Flt", "Char": "Chr", "Datum": "Dat",
               "Zeit": "Zeit", "IntPair": "Pair"}[kind]
    attrs = ["at(%d)" % offset]
    if not (kind == "Char" and f["length"] == 1):
        attrs.append("len(%d)" % f["length"])
    if not (kind == "String" and f["storage"] == 1 or kind == "Char" and f["storage"] == 0):
        attrs.append("store(%d)" % f["storage"])
    if kind == "String":
        if a["display"] != 1:
            attrs.append("display(%s)" % ["Uppercase", "Character", "Ziffern"][a["display"]])
        if a.get("string_flags"):
            attrs.append("flags(0x%02X)" % a["string_flags"])
        if a["min_len"]:
            attrs.append("minLen(%d)" % a["min_len"])
        if a["max_len"] != f["length"]:
            attrs.append("maxLen(%d)" % a["max_len"])
    if kind in ("Integer", "Int64", "Float"):
        attrs.append("digits(%d)" % a["digits"])
        if kind == "Float":
            attrs.append("decimals(%d)" % a["decimals"])
        attrs.append("range(%s, %s)" % (cstr(a["min"]), cstr(a["max"])))
    if kind == "Datum":
        if a["days_min"] is None or a["days_max"] is None:
            raise SystemExit("%s: open day range" % name)
        attrs.append("days(%d, %d)" % (a["days_min"], a["days_max"]))
        if a.get("inverted"):
            attrs.append("inverted")
    if kind == "Zeit":
        attrs.append("timeForm(%d)" % a["time_form"])
    if kind == "IntPair":
        attrs.append("exponent(%d)" % a["pair_exp"])
    if kind == "Char" and a["values"]:
        attrs.append("values(%s)" % ", ".join(cstr(v) for v in a["values"]))
    if kind != "IntPair":
        zero = ZERO.get(kind, "0")
        for attr, builder_attr in (("default", "dflt"), ("empty", "empty")):
            if a.get(attr) is None:
                raise SystemExit("%s: open %s value" % (name, attr))
            if a[attr] != zero:
                attrs.append("%s(%s)" % (builder_attr, cstr(a[attr])))
    if a.get("domain"):
        attrs.append("dom(%s)" % cstr(a["domain"]))
    if not a["changeable"]:
        attrs.append("fixed")
    if a["required"]:
        attrs.append("req")
    for k, s in f.get("keys", []):
        if (k, s) in (variant_keys or {}):
            attrs.append("keyAt(%d, %d, %d)" % (k, s, variant_keys[(k, s)]))
        else:
            attrs.append("key(%d, %d)" % (k, s))
    if f["class"].endswith("KeyFeld") and not f.get("keys"):
        attrs.append("keyField")
    if not f["bound"]:
        attrs.append("unbound")
    mode = f.get("caption_mode", "format")
    if mode != "format":
        attrs.append("captions(CaptionMode::%s)" % mode.capitalize())
    return "%s(%s, %s, %s)" % (builder, cstr(name), cstr(f.get("caption")), ", ".join(attrs))


def index_expr(group):
    return "{.from = %d, .to = %d, .stride = %d}" % (group["lo"], group["hi"], group["stride"])


def items_code(d):
    out = []
    variant_keys = variant_segments(d)
    for it in d["items"]:
        if it["item"] == "field":
            out.append(field_expr(it, it["name"], it["offset"], variant_keys) + ",")
            continue
        members = it["members"]
        if it["holder"] is None:
            assert len(members) == 1
            m = members[0]
            out.append("Loop(%s, %s)," % (index_expr(it), field_expr(m, m["name_pattern"], m["base_offset"])))
        else:
            # A holder kept by another holder is written like any other: holders show only in the field order.
            out.append("Holder(%s, %s, {" % (cstr(it["holder_class"]), index_expr(it)))
            for m in members:
                out.append(field_expr(m, m["name_pattern"], m["base_offset"]) + ",")
            out.append("}),")
    return "\n".join(out)


def spec_code(d):
    cs = d["create_spec"]
    lines = [".spec = {.recordLength = %d, .pageSize = %d, .fileFlags = 0x%04X, .preallocation = %d," % (
        cs["record_length"], cs["page_size"], cs["file_flags"], cs["preallocation"]), ".segments = {"]
    for s in cs["segments"]:
        lines.append("{.key = %d, .segment = %d, .position = %d, .length = %d, .flags = 0x%04X, .type = %d}," % (
            s["key"], s["segment"], s["position"], s["length"], s["flags"], s["type"]))
    lines.append("}},")
    return "\n".join(lines)


def links_code(d):
    if not d["links"]:
        return ".links = {},"
    lines = [".links = {"]
    for l in d["links"]:
        digits = ", .digits = %d" % l["digits"] if l.get("digits") else ""
        lines.append("{.children = {%s}, .parent = %s, .parentKey = %d%s}," % (
            ", ".join(cstr(c) for c in l["children"]), cstr(l["parent"]), l["parent_key"], digits))
    lines.append("},")
    return "\n".join(lines)


def departures_code(d):
    dep = d["departures"]
    lines = []
    if dep["variant"]:
        v = dep["variant"]
        lines.append(".variant = {.selector = %s, .cases = {" % cstr(v["selector"]))
        for c in v["cases"]:
            lines.append("{.kinds = {%s}, .fields = {%s}}," % (", ".join(cstr(k) for k in c["kinds"]),
                                                               ", ".join(cstr(f["name"]) for f in c["fields"])))
        lines.append("}},")
    if dep["derived_keys"]:
        rule = derived_rule(d["class"], dep["derived_keys"])
        lines.append(".derived = {")
        for p in dep["derived_keys"]["pairs"]:
            lines.append("{.source = %s, .copy = %s%s}," % (cstr(p["source"]), cstr(p["copy"]), rule))
        lines.append("},")
    if dep["variant_key"]:
        lines += variant_key_lines(dep["variant_key"])
    return "".join("\n" + l for l in lines)


def variant_key_lines(v):
    """The variant key: per key its cases, each with its kinds and its segments."""
    lines = [".variantKey = {.selector = %s, .keys = {" % cstr(v["selector"])]
    for k in v["keys"]:
        lines.append("{.key = %d, .cases = {" % k["key"])
        for c in k["cases"]:
            lines.append("{.kinds = {%s}, .segments = {%s}}," % (", ".join(cstr(x) for x in c["kinds"]),
                                                                 ", ".join(str(x) for x in c["segments"])))
        lines.append("}},")
    lines.append("}},")
    return lines


# How a derived key takes its source's search state: the handovers the table class knows.
HANDOVERS = {"KeyDatenAssign": "KeyData", "SetKeyWert": "KeyValue"}


def derived_rule(cls, derived):
    """The members of a derived key beyond source and copy: its handover and its upper-cased prefix."""
    on_write, on_fill = derived["on_write"], derived["on_key_fill"]
    if on_fill["handover"] not in HANDOVERS:
        raise SystemExit("%s: the handover %s is not written yet" % (cls, on_fill["handover"]))
    out = ""
    if on_fill["handover"] != "KeyDatenAssign":
        out += ", .handover = Handover::%s" % HANDOVERS[on_fill["handover"]]
    if on_write.get("before_insert_validation"):
        out += ", .copyBeforeInsertValidation = true"
    transform = on_fill["transform"]
    if on_write["rule"] == "copy" and transform is None:
        return out
    # An upper-cased prefix: the copy as written and what a search hands over to it, by one rule, in the
    # one case mapping of the record code page.
    rules = {(r["rule"], r.get("n"), r.get("case_mapping")) for r in (on_write, transform or {})}
    if on_write["rule"] != "upper_prefix" or len(rules) != 1 or on_write["case_mapping"] != "system locale" \
            or not {"key_value", "range_min", "range_max"} <= set(transform["applies_to"]):
        raise SystemExit("%s: this kind of derived key is not written yet" % cls)
    out += ", .upperPrefix = %d" % on_write["n"]
    if "pattern" in transform["applies_to"]:
        out += ", .upperPattern = true"
    return out


def unit_name(d):
    return d["class"][1:].lower()


# How each kind of definition enters its class, and the table class it is made of.
REGISTRATIONS = {"file": "RegisterBtrFileClass", "message": "RegisterRecvMsgClass"}
BASES = {"file": "TableFile", "message": "TableMsg"}


def check(d):
    """Stops on what the description cannot express yet."""
    if d["kind"] == "message" and (d["keys"] or d["links"] or d["create_spec"] or d["file_name"]):
        raise SystemExit("%s: a message with a file, keys or links" % d["class"])
    registration = d["registration"]
    if registration["function"] != REGISTRATIONS[d["kind"]] or registration["code_text"] != ",".join(d["codes"]):
        raise SystemExit("%s: registered otherwise than its kind and codes say" % d["class"])


# What a definition says about itself; the rest is its layout, which definitions may share.
IDENTITY = {"class": "className", "caption": "caption", "file_name": "fileName", "data_group": "dataGroup",
            "internal_name": "internalName", "codes": "codes", "posting_area": "postingArea"}
NOT_LAYOUT = set(IDENTITY) | {"record_type", "registration"}


def layout(d):
    out = {k: v for k, v in d.items() if k not in NOT_LAYOUT}
    out["departures"] = {k: v for k, v in d["departures"].items() if k != "shared_layout_with"}
    return out


def description_code(d):
    """The description as one table."""
    check(d)
    values = dict(d, codes=",".join(d["codes"]))
    # A message has no file, data group, key buffer, create specification or links.
    file = d["kind"] == "file"
    identity = ", ".join(".%s = %s" % (member, cstr(values[key])) for key, member in IDENTITY.items()
                         if file or key not in ("file_name", "data_group"))
    keys = ", .keyBuffer = %d" % d["key_buffer_length"] if file else ""
    tail = "\n%s\n%s" % (spec_code(d), links_code(d)) if file else ""
    items = "{\n%s\n}" % items_code(d) if d["items"] else "{}"
    return """    static const Definition d{{
    {identity},
    .recordBuffer = {rb}{kb},
    .items = {items},{tail}{departures}
    }};""".format(identity=identity, rb=d["record_buffer_length"], kb=keys, items=items, tail=tail,
                departures=departures_code(d))


def shared_code(d, owner):
    """The description as the layout of `owner`, written before it, under the definition's own identity."""
    if layout(d) != layout(owner):
        raise SystemExit("%s: its layout is not that of %s, with which it shares one" % (d["class"], owner["class"]))
    values = dict(d, codes=",".join(d["codes"]))
    sets = "\n".join("        description.%s = %s;" % (member, cstr(values[key])) for key, member in IDENTITY.items())
    return """    // The layout of %s under a name of its own.
    static const Definition d = [] {
        Definition description = %s::Description();
%s
        return description;
    }();""" % (owner["class"], owner["class"], sets)


def what_it_defines(d):
    """What a definition's comments say it defines."""
    if d["kind"] == "file":
        return 'the record definition of "%s" (data group %s)' % (d["file_name"], d["data_group"])
    if d["codes"]:
        return 'the message definition of "%s"' % ",".join(d["codes"])
    return "the message definition without a record code"


def definition_cpp(d, domain, owner=None):
    cls = d["class"]
    return """// {cls} {cap}: {what}.
// Written by tools/gen_dictionary.py from tools/dictionary/{domain}.json; change the table, not this file.
#include "dictionary/{domain}/{domain}.h"

using namespace dictionary;

const Definition &{cls}::Description()
{{
{description}
    return d;
}}

{cls}::{cls}(QObject *owner) : {base}(owner, Description())
{{
    runConstructionStep();
}}
""".format(cls=cls, cap=cstr(d["caption"]), what=what_it_defines(d), domain=domain, base=BASES[d["kind"]],
           description=shared_code(d, owner) if owner else description_code(d))


def domain_h(defs, domain, what):
    lines = ["// The record definitions of %s." % what,
             "// Written by tools/gen_dictionary.py from tools/dictionary/%s.json; change the table, not this file."
             % domain, "#pragma once", ""]
    lines += ['#include "dictionary/core/%s.h"' % BASES[k].lower() for k in sorted({d["kind"] for d in defs})]
    lines.append("")
    for d in defs:
        cls = d["class"]
        if d["kind"] == "file":
            carrier = 'file "%s"' % d["file_name"]
        elif d["codes"]:
            carrier = 'message "%s"' % ",".join(d["codes"])
        else:
            carrier = "a message without a record code"
        lines += ["// %s, %s." % (cstr(d["caption"]), carrier),"class %s : public dictionary::%s" % (cls, BASES[d["kind"]]), "{", "public:",
                  "    explicit %s(QObject *owner = nullptr);" % cls,
                  "    static const dictionary::Definition &Description();", "};"]
        if d["record_type"]:
            lines.append("using %s = dictionary::Satz;" % d["record_type"])
        lines.append("")
    return "\n".join(lines)


def dictionary_cpp(started):
    lines = ["// Start and end of the dictionary: every definition's class and links, parents first.",
             "// Written by tools/gen_dictionary.py; change the order of the domains there, not this file.",
             '#include "dictionary/dictionary.h"', "", '#include "dictionary/core/registry.h"']
    headers = ["dictionary/%s/%s.h" % (domain, domain) for domain in {dom for dom, _ in started}]
    for header in sorted(headers + [header for header, _, _ in MODULES]):
        lines.append('#include "%s"' % header)
    routines = {"file": "File", "message": "Message"}
    kinds = sorted({d["kind"] for _, d in started})
    lines.append("")
    lines += ["using dictionary::%s%s;" % (verb, routines[k]) for k in kinds for verb in ("register", "unregister")]
    lines += ["", "namespace {", "", "// Starts not yet balanced by an end.", "int started = 0;", "", "} // namespace",
              ""]
    lines += ["void RegisterDictionary()", "{", "    if (started++ > 0)", "        return;"]
    lines += ["    register%s<%s>();" % (routines[d["kind"]], d["class"]) for _, d in started]
    lines += ["    %s();" % start for _, start, _ in MODULES]
    lines += ["}", "", "void UnregisterDictionary()", "{", "    if (started == 0 || --started > 0)", "        return;"]
    lines += ["    %s();" % end for _, _, end in reversed(MODULES)]
    lines += ["    unregister%s<%s>();" % (routines[d["kind"]], d["class"]) for _, d in reversed(started)]
    lines += ["}", ""]
    return "\n".join(lines)


def write(path, text):
    """Writes `text` through clang-format with the tree's style, so regenerated files match the committed ones."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    style = os.path.join(ROOT, ".clang-format")
    text = subprocess.run(["clang-format", "--style=file:" + style, "--assume-filename=" + path],
                          input=text, capture_output=True, text=True, check=True).stdout
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def generate():
    started = []
    for domain, what, classes in DOMAINS:
        with open(os.path.join(TABLES, domain + ".json"), encoding="utf-8") as f:
            defs = json.load(f)
        if [d["class"] for d in defs] != classes:
            raise SystemExit("tools/dictionary/%s.json: its classes are not those of the domain list" % domain)
        for d in defs:
            owner = next((o for _, o in started if o["class"] in d["departures"]["shared_layout_with"]), None)
            write(os.path.join(ROOT, "dictionary", domain, unit_name(d) + ".cpp"), definition_cpp(d, domain, owner))
            started.append((domain, d))
        write(os.path.join(ROOT, "dictionary", domain, domain + ".h"), domain_h(defs, domain, what))
    # Classes that share one start routine start together in its order, and end in the reverse one.
    order = [d["class"] for _, d in started]
    for _, d in started:
        module = d["registration"].get("module")
        if module and order[order.index(module[0]):order.index(module[0]) + len(module)] != module:
            raise SystemExit("%s: the classes of its module do not start together in its order" % d["class"])
    write(os.path.join(ROOT, "dictionary", "dictionary.cpp"), dictionary_cpp(started))


def main():
    if len(sys.argv) == 1:
        generate()
    elif len(sys.argv) == 3 and sys.argv[1] == "import":
        import_tables(sys.argv[2])
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
