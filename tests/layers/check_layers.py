#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks that the source folders keep their layers.

Usage: check_layers.py SRC_DIR QT_INCLUDE_DIR...

- Includes point down only: platform/ < core/ < cli/, gui/; the desktop's dialogs
  (platform/dialogs/) serve the windows alone; the test seams (testhooks/) sit on top.
- A GUI-free file (platform/ but its dialogs, core/, cli/) includes no header of Qt Gui or
  Qt Widgets.
- System file calls (the POSIX headers) stay in platform/, and the layers above reach the
  system through platform/'s own headers, never through platform/linux/.
"""
import os
import re
import sys

ALLOWED = {
    "platform": {"platform"},
    "platform/dialogs": {"platform", "platform/dialogs"},
    "core": {"platform", "core"},
    "cli": {"platform", "core", "cli"},
    "gui": {"platform", "platform/dialogs", "core", "gui"},
    "testhooks": {"platform", "platform/dialogs", "core", "gui", "testhooks"},
    "main": {"platform", "platform/dialogs", "core", "cli", "gui", "testhooks"},
}
GUI_FREE = {"platform", "core", "cli"}
POSIX = re.compile(r"#\s*include\s*<(unistd|fcntl|dirent|sys/\w+|linux/\w+)\.h>")
INCLUDE = re.compile(r'#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(rel):
    if rel == "main.cpp":
        return "main"
    if rel.startswith("platform/dialogs/"):
        return "platform/dialogs"
    top = rel.split("/", 1)[0]
    return top if top in ALLOWED else None


def gui_headers(include_dirs):
    names = set()
    for d in include_dirs:
        base = os.path.basename(os.path.normpath(d))
        if base in ("QtGui", "QtWidgets") and os.path.isdir(d):
            names.update(n for n in os.listdir(d) if not n.endswith(".h") or n.startswith("q"))
            names.add(base)
    return names


def main():
    src = sys.argv[1]
    gui = gui_headers(sys.argv[2:])
    if not gui:
        print("no Qt Gui or Qt Widgets include folder given")
        return 2
    faults = []
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            layer = layer_of(rel)
            if layer is None:
                faults.append(f"{rel}: in no layer")
                continue
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line.strip())
                    if not m:
                        continue
                    kind, header = m.groups()
                    where = f"{rel}:{number}"
                    if kind == '"':
                        target = layer_of(header)
                        if target is not None and target not in ALLOWED[layer]:
                            faults.append(f"{where}: {layer} includes {header} ({target})")
                        if header.startswith("platform/linux/") and not layer.startswith("platform"):
                            faults.append(f"{where}: {layer} includes the Linux side {header}")
                        continue
                    first = header.split("/", 1)[0]
                    if layer in GUI_FREE and (first in ("QtGui", "QtWidgets") or header in gui):
                        faults.append(f"{where}: GUI-free file includes <{header}>")
                    if POSIX.match(line.strip()) and not layer.startswith("platform"):
                        faults.append(f"{where}: system call header <{header}> outside platform/")
    for fault in faults:
        print(fault)
    print(f"{len(faults)} layer faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
