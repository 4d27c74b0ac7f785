#!/usr/bin/env python3
"""Checks that the source folders import only downwards.

The layers are the rows of the "Where things are" table in README.md, from the bottom up: a row
`Morvane/X/...` is the layer Morvane/X, a row `Platform/` (or DesignTokens/, DesignKit/,
AppUpdate/) its own folder; consecutive rows of one layer are one layer. A file may include,
import or load (qrc URL) its own layer and the layers listed before it, never one listed after.

Usage: layer_order.py [SOURCE_DIR]. Prints each import against the order as
"file: imports what (layer A stands above layer B)" and exits 1 when there is one.
"""
import os
import re
import sys

ROOTS = ("Platform", "DesignTokens", "DesignKit", "AppUpdate", "Morvane")
SOURCE_SUFFIXES = (".h", ".cpp", ".qml", ".js")

ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|")
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]|Q_MOC_INCLUDE\(\s*"([^"]+)"\s*\)', re.M)
QML_IMPORT = re.compile(r"^\s*import\s+([A-Za-z_][\w.]*)", re.M)
QRC_URL = re.compile(r"qrc:/qt/qml/([\w/]+)/[\w.]+\.(?:qml|js)")
MODULE_URI = re.compile(r"^\s*URI\s+([\w.]+)", re.M)


def layer_of(path):
    """The layer of a path relative to the source folder, or None outside the layered roots."""
    parts = path.strip("/").split("/")
    if parts[0] not in ROOTS:
        return None
    if parts[0] != "Morvane":
        return parts[0]
    # Files directly in Morvane/ (main.cpp) are the executable, above every layer.
    if len(parts) < 2 or (len(parts) == 2 and "." in parts[1]):
        return None
    return "Morvane/" + parts[1]


def read_order(readme):
    """The layers in the README table's order, bottom first; errors for a layer listed apart."""
    order, errors = [], []
    in_table = False
    with open(readme, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                in_table = line.strip() == "## Where things are"
                continue
            m = ROW.match(line) if in_table else None
            if not m:
                continue
            layer = layer_of(m.group(1))
            if layer is None:
                continue
            if order and order[-1] == layer:
                continue
            if layer in order:
                errors.append(f"README.md: {layer} is listed in two places of the table")
                continue
            order.append(layer)
    return order, errors


def source_files(src):
    for root in ROOTS:
        for d, dirs, files in os.walk(os.path.join(src, root)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES) or name == "CMakeLists.txt":
                    yield os.path.relpath(os.path.join(d, name), src)


def module_layers(src, files):
    """QML module URI -> layer, from the qt_add_qml_module calls."""
    modules = {}
    for rel in files:
        if os.path.basename(rel) != "CMakeLists.txt":
            continue
        with open(os.path.join(src, rel), encoding="utf-8") as f:
            for m in MODULE_URI.finditer(f.read()):
                modules[m.group(1)] = layer_of(os.path.dirname(rel) + "/")
    return modules


def imports_of(text, modules):
    """(what, layer) for every import of another layered folder in a file's text."""
    for m in INCLUDE.finditer(text):
        what = m.group(1) or m.group(2)
        layer = layer_of(what)
        if layer:
            yield what, layer
    for m in QML_IMPORT.finditer(text):
        uri = m.group(1)
        if uri in modules:
            yield uri, modules[uri]
        elif uri.split(".")[0] in ROOTS:
            yield uri, "unknown module"
    for m in QRC_URL.finditer(text):
        uri = m.group(1).replace("/", ".")
        if uri in modules:
            yield m.group(0), modules[uri]


def check(src):
    order, errors = read_order(os.path.join(src, "README.md"))
    rank = {layer: i for i, layer in enumerate(order)}
    files = list(source_files(src))
    modules = module_layers(src, files)
    for rel in files:
        if rel.endswith("CMakeLists.txt"):
            continue
        own = layer_of(rel)
        if own is None:
            continue
        if own not in rank:
            errors.append(f"{rel}: its folder {own} has no row in README.md's table")
            continue
        with open(os.path.join(src, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for what, layer in imports_of(text, modules):
            if layer == "unknown module":
                errors.append(f"{rel}: imports {what}, a module no folder declares")
            elif layer not in rank:
                errors.append(f"{rel}: imports {what} of {layer}, which has no row in README.md's table")
            elif rank[layer] > rank[own]:
                errors.append(f"{rel}: imports {what} ({layer} stands above {own})")
    return order, errors


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    order, errors = check(os.path.abspath(src))
    for e in errors:
        print(e)
    if not order:
        print("README.md: no layers found in the table under \"## Where things are\"")
        return 1
    print(f"{len(order)} layers, bottom first: {' < '.join(order)}")
    print(f"{len(errors)} imports against the order")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
