#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks of Quorvel as a desktop installs it, one ctest test per command:

  validate TOOL ARGS...        runs a validator (desktop-file-validate, appstreamcli)
  build-tree PROBE             the program files are found beside the built program
  install BUILD PROBE          cmake --install into a temporary DESTDIR finds them there
  package BUILD PROBE          cpack -G DEB builds a package with its dependencies that
                               runs unpacked and that lintian passes
  manual PROGRAM PAGE          the manual page names every command and option of --help
  hardening PROGRAM CONFIG BUILD SOURCE
                               hardening-check finds Debian's hardening in the program
  releases METAINFO CHANGELOG VERSION SOURCE
                               the metainfo's releases follow the changelog, and its
                               screenshots are in the repository

Exit status 77 tells ctest that a tool the check needs is missing.
"""
import email.utils
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

SKIP = 77
PROGRAM_FILES = ["HAND-M.CUR", "drag.ico", "Samples/Welcome.txt", "Samples/Hills.png",
                 "Samples/Checklist.html"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def skip(message):
    print("skipped: " + message)
    sys.exit(SKIP)


def need(tool, package):
    if shutil.which(tool) is None:
        skip(f"{tool} is not installed (package {package})")


def probe_env():
    # The program's own override would hide the lookup under test.
    env = dict(os.environ)
    env.pop("QUORVEL_PROGRAM_DIR", None)
    env["QT_QPA_PLATFORM"] = "offscreen"
    return env


def run_probe(probe):
    result = subprocess.run([probe], env=probe_env(), capture_output=True, text=True,
                            timeout=60)
    lines = result.stdout.splitlines()
    if result.returncode != 0 or not lines:
        fail(f"{probe} found no program files:\n{result.stdout}{result.stderr}")
    return os.path.realpath(lines[0])


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG image")
    return struct.unpack(">II", head[16:24])


def validate(args):
    packages = {"desktop-file-validate": "desktop-file-utils", "appstreamcli": "appstream"}
    need(args[0], packages.get(args[0], args[0]))
    result = subprocess.run(args, capture_output=True, text=True, timeout=120)
    print(result.stdout + result.stderr, end="")
    # desktop-file-validate prints its complaints and may still exit 0 for some of them.
    if result.returncode != 0 or (args[0] == "desktop-file-validate" and result.stdout.strip()):
        fail(" ".join(args))
    print("valid: " + args[-1])


def build_tree(probe):
    found = run_probe(probe)
    if found != os.path.realpath(os.path.dirname(probe)):
        fail(f"the build tree's program files should be found beside {probe}, not in {found}")
    print("found beside the built program: " + found)


def install(build, probe):
    for prefix in ("/usr", "/opt/quorvel"):
        with tempfile.TemporaryDirectory() as destdir:
            env = dict(os.environ, DESTDIR=destdir)
            result = subprocess.run(["cmake", "--install", build, "--prefix", prefix], env=env,
                                    capture_output=True, text=True, timeout=120)
            if result.returncode != 0:
                fail(f"cmake --install failed:\n{result.stdout}{result.stderr}")
            root = destdir + prefix
            expected = ["bin/quorvel", "share/applications/quorvel.desktop",
                        "share/metainfo/net.venmarrow.Quorvel.metainfo.xml",
                        "share/icons/hicolor/scalable/apps/quorvel.svg"]
            expected += ["share/quorvel/" + f for f in PROGRAM_FILES]
            for rel in expected:
                if not os.path.isfile(os.path.join(root, rel)):
                    fail(f"{prefix}/{rel} was not installed")
            if not os.access(os.path.join(root, "bin/quorvel"), os.X_OK):
                fail("the installed program is not executable")
            for size in (48, 256):
                icon = os.path.join(root, f"share/icons/hicolor/{size}x{size}/apps/quorvel.png")
                if not os.path.isfile(icon):
                    fail(f"no {size} px icon in the hicolor theme")
                if png_size(icon) != (size, size):
                    fail(f"the {size} px icon measures {png_size(icon)}")
            # Nothing of the program's files may be left loose in bin/.
            loose = sorted(set(os.listdir(os.path.join(root, "bin"))) - {"quorvel"})
            if loose:
                fail(f"bin/ holds more than the program: {loose}")

            # The probe beside the installed program sees what the program sees.
            copied = os.path.join(root, "bin", "program_folder_probe")
            shutil.copy2(probe, copied)
            found = run_probe(copied)
            want = os.path.realpath(os.path.join(root, "share/quorvel"))
            if found != want:
                fail(f"installed under {prefix}, the program files were looked for in {found}, "
                     f"not {want}")
            print(f"installed under {prefix}: program files found in {found}")


# Tags lintian reports below warnings that the package must not earn either: each one is a
# hardening flag the build forgot, or a file in a place Debian keeps for another kind.
UNWANTED_QUIET_TAGS = {"hardening-no-bindnow", "hardening-no-fortify-functions",
                       "hardening-no-pie", "hardening-no-relro",
                       "package-contains-documentation-outside-usr-share-doc"}
# resources/lintian-overrides, each with its reason: the sample files are the program's data,
# and the program has no libc call that fortification could check.
ALLOWED_OVERRIDES = {"package-contains-documentation-outside-usr-share-doc",
                     "hardening-no-fortify-functions"}
PACKAGE_FILES = ["./usr/bin/quorvel", "./usr/share/applications/quorvel.desktop",
                 "./usr/share/metainfo/net.venmarrow.Quorvel.metainfo.xml",
                 "./usr/share/icons/hicolor/48x48/apps/quorvel.png",
                 "./usr/share/doc/quorvel/copyright", "./usr/share/doc/quorvel/changelog.gz",
                 "./usr/share/man/man1/quorvel.1.gz"]


def package(build, probe):
    need("cpack", "cmake")
    need("dpkg-deb", "dpkg")
    need("dpkg-shlibdeps", "dpkg-dev")
    with tempfile.TemporaryDirectory() as out:
        # The build tree's own configuration: cpack installs what the tests' build already
        # made, so the program is not built a second time.
        result = subprocess.run(["cpack", "-G", "DEB", "--config",
                                 os.path.join(build, "CPackConfig.cmake"), "-B", out],
                                capture_output=True, text=True, timeout=280)
        if result.returncode != 0:
            fail(f"cpack failed:\n{result.stdout}{result.stderr}")
        debs = [f for f in os.listdir(out) if f.endswith(".deb")]
        if len(debs) != 1:
            fail(f"cpack made {debs}")
        deb = os.path.join(out, debs[0])
        depends = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], capture_output=True,
                                 text=True, check=True).stdout
        print("Depends: " + depends.strip())
        for library in ("libqt6widgets6", "libqt6dbus6", "libmount1", "libblkid1",
                        "libxlsxwriter", "libc6"):
            if library not in depends:
                fail(f"the package does not depend on {library}")
        contents = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True,
                                  check=True).stdout
        for path in PACKAGE_FILES + ["./usr/share/quorvel/" + f for f in PROGRAM_FILES]:
            if not any(line.endswith(" " + path) for line in contents.splitlines()):
                fail(f"the package lacks {path}")
        version = subprocess.run(["dpkg-deb", "-f", deb, "Version"], capture_output=True,
                                 text=True, check=True).stdout.strip()
        print("package: " + debs[0])
        run_unpacked(deb, os.path.join(out, "root"), version, probe)
        run_lintian(deb)


def run_unpacked(deb, root, version, probe):
    """Starts the program from the unpacked package as a user would start the installed one:
    nothing from the build tree on the library path or as the program folder."""
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True, timeout=60)
    env = probe_env()
    env.pop("LD_LIBRARY_PATH", None)
    for name in ("QUORVEL_SYSFS", "QUORVEL_UDEV_DATA"):
        env.pop(name, None)
    program = os.path.join(root, "usr/bin/quorvel")
    result = subprocess.run([program, "--version"], env=env, capture_output=True, text=True,
                            timeout=60)
    if result.returncode != 0 or result.stdout.strip() != f"quorvel {version}":
        fail(f"the unpacked quorvel --version gave {result.returncode}:\n"
             f"{result.stdout}{result.stderr}")
    print("unpacked: " + result.stdout.strip())
    result = subprocess.run([program, "drives", "--all"], env=env, capture_output=True,
                            text=True, timeout=60)
    if result.returncode != 0:
        fail(f"the unpacked quorvel drives ended with {result.returncode}:\n"
             f"{result.stdout}{result.stderr}")
    print(f"unpacked quorvel drives --all: {len(result.stdout.splitlines())} drives")
    # The probe beside the unpacked program finds the files the way the program does.
    copied = os.path.join(root, "usr/bin/program_folder_probe")
    shutil.copy2(probe, copied)
    found = run_probe(copied)
    os.remove(copied)
    want = os.path.realpath(os.path.join(root, "usr/share/quorvel"))
    if found != want:
        fail(f"unpacked, the program files were looked for in {found}, not {want}")
    print("unpacked: program files found in " + found)


def run_lintian(deb):
    if shutil.which("lintian") is None:
        skip("lintian is not installed (package lintian): the package was built and runs, "
             "but was not checked")
    # Every tag down to the pedantic ones, each time it occurs, and the overridden ones.
    result = subprocess.run(["lintian", "--pedantic", "--display-info", "--show-overrides",
                             "--tag-display-limit", "0", deb],
                            capture_output=True, text=True, timeout=280)
    print("lintian --pedantic --display-info --show-overrides:")
    print(result.stdout + result.stderr, end="")
    if result.returncode not in (0, 2):
        fail(f"lintian could not check the package (exit status {result.returncode})")
    faults = []
    for line in result.stdout.splitlines():
        m = re.match(r"([A-Z]): quorvel(?: [a-z]+)?: (\S+)", line)
        if not m:
            continue
        kind, tag = m.groups()
        if kind in ("E", "W") or (kind != "O" and tag in UNWANTED_QUIET_TAGS) or \
                (kind == "O" and tag not in ALLOWED_OVERRIDES):
            faults.append(line)
    if faults:
        fail("lintian:\n" + "\n".join(faults))
    print("lintian: no error, no warning, none of " + ", ".join(sorted(UNWANTED_QUIET_TAGS))
          + "; overridden only " + ", ".join(sorted(ALLOWED_OVERRIDES)))


def troff_text(page):
    """The page's text with the escapes that hide an option taken out: \\- is a plain hyphen,
    font changes and zero-width marks vanish."""
    with open(page, encoding="utf-8") as f:
        lines = [line for line in f if not line.startswith('.\\"')]
    text = "".join(lines).replace("\\-", "-").replace("\\&", "")
    return re.sub(r"\\f(?:\[[^]]*\]|\(..|.)", "", text)


def manual(program, page):
    env = probe_env()
    result = subprocess.run([program, "--help"], env=env, capture_output=True, text=True,
                            timeout=60)
    if result.returncode != 0:
        fail(f"{program} --help ended with {result.returncode}:\n{result.stderr}")
    usage = result.stdout
    text = troff_text(page)
    faults = []
    commands = re.findall(r"^\s+quorvel ([a-z][\w-]*)", usage, re.M)
    for command in commands:
        if not re.search(rf"^\.B quorvel {re.escape(command)}\b", text, re.M):
            faults.append(f"the synopsis has no quorvel {command}")
        if not re.search(rf"^\.TP\n\.B {re.escape(command)}\n", text, re.M):
            faults.append(f"the command {command} is not described")
    # Long options anywhere in the text; short ones only in the synopsis, where they cannot
    # be another program's ("as with cp -r").
    synopsis = usage.split("\n\n", 1)[0]
    options = set(re.findall(r"(?<![\w-])(--[a-z][\w-]*)(?![\w-])", usage))
    options |= set(re.findall(r"(?<![\w-])(-[a-z])(?![\w-])", synopsis))
    options = sorted(options)
    if re.search(r"(?<![\w-])--(?![\w-])", usage):
        options.append("--")
    for option in options:
        if not re.search(rf"(?<![\w-]){re.escape(option)}(?![\w-])", text):
            faults.append(f"the option {option} is missing")
    status = re.search(r"^Exit status:(.*?)(?:\n\n|\Z)", usage, re.M | re.S)
    codes = re.findall(r"\b(\d+) [a-zA-Z]", status.group(1)) if status else []
    if not codes:
        faults.append("--help names no exit status")
    for code in codes:
        if not re.search(rf"^\.SH EXIT STATUS\n(?:(?!\.SH ).*\n)*?\.B {code}\n", text, re.M):
            faults.append(f"the exit status {code} is not described")
    version = subprocess.run([program, "--version"], env=env, capture_output=True, text=True,
                             timeout=60).stdout.split()[-1]
    if not re.search(rf'^\.TH QUORVEL 1 \S+ "Quorvel {re.escape(version)}"', text, re.M):
        faults.append(f"the page's title line does not name Quorvel {version}")
    for fault in faults:
        print(fault)
    if faults:
        fail(f"{page} is behind {program} --help")
    print(f"commands {', '.join(commands)}; options {', '.join(options)}; "
          f"exit status {', '.join(codes)}: all in {os.path.basename(page)}")
    # groff's own complaints, as lintian reports them.
    if shutil.which("man") is None:
        print("man is not installed: the page was not formatted")
        return
    env = {"PATH": os.environ.get("PATH", ""), "LC_ALL": "C.UTF-8", "MANROFFSEQ": "",
           "MANWIDTH": "80"}
    result = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                            env=env, capture_output=True, text=True, timeout=60)
    if result.returncode != 0 or result.stderr.strip():
        fail(f"man --warnings:\n{result.stderr}")
    print("formatted without a warning")


def hardening(program, config, build, source):
    need("hardening-check", "devscripts")
    # Control-flow protection (CET) is not among Debian 12's hardening flags. Fortified libc
    # calls show in the binary only where a buffer's size is known when compiling and the
    # length is not, and the program has no such call (hardening-check --verbose lists the
    # plain ones), so the fortify flag is checked where it is given, below.
    args = ["hardening-check", "--verbose", "--nocfprotection", "--nofortify", program]
    result = subprocess.run(args, capture_output=True, text=True, timeout=120)
    print(result.stdout + result.stderr, end="")
    if result.returncode != 0:
        fail("hardening-check: " + " ".join(args[1:-1]))
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    own = [c for c in commands
           if os.path.realpath(c["file"]).startswith(os.path.realpath(source) + "/src/")]
    if not own:
        fail("compile_commands.json lists no file of src/")
    optimised = config in ("Release", "RelWithDebInfo", "MinSizeRel")
    for c in own:
        command = c.get("command") or " ".join(c.get("arguments", []))
        if "-fstack-protector-strong" not in command:
            fail(f"{c['file']} is compiled without -fstack-protector-strong")
        if optimised and not re.search(r"-D_FORTIFY_SOURCE=[23]\b", command):
            fail(f"{c['file']} is compiled without -D_FORTIFY_SOURCE")
    print(f"{len(own)} files of src/ compiled with -fstack-protector-strong"
          + (" and -D_FORTIFY_SOURCE" if optimised else f" (a {config} build is not fortified)"))


def changelog_entries(path):
    """(version, date) of each entry, newest first."""
    entries = []
    version = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            head = re.match(r"^quorvel \(([^)]+)\) ", line)
            if head:
                version = head.group(1)
            trailer = re.match(r"^ -- .+>  (.+)$", line.rstrip("\n"))
            if trailer and version:
                date = email.utils.parsedate_to_datetime(trailer.group(1))
                entries.append((version, date.strftime("%Y-%m-%d")))
                version = None
    return entries


def releases(metainfo, changelog, version, source):
    component = ElementTree.parse(metainfo).getroot()
    listed = [(r.get("version"), r.get("date")) for r in component.iter("release")]
    entries = changelog_entries(changelog)
    if not entries:
        fail(f"{changelog} has no entry")
    if entries[0][0] != version:
        fail(f"the newest changelog entry is {entries[0][0]}, the project's version {version}")
    if listed != entries:
        fail(f"the metainfo's releases {listed} are not the changelog's {entries}")
    print(f"releases: {listed}")
    homepage = component.findtext("url[@type='homepage']").rstrip("/")
    images = [i.text.strip() for i in component.iter("image")]
    if not images:
        fail("the metainfo shows no screenshot")
    for url in images:
        # The web site serves the repository's files under the program's own page.
        prefix = homepage + "/quorvel/"
        if not url.startswith(prefix):
            fail(f"the screenshot {url} is not under {prefix}")
        path = os.path.join(source, url[len(prefix):])
        if not os.path.isfile(path):
            fail(f"the screenshot {url} is not in the repository ({path})")
        print(f"screenshot {url}: {png_size(path)[0]}x{png_size(path)[1]}")


def main():
    if len(sys.argv) < 3:
        fail(__doc__)
    command, args = sys.argv[1], sys.argv[2:]
    if command == "validate":
        validate(args)
    elif command == "build-tree":
        build_tree(args[0])
    elif command == "install":
        install(args[0], args[1])
    elif command == "package":
        package(args[0], args[1])
    elif command == "manual":
        manual(args[0], args[1])
    elif command == "hardening":
        hardening(*args[:4])
    elif command == "releases":
        releases(*args[:4])
    else:
        fail(f"unknown check {command}")


if __name__ == "__main__":
    main()
