#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later

"""Puts the one-line license header at the top of every source file of the project.

  scripts/license-headers.py           adds it where it is missing (run again after a merge
                                       that brings new or renamed files)
  scripts/license-headers.py --check   names the files without it and exits 1 (ctest test
                                       source_license_headers)

The header is "SPDX-License-Identifier: GPL-3.0-or-later" in the file's own comment form,
on the first line, or on the second after a "#!" line, followed by an empty line.
"""
import os
import subprocess
import sys

IDENTIFIER = "SPDX-License-Identifier: GPL-3.0-or-later"
# The project's own code, build files and scripts; test data and tool configuration are not
# source.
FOLDERS = ["src", "tests", "bench", "tools", "cmake", "scripts"]
TOP_FILES = ["CMakeLists.txt", "run.sh", "test.sh"]
SLASH_COMMENT = (".cpp", ".h")
HASH_COMMENT = (".cmake", ".py", ".sh")


def comment_for(path):
    name = os.path.basename(path)
    if name.endswith(SLASH_COMMENT):
        return "// "
    if name.endswith(HASH_COMMENT) or name == "CMakeLists.txt":
        return "# "
    return None


def source_files(root):
    # Files git knows, and new ones not yet added, so a file is covered before its commit;
    # outside a git checkout every file under the folders.
    try:
        listed = subprocess.run(
            ["git", "ls-files", "--cached", "--others", "--exclude-standard", "--",
             *FOLDERS, *TOP_FILES],
            cwd=root, capture_output=True, text=True, check=True).stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        listed = [f for f in TOP_FILES if os.path.isfile(os.path.join(root, f))]
        for folder in FOLDERS:
            for parent, _, names in os.walk(os.path.join(root, folder)):
                listed += [os.path.relpath(os.path.join(parent, n), root) for n in names]
    return sorted(f for f in set(listed)
                  if comment_for(f) and os.path.isfile(os.path.join(root, f)))


def has_header(lines):
    return any(IDENTIFIER in line for line in lines[:3])


def with_header(text, comment):
    lines = text.splitlines(keepends=True)
    at = 1 if lines and lines[0].startswith("#!") else 0
    header = [comment + IDENTIFIER + "\n"]
    if at < len(lines) and lines[at].strip():
        header.append("\n")
    return "".join(lines[:at] + header + lines[at:])


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] not in ([], ["--check"]):
        print(__doc__)
        return 2
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    missing = []
    for rel in source_files(root):
        path = os.path.join(root, rel)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if has_header(text.splitlines()):
            continue
        missing.append(rel)
        if not check:
            with open(path, "w", encoding="utf-8") as f:
                f.write(with_header(text, comment_for(rel)))
    if check:
        for rel in missing:
            print(f"{rel}: no license header (run scripts/license-headers.py)")
        print(f"{len(missing)} files without a license header")
        return 1 if missing else 0
    print(f"license header added to {len(missing)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
