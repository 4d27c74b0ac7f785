#!/usr/bin/env python3
"""The layer checker on small trees: each wrong import is named with its file, right ones pass."""
import importlib.util
import os
import sys
import tempfile
import unittest

# The checker is loaded from the source tree, which must stay free of bytecode caches.
sys.dont_write_bytecode = True
found = importlib.util.spec_from_file_location("layer_order", sys.argv.pop(1))
layer_order = importlib.util.module_from_spec(found)
found.loader.exec_module(layer_order)

README = """# Tree

## Where things are

| folder | what lives there |
|---|---|
| `Platform/` | the bottom |
| `Morvane/Low/` | the lower folder |
| `Morvane/High/Sub/` | the upper folder |
| `Morvane/High/Other/` | the upper folder, another part |
| `tests/` | not layered |

## Build settings

| `Morvane/Elsewhere/` | not in the table above |
"""

MODULES = {
    "Morvane/Low/CMakeLists.txt": "qt_add_qml_module(low\n  URI Morvane.Low\n)\n",
    "Morvane/High/CMakeLists.txt": "qt_add_qml_module(high\n  URI Morvane.High\n)\n",
}

CASES = [
    # name, files, expected errors (substrings, one per error)
    ("downward imports pass",
     {"Morvane/High/Sub/B.h": '#include "Morvane/Low/A.h"\n#include "Platform/Json.h"\n',
      "Morvane/High/Other/V.qml": "import QtQuick\nimport Morvane.Low\nimport Morvane.High\n",
      "Morvane/High/Other/C.cpp": '#include "Morvane/High/Sub/B.h"\n',
      "Morvane/main.cpp": '#include "Morvane/High/Sub/B.h"\n'},
     []),
    ("an include of a higher folder",
     {"Morvane/Low/A.h": '#include <QObject>\n#include "Morvane/High/Sub/B.h"\n'},
     ["Morvane/Low/A.h: imports Morvane/High/Sub/B.h (Morvane/High stands above Morvane/Low)"]),
    ("an include of the bottom's upper neighbour",
     {"Platform/P.cpp": '#include <Morvane/Low/A.h>\n'},
     ["Platform/P.cpp: imports Morvane/Low/A.h (Morvane/Low stands above Platform)"]),
    ("a header named for moc",
     {"Morvane/Low/A.h": 'Q_MOC_INCLUDE("Morvane/High/Sub/B.h")\n'},
     ["Morvane/Low/A.h: imports Morvane/High/Sub/B.h"]),
    ("a QML import of a higher module",
     {"Morvane/Low/V.qml": "import QtQuick\n    import Morvane.High\n"},
     ["Morvane/Low/V.qml: imports Morvane.High (Morvane/High stands above Morvane/Low)"]),
    ("a view of a higher module loaded by its URL",
     {"Morvane/Low/A.cpp": 'QUrl(u"qrc:/qt/qml/Morvane/High/V.qml"_s);\n'},
     ["Morvane/Low/A.cpp: imports qrc:/qt/qml/Morvane/High/V.qml"]),
    ("a module no folder declares",
     {"Morvane/High/Sub/V.qml": "import Morvane.Nowhere\n"},
     ["Morvane/High/Sub/V.qml: imports Morvane.Nowhere, a module no folder declares"]),
    ("a folder without a row",
     {"Morvane/Elsewhere/E.h": "#pragma once\n"},
     ["Morvane/Elsewhere/E.h: its folder Morvane/Elsewhere has no row"]),
    ("an include of a folder without a row",
     {"Morvane/High/Sub/B.h": '#include "Morvane/Elsewhere/E.h"\n'},
     ["Morvane/High/Sub/B.h: imports Morvane/Elsewhere/E.h of Morvane/Elsewhere, which has no row"]),
]


def make_tree(root, files, readme=README):
    for rel, text in {"README.md": readme, **MODULES, **files}.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


class LayerOrder(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root, files)
                order, errors = layer_order.check(root)
                self.assertEqual(order, ["Platform", "Morvane/Low", "Morvane/High"])
                self.assertEqual(len(errors), len(expected), errors)
                for want, got in zip(expected, errors):
                    self.assertIn(want, got)

    def test_a_layer_listed_in_two_places(self):
        readme = README.replace("| `tests/` |", "| `Morvane/Low/` | again |\n| `tests/` |")
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {}, readme)
            _, errors = layer_order.check(root)
            self.assertEqual(errors, ["README.md: Morvane/Low is listed in two places of the table"])


if __name__ == "__main__":
    unittest.main()
