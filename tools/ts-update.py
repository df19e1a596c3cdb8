#!/usr/bin/env python3
"""Brings the English catalogues up to date with the texts of the sources.

usage: ts-update.py SOURCES.ts CATALOGUE_DIR NEW_TEXTS_CATALOGUE

SOURCES.ts is what lupdate extracts from the sources. The English texts are kept in several
catalogues (translations/kelvara_en*.ts), each text in one of them. Every catalogue keeps its own
entries: an entry that no source uses any more is removed from it, and nothing else is added to
it. A source text that has an entry in no catalogue is added once, unfinished, to
NEW_TEXTS_CATALOGUE, to be translated there. A text with entries in more than one catalogue is
listed. Only catalogues that change are written: the entries they keep stay byte for byte as
they were, and a new entry is written as lupdate writes it.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET


def key(context, message):
    return (context, message.findtext("source") or "", message.findtext("comment") or "")


def escape(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("'", "&apos;"))


def write_element(element, depth, out):
    # The children of <TS> start at the margin, every level below by four blanks more.
    pad = "    " * max(depth - 1, 0)
    attrs = "".join(' %s="%s"' % (k, escape(v)) for k, v in element.attrib.items())
    children = list(element)
    if not children:
        if element.tag == "location":
            out.append("%s<%s%s/>" % (pad, element.tag, attrs))
        else:
            out.append("%s<%s%s>%s</%s>" % (pad, element.tag, attrs, escape(element.text or ""), element.tag))
        return
    out.append("%s<%s%s>" % (pad, element.tag, attrs))
    for child in children:
        write_element(child, depth + 1, out)
    out.append("%s</%s>" % (pad, element.tag))


CONTEXT = re.compile(r"<context>\n.*?</context>\n?", re.S)
MESSAGE = re.compile(r"    <message[ >].*?</message>\n", re.S)


class Catalogue:
    """A catalogue edited as text, so that every entry it keeps stays byte for byte as it was."""

    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8", newline="") as f:
            self.text = f.read()
        self.changed = False

    def contexts(self):
        for block in CONTEXT.finditer(self.text):
            name = ET.fromstring(re.search(r"<name>.*?</name>", block.group(0), re.S).group(0)).text or ""
            yield block, name

    def keys(self):
        for block, name in self.contexts():
            for m in MESSAGE.finditer(block.group(0)):
                yield key(name, ET.fromstring(m.group(0)))

    def remove(self, unused):
        """Removes the entries whose key is in unused, and contexts left empty."""
        pieces, at = [], 0
        for block, name in self.contexts():
            kept = block.group(0)
            for m in reversed(list(MESSAGE.finditer(kept))):
                if key(name, ET.fromstring(m.group(0))) in unused:
                    kept = kept[:m.start()] + kept[m.end():]
            if not MESSAGE.search(kept):
                kept = ""
            pieces += [self.text[at:block.start()], kept]
            at = block.end()
        text = "".join(pieces) + self.text[at:]
        self.changed |= text != self.text
        self.text = text

    def add(self, context_name, message):
        entry = []
        write_element(message, 2, entry)
        entry = "\n".join(entry) + "\n"
        for block, name in self.contexts():
            if name == context_name:
                end = block.start() + block.group(0).rindex("</context>")
                self.text = self.text[:end] + entry + self.text[end:]
                break
        else:
            end = self.text.rindex("</TS>")
            self.text = (self.text[:end] + "<context>\n    <name>%s</name>\n%s</context>\n" % (escape(context_name), entry)
                         + self.text[end:])
        self.changed = True

    def save(self):
        if self.changed:
            with open(self.path, "w", encoding="utf-8", newline="") as f:
                f.write(self.text)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    sources_path, folder, new_name = argv[1], argv[2], argv[3]
    sources = {}
    for context in ET.parse(sources_path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is not None and translation.get("type") in ("obsolete", "vanished"):
                continue
            sources[key(name, message)] = message

    names = sorted(n for n in os.listdir(folder) if n.startswith("kelvara_en") and n.endswith(".ts"))
    if new_name not in names:
        sys.stderr.write("no catalogue %s in %s\n" % (new_name, folder))
        return 2
    catalogues = {name: Catalogue(os.path.join(folder, name)) for name in names}
    owners, removed = {}, []
    for name, catalogue in catalogues.items():
        unused = set()
        for k in catalogue.keys():
            if k in sources:
                owners.setdefault(k, []).append(name)
            else:
                unused.add(k)
                removed.append("%s: %s: %s" % (name, k[0], k[1]))
        catalogue.remove(unused)

    added = []
    for k, message in sources.items():
        if k not in owners:
            entry = ET.Element("message", dict(message.attrib))
            entry.extend(part for part in message if part.tag != "location")
            catalogues[new_name].add(k[0], entry)
            added.append("%s: %s" % k[:2])

    for catalogue in catalogues.values():
        catalogue.save()
    for line in removed:
        print("removed, no source uses it:", line)
    for line in added:
        print("added to %s, to be translated: %s" % (new_name, line))
    for k, where in sorted(owners.items()):
        if len(where) > 1:
            print("in more than one catalogue (%s): %s: %s" % (", ".join(where), k[0], k[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
