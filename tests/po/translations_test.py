#!/usr/bin/env python3
"""The translations: every catalogue compiles, translates every text of po/brickfall.pot with the
same placeholders, and po/brickfall.pot holds what the sources mark. The checks are tried on
small catalogues of their own first, so that a fault they must catch is seen to fail."""
import os
import re
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PO = os.path.join(ROOT, "po")
LANGUAGES = ["de", "fr", "es", "pt_BR", "ru"]


def entries(path):
    """The entries of a .po or .pot file: (context, msgid, [msgstr forms], fuzzy)."""
    found = []
    with open(path, encoding="utf-8") as text:
        blocks = text.read().strip().split("\n\n")
    for block in blocks:
        fields, current, fuzzy = {}, None, False
        for line in block.split("\n"):
            if line.startswith("#,") and "fuzzy" in line:
                fuzzy = True
            if line.startswith("#"):
                continue
            match = re.match(r'^(msgctxt|msgid_plural|msgid|msgstr(?:\[\d\])?) "(.*)"$', line)
            if match:
                current = match.group(1)
                fields[current] = match.group(2)
            elif line.startswith('"') and current:
                fields[current] += line[1:-1]
        if "msgid" not in fields or fields["msgid"] == "":
            continue
        forms = [v for k, v in sorted(fields.items()) if k.startswith("msgstr")]
        found.append((fields.get("msgctxt", ""), fields["msgid"], forms, fuzzy,
                      fields.get("msgid_plural", "")))
    return found


def problems(pot, po):
    """What is wrong with the catalogue `po` against the template `pot`, as lines."""
    said = []
    compiled = subprocess.run(["msgfmt", "--check", "-o", os.devnull, po],
                              capture_output=True, text=True)
    if compiled.returncode != 0:
        return [f"{os.path.basename(po)} does not compile: {compiled.stderr.strip()}"]
    translated = {(c, i): (forms, fuzzy, plural) for c, i, forms, fuzzy, plural in entries(po)}
    for context, msgid, _, _, plural in entries(pot):
        where = f"{os.path.basename(po)}: {msgid!r}"
        if (context, msgid) not in translated:
            said.append(f"{where} is missing")
            continue
        forms, fuzzy, _ = translated[(context, msgid)]
        if fuzzy or not forms or any(not form for form in forms):
            said.append(f"{where} has no translation" + (" (fuzzy)" if fuzzy else ""))
            continue
        wanted = set(re.findall(r"\{\d+\}", msgid + plural))
        for form in forms:
            if set(re.findall(r"\{\d+\}", form)) != wanted:
                said.append(f"{where} is translated {form!r}, whose placeholders differ")
    return said


POT = '''msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"

msgid "Play"
msgstr ""

msgid "Level {0}"
msgstr ""
'''
HEADER = '''msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\\n"
'''


class TranslationChecksTest(unittest.TestCase):
    def check(self, po_text):
        with tempfile.TemporaryDirectory() as folder:
            pot = os.path.join(folder, "t.pot")
            po = os.path.join(folder, "de.po")
            with open(pot, "w", encoding="utf-8") as out:
                out.write(POT)
            with open(po, "w", encoding="utf-8") as out:
                out.write(po_text)
            return problems(pot, po)

    def test_the_checks_catch_each_fault(self):
        whole = '\nmsgid "Play"\nmsgstr "Spielen"\n\nmsgid "Level {0}"\nmsgstr "Level {0}"\n'
        cases = [
            ("a whole catalogue", whole, None),
            ("a text left out", '\nmsgid "Play"\nmsgstr "Spielen"\n', "is missing"),
            ("a text not translated", whole.replace('"Spielen"', '""'), "has no translation"),
            ("a fuzzy translation", whole.replace('\nmsgid "Play"', '\n#, fuzzy\nmsgid "Play"'),
             "(fuzzy)"),
            ("a placeholder dropped", whole.replace('"Level {0}"\n', '"Level"\n', 2).replace(
                'msgid "Level"', 'msgid "Level {0}"'), "placeholders differ"),
            ("a catalogue that does not compile", whole.replace('msgstr "Spielen"', "msgstr Spielen"),
             "does not compile"),
        ]
        for name, text, fault in cases:
            with self.subTest(name):
                said = self.check(HEADER + text)
                if fault is None:
                    self.assertEqual(said, [])
                else:
                    self.assertTrue(any(fault in line for line in said), said)


class TranslationsTest(unittest.TestCase):
    def test_every_language_translates_every_text(self):
        pot = os.path.join(PO, "brickfall.pot")
        self.assertGreater(len(entries(pot)), 100)
        for language in LANGUAGES:
            with self.subTest(language):
                self.assertEqual(problems(pot, os.path.join(PO, language + ".po")), [])

    def test_the_template_holds_what_the_sources_mark(self):
        run = subprocess.run([os.path.join(ROOT, "scripts", "update-translations.sh"), "--check"],
                             capture_output=True, text=True, cwd=ROOT)
        self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    unittest.main()
