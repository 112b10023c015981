#!/usr/bin/env python3
"""Checks of Quorvel as a desktop installs it, one ctest test per command:

  validate TOOL ARGS...        runs a validator (desktop-file-validate, appstreamcli)
  build-tree PROBE             the program files are found beside the built program
  install BUILD PROBE          cmake --install into a temporary DESTDIR finds them there
  package BUILD                cpack -G DEB builds a package with its dependencies

Exit status 77 tells ctest that a tool the check needs is missing.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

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


def package(build):
    need("cpack", "cmake")
    need("dpkg-deb", "dpkg")
    need("dpkg-shlibdeps", "dpkg-dev")
    with tempfile.TemporaryDirectory() as out:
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
        for path in ["./usr/bin/quorvel", "./usr/share/applications/quorvel.desktop",
                     "./usr/share/icons/hicolor/48x48/apps/quorvel.png"] + \
                    ["./usr/share/quorvel/" + f for f in PROGRAM_FILES]:
            if not any(line.endswith(" " + path) for line in contents.splitlines()):
                fail(f"the package lacks {path}")
        print("package: " + debs[0])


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
        package(args[0])
    else:
        fail(f"unknown check {command}")


if __name__ == "__main__":
    main()
