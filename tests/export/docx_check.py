#!/usr/bin/python3
"""Checks a DOCX package as an outside reader sees it and prints its paragraphs.

Structure: every part has a content type, every relationship target exists,
every XML part is well-formed, every paragraph style and list id that the
document uses is defined. Then, read through python-docx, one line per
paragraph "P <style id>" followed by one line per run
"R <flags> <text>", flags from b (bold), i (italic), u (underline),
s (strike), h (highlight) or "-", line breaks in the text written as \\n.
Exit status 1 with a message on stderr when the structure is broken.
"""
import posixpath
import sys
import zipfile
import xml.etree.ElementTree as ET

import docx

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
CT = "{http://schemas.openxmlformats.org/package/2006/content-types}"
REL = "{http://schemas.openxmlformats.org/package/2006/relationships}"


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def check_structure(path):
    package = zipfile.ZipFile(path)
    names = [n for n in package.namelist() if not n.endswith("/")]
    parsed = {}
    for name in names:
        if name.endswith(".xml") or name.endswith(".rels"):
            try:
                parsed[name] = ET.fromstring(package.read(name))
            except ET.ParseError as error:
                fail("not well-formed: %s: %s" % (name, error))
    types = parsed.get("[Content_Types].xml")
    if types is None:
        fail("no [Content_Types].xml")
    defaults = {d.get("Extension").lower() for d in types.iter(CT + "Default")}
    overrides = {o.get("PartName") for o in types.iter(CT + "Override")}
    for name in names:
        if name == "[Content_Types].xml":
            continue
        extension = name.rsplit(".", 1)[-1].lower()
        if "/" + name not in overrides and extension not in defaults:
            fail("no content type: " + name)
    for name in names:
        if not name.endswith(".rels"):
            continue
        folder = posixpath.dirname(posixpath.dirname(name))
        for rel in parsed[name].iter(REL + "Relationship"):
            if rel.get("TargetMode") == "External":
                continue
            target = posixpath.normpath(posixpath.join(folder, rel.get("Target"))).lstrip("/")
            if target not in names:
                fail("missing relationship target: %s in %s" % (target, name))
    styles = {s.get(W + "styleId") for s in parsed["word/styles.xml"].iter(W + "style")}
    numbering = parsed.get("word/numbering.xml")
    num_ids = set() if numbering is None else {n.get(W + "numId") for n in numbering.iter(W + "num")}
    for part in ("word/document.xml", "word/styles.xml"):
        for ref in parsed[part].iter(W + "pStyle"):
            if ref.get(W + "val") not in styles:
                fail("undefined style: %s in %s" % (ref.get(W + "val"), part))
        for ref in parsed[part].iter(W + "numId"):
            if ref.get(W + "val") not in num_ids:
                fail("undefined list: %s in %s" % (ref.get(W + "val"), part))


def flags(run):
    f = ""
    f += "b" if run.bold else ""
    f += "i" if run.italic else ""
    f += "u" if run.underline else ""
    f += "s" if run.font.strike else ""
    f += "h" if run.font.highlight_color is not None else ""
    return f or "-"


def main():
    path = sys.argv[1]
    check_structure(path)
    document = docx.Document(path)
    out = []
    for paragraph in document.paragraphs:
        out.append("P " + paragraph.style.style_id)
        for run in paragraph.runs:
            out.append("R %s %s" % (flags(run), run.text.replace("\n", "\\n")))
    sys.stdout.write("\n".join(out) + ("\n" if out else ""))


main()
