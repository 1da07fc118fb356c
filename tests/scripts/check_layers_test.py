#!/usr/bin/env python3
"""The layering check on small trees: what it must refuse, and what it must let through."""
import contextlib
import importlib.util
import io
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-layers.py")
spec = importlib.util.spec_from_file_location("check_layers", SCRIPT)
check_layers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_layers)


def run(files):
    """Runs the check on a tree of `files` ({path: text}); gives (exit status, output)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as out:
                out.write(text)
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            status = check_layers.main(root)
        return status, printed.getvalue()


SCORE_BAR = {"flow/score_bar.hpp": "class ScoreBar : public Component {\n};\n"}


class CheckLayersTest(unittest.TestCase):
    def test_refuses_what_runs_up(self):
        cases = [
            ("an include of a higher floor",
             {"state/a.hpp": '#include "flow/score_bar.hpp"\n', **SCORE_BAR},
             "state/ includes flow/, a higher floor"),
            ("a forward declaration of a higher floor's class",
             {"state/a.hpp": "namespace brickfall {\nclass ScoreBar;\n}\n", **SCORE_BAR},
             "state/ declares ScoreBar, a class of flow/, a higher floor"),
            ("a forward-declared struct",
             {"common/a.hpp": "struct Plan;\n", "level/plan.hpp": "struct Plan {\n};\n"},
             "common/ declares Plan, a class of level/, a higher floor"),
            ("the server reaching into the game",
             {"server/a.cpp": '#include "state/game_data.hpp"\n'},
             "server/ includes state/, a higher floor"),
            ("the engine reaching into the game",
             {"engine/core/a.cpp": '#include "state/game_data.hpp"\n'},
             "engine/ includes state/, a higher floor"),
            ("two folders of one floor including each other",
             {"menu/a.cpp": '#include "cloud/b.hpp"\n', "cloud/b.cpp": '#include "menu/a.hpp"\n'},
             "cloud/ and menu/ include each other"),
        ]
        for name, files, fault in cases:
            with self.subTest(name):
                status, printed = run(files)
                self.assertEqual(status, 1, printed)
                self.assertIn(fault, printed)

    def test_lets_through_what_looks_down(self):
        cases = [
            ("includes of lower floors and of protocol/",
             {"flow/a.cpp": '#include "state/b.hpp"\n#include "protocol/c.hpp"\n',
              "engine/services/d.cpp": '#include "protocol/c.hpp"\n',
              "server/e.cpp": '#include "protocol/c.hpp"\n'}),
            ("a forward declaration of an own or lower class",
             {"state/a.hpp": "class Engine;\nclass Local;\n",
              "engine/core/engine.hpp": "class Engine {\n};\n",
              "state/local.hpp": "class Local final : public Base {\n};\n"}),
            ("a name defined on a lower floor as well as a higher one",
             {"common/a.hpp": "class Clip;\n", "engine/clip.hpp": "struct Clip {\n};\n",
              "flow/clip.hpp": "class Clip {\n};\n"}),
            ("one folder of a floor using another one way",
             {"powerups/a.cpp": '#include "playfield/b.hpp"\n'}),
        ]
        for name, files in cases:
            with self.subTest(name):
                status, printed = run(files)
                self.assertEqual(status, 0, printed)

    def test_the_repository_passes(self):
        status, printed = run({})
        self.assertEqual(status, 0, printed)
        with contextlib.redirect_stdout(io.StringIO()) as printed:
            status = check_layers.main(os.path.join(HERE, "..", ".."))
        self.assertEqual(status, 0, printed.getvalue())


if __name__ == "__main__":
    unittest.main()
