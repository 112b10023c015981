#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later

"""End-to-end tests of the built quorvel program, driven the way a person works it.

The program runs on its own Xvfb display with a fresh settings folder. Its dialogs are
scripted through QUORVEL_DIALOG_SCRIPT (answers) and QUORVEL_DIALOG_LOG (every call it
made, and beside it the visible windows with their controls), and its buttons are clicked
with xdotool at the places the program reports. The sticks are ext4 images on loop
devices, made removable through a fake sysfs tree named by QUORVEL_SYSFS.

Usage: quorvel_e2e.py --program build/bin/quorvel_hooked CASE
Exits 77 (skipped) when not root, or when mounting or the virtual display is unavailable.
"""
import argparse
import ctypes
import hashlib
import json
import os
import random
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import traceback

SKIP = 77
TEMPORARY_PREFIX = ".quorvel-"
DONE = "Done."
PROBLEMS = "Copying finished with problems."
STOPPED = "Copying was stopped."
# "Copying is in progress. Stop copying?", and "... Stop copying and close?" when the
# window is to close.
STOP_QUESTION = "Copying is in progress. Stop copying"
# Every run of the main window ends with one of these.
FINAL_MESSAGES = (DONE, PROBLEMS, STOPPED)
LARGE_NAME = "Vorlesung groß.bin"
# Root reads and writes any file; the program runs without that power where a test needs
# a file it may not read or write, as for any user.
WITHOUT_ROOT_READS = ("setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--inh-caps",
                      "-all", "--")
NEXT_DRIVE_ROW = "Please insert the next drive in the same slot or press 'Finished' button"
# The settings key that holds the window to reopen at the next start, as the file holds it.
WINDOW_TO_REOPEN_KEY = "Form3Start"


def stop_question_index(messages):
    return next((i for i, m in enumerate(messages) if m.startswith(STOP_QUESTION)), None)


def is_done(text):
    """ "Done." heads the report of a run that gave every drive everything; what the run
    did follows it."""
    return text.split("\n")[0] == DONE


class Skip(Exception):
    pass


class Failure(AssertionError):
    pass


def die_with_parent():
    """Run in each child before it starts: it is killed when the test process dies, so no
    program or display outlives a test that was killed."""
    libc = ctypes.CDLL(None)
    pr_set_pdeathsig = 1
    libc.prctl(pr_set_pdeathsig, signal.SIGKILL)


def sweep_stale_work_folders(parent):
    """Detaches the loop devices and removes the work folders of tests that were killed
    before they could clean up."""
    listing = sh("losetup", "--list", "--noheadings", "--output", "NAME,BACK-FILE",
                 check=False).stdout
    for folder in os.listdir(parent):
        if not folder.startswith("quorvel-e2e-"):
            continue
        work = os.path.join(parent, folder)
        try:
            with open(os.path.join(work, "pid")) as f:
                owner = int(f.read())
        except FileNotFoundError:
            continue  # kept on request
        except (OSError, ValueError):
            owner = 0
        try:
            if owner:
                os.kill(owner, 0)
                continue  # its test is still running
        except OSError:
            pass
        for line in listing.splitlines():
            device, _, backing = line.strip().partition(" ")
            if backing.strip().startswith(work + "/"):
                sh("losetup", "-d", device, check=False)
        shutil.rmtree(work, ignore_errors=True)


def sh(*cmd, check=True, **kw):
    return subprocess.run(cmd, check=check, capture_output=True, text=True, **kw)


def wait_until(what, predicate, timeout=60.0, interval=0.1):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


# ---------------------------------------------------------------------------------------
# The data people copy


def write_random(path, size, seed):
    rng = random.Random(seed)
    block = rng.randbytes(1 << 20)
    with open(path, "wb") as f:
        left = size
        while left > 0:
            # Each MiB differs, so a copy that repeats or drops a block is seen.
            f.write(block[: min(left, len(block))])
            left -= len(block)
            block = block[1:] + block[:1]


def make_tree(root, large_bytes=200 << 20, small_files=1000):
    """Nested folders, names with spaces, accents, emoji and leading dots, one large file,
    many small files, an empty file and an empty folder."""
    os.makedirs(root)
    layout = {
        "Kursmaterial/Woche 1/Einführung.txt": b"Gr\xc3\xbc\xc3\x9fe aus der ersten Woche\n",
        "Kursmaterial/Woche 1/Übungen/Blatt 01.txt": b"1 + 1 = 2\n",
        "Kursmaterial/Woche 2/Résumé café.md": "# Résumé\nNaïve café\n".encode(),
        "Fotos 🎉/Party 🎂 2024.txt": "🎉🎂\n".encode(),
        ".versteckt/.config": b"hidden=1\n",
        ".dotfile": b"dot\n",
        "leer.txt": b"",
        "a/b/c/d/e/tief unten.txt": b"deep\n",
        "name with  two  spaces .txt": b"spaces\n",
    }
    for rel, content in layout.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)
    os.makedirs(os.path.join(root, "Leerer Ordner"))
    os.makedirs(os.path.join(root, "viele kleine"))
    rng = random.Random(7)
    for i in range(small_files):
        with open(os.path.join(root, "viele kleine", f"klein {i:04d}.dat"), "wb") as f:
            f.write(rng.randbytes(rng.randint(1, 3000)))
    if large_bytes:
        os.makedirs(os.path.join(root, "Videos"))
        write_random(os.path.join(root, "Videos", LARGE_NAME), large_bytes, 42)
    return root


def tree_digest(root, ignore=("lost+found",)):
    """Every folder and file below root with its type and content hash."""
    result = {}
    for folder, dirs, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root)
        if rel_folder == ".":
            dirs[:] = [d for d in dirs if d not in ignore]
        for d in dirs:
            result[os.path.normpath(os.path.join(rel_folder, d))] = "folder"
        for name in files:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            rel = os.path.normpath(os.path.join(rel_folder, name))
            if stat.S_ISREG(st.st_mode):
                h = hashlib.sha256()
                with open(path, "rb") as f:
                    for chunk in iter(lambda: f.read(1 << 20), b""):
                        h.update(chunk)
                result[rel] = h.hexdigest()
            else:
                result[rel] = f"special {stat.S_IFMT(st.st_mode):o}"
    return result


def file_digest(path):
    return tree_digest(os.path.dirname(path))[os.path.basename(path)]


def assert_same_tree(expected_root, actual_root, what, extra_files=()):
    """The stick holds the tree, and each of extra_files (file entries) at its root."""
    expected, actual = tree_digest(expected_root), tree_digest(actual_root)
    for path in extra_files:
        expected[os.path.basename(path)] = file_digest(path)
    if expected == actual:
        return
    missing = sorted(set(expected) - set(actual))
    extra = sorted(set(actual) - set(expected))
    differ = sorted(k for k in set(expected) & set(actual) if expected[k] != actual[k])
    raise Failure(f"{what} differs from {expected_root}: missing {missing[:10]}, "
                  f"extra {extra[:10]}, different {differ[:10]}")


def temporaries(root):
    found = []
    for folder, _, files in os.walk(root):
        found += [os.path.join(folder, f) for f in files if f.startswith(TEMPORARY_PREFIX)]
    return found


def assert_no_temporaries(*roots):
    for root in roots:
        left = temporaries(root)
        if left:
            raise Failure(f"temporary files left behind: {left}")


# ---------------------------------------------------------------------------------------
# Sticks: ext4 images on loop devices, removable through the fake sysfs tree


class FakeSysfs:
    def __init__(self, root):
        self.root = root
        os.makedirs(root, exist_ok=True)

    def make_removable(self, device):
        st = os.stat(device)
        name = os.path.basename(device)
        folder = os.path.join(self.root, "devices/virtual/block", name)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "removable"), "w") as f:
            f.write("1\n")
        os.makedirs(os.path.join(self.root, "dev/block"), exist_ok=True)
        link = os.path.join(self.root, "dev/block", f"{os.major(st.st_rdev)}:{os.minor(st.st_rdev)}")
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(f"../../devices/virtual/block/{name}", link)


def enter_private_mount_namespace():
    """Every mount elsewhere on the machine is a volume arrival to the program, and the log
    window copies again on each; in a mount table of its own the test sees only its sticks."""
    libc = ctypes.CDLL(None, use_errno=True)
    clone_newns = 0x00020000
    if libc.unshare(clone_newns) != 0:
        raise Skip(f"cannot make a mount namespace: {os.strerror(ctypes.get_errno())}")
    if sh("mount", "--make-rprivate", "/", check=False).returncode != 0:
        raise Skip("cannot make the mounts of the test's namespace private")


class Stick:
    def __init__(self, work, sysfs, label, size_mib, read_only=False, slow=False,
                 removable=True):
        """A slow stick writes every block through to the image before the write returns,
        so that a large copy lasts long enough to pull the stick in the middle of it."""
        self.label = label
        self.options = "sync" if slow else ""
        self.image = os.path.join(work, f"{label}.img")
        self.mount_point = os.path.join(work, "media", label)
        self.device = None
        self.mounted = False
        with open(self.image, "wb") as f:
            f.truncate(size_mib << 20)
        sh("mkfs.ext4", "-q", "-F", "-L", label, "-E", "lazy_itable_init=0,lazy_journal_init=0",
           self.image)
        self.device = sh("losetup", "--find", "--show", f"--direct-io={'on' if slow else 'off'}",
                         self.image).stdout.strip()
        if removable:
            sysfs.make_removable(self.device)
        os.makedirs(self.mount_point, exist_ok=True)
        self.mount(read_only)

    @property
    def root(self):
        return self.mount_point

    def mount(self, read_only=False):
        options = ",".join(filter(None, ["ro" if read_only else "rw", self.options]))
        sh("mount", "-t", "ext4", "-o", options, self.device, self.mount_point)
        self.mounted = True

    def lazy_unmount(self):
        sh("umount", "-l", self.mount_point)
        self.mounted = False

    def remount(self):
        """Mounts the image again (after a lazy unmount) to look at what landed on it."""
        wait_until("the stick's file system to be released",
                   lambda: sh("mount", "-t", "ext4", "-o", "rw", self.device, self.mount_point,
                              check=False).returncode == 0, timeout=60, interval=0.5)
        self.mounted = True

    def close(self):
        if self.mounted:
            sh("umount", "-l", self.mount_point, check=False)
            self.mounted = False
        if self.device:
            sh("losetup", "-d", self.device, check=False)
            self.device = None


# ---------------------------------------------------------------------------------------
# The virtual display and clicks


class Display:
    def __init__(self):
        if not shutil.which("Xvfb") or not shutil.which("xdotool"):
            raise Skip("Xvfb or xdotool is not installed (scripts/setup.sh installs both)")
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1200x24", "-nolisten", "tcp",
             "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        os.close(write)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip():
            self.close()
            raise Skip("the virtual display (Xvfb) did not start")
        self.name = ":" + number.decode().strip()
        self._x11 = None

    def env(self):
        return {"DISPLAY": self.name}

    def click(self, x, y):
        sh("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1", env={**os.environ, **self.env()})

    def close_window(self, xid):
        """Asks a window to close, as its title bar's close button does (WM_DELETE_WINDOW)."""
        ids = [xid]
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                        ("pad", ctypes.c_long * 12)]

        display = x11.XOpenDisplay(self.name.encode())
        try:
            for wid in ids:
                event = ClientMessage()
                event.type = 33  # ClientMessage
                event.window = int(wid)
                event.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
                event.format = 32
                event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
                event.data[1] = 0  # CurrentTime
                x11.XSendEvent(display, int(wid), 0, 0, ctypes.byref(event))
            x11.XFlush(display)
        finally:
            x11.XCloseDisplay(display)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()


# ---------------------------------------------------------------------------------------
# The program


class Program:
    def __init__(self, case, display=None, extra_env=None, wrapper=()):
        self.case = case
        self.display = display or case.display
        self.script = os.path.join(case.work, f"dialogs-{len(case.programs)}.txt")
        self.log = os.path.join(case.work, f"dialog-log-{len(case.programs)}.jsonl")
        self.windows_file = self.log + ".windows"
        open(self.script, "w").close()
        env = {**os.environ, **self.display.env(),
               "QUORVEL_DIALOG_SCRIPT": self.script, "QUORVEL_DIALOG_LOG": self.log,
               "QUORVEL_SYSFS": case.sysfs.root, "XDG_CONFIG_HOME": case.config,
               "QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8"}
        env.pop("QUORVEL_PROGRAM_DIR", None)
        env.update(extra_env or {})
        self.output = open(os.path.join(case.work, f"program-{len(case.programs)}.out"), "w")
        self.process = subprocess.Popen([*wrapper, case.program], env=env, stdout=self.output,
                                        stderr=subprocess.STDOUT, cwd=case.work,
                                        preexec_fn=die_with_parent)
        case.programs.append(self)

    # What the program shows

    def windows(self):
        try:
            with open(self.windows_file, encoding="utf-8") as f:
                return json.load(f)
        except (FileNotFoundError, json.JSONDecodeError):
            return []

    def window(self, name):
        for w in self.windows():
            if w["name"] == name:
                return w
        return None

    def wait_window(self, name, timeout=30):
        self.check_alive()
        return wait_until(f"window {name} (visible: {[w['name'] for w in self.windows()]})",
                          lambda: self.check_alive() and self.window(name), timeout)

    def wait_hidden(self, name, timeout=30):
        wait_until(f"window {name} to go", lambda: self.window(name) is None, timeout)

    def control(self, window, name):
        w = self.wait_window(window)
        control = w["controls"].get(name)
        if control is None:
            raise Failure(f"{window} has no visible control {name}: {sorted(w['controls'])}")
        return control

    def list_rows(self, window, name):
        control = self.control(window, name)
        return control["list"]["rows"], control["list"]["rowCount"]

    def calls(self):
        try:
            with open(self.log, encoding="utf-8") as f:
                return [json.loads(line) for line in f if line.strip()]
        except FileNotFoundError:
            return []

    def messages(self):
        return [c["text"] for c in self.calls() if c["kind"] == "message"]

    def wait_message(self, predicate, what, timeout=120):
        def found():
            self.check_alive()
            for text in self.messages():
                if predicate(text):
                    return text
            return None
        return wait_until(what, found, timeout)

    def check_alive(self):
        if self.process.poll() is not None and self.process.returncode != 0:
            raise Failure(f"the program ended with {self.process.returncode}; output:\n"
                          + open(self.output.name).read()[-3000:])
        return True

    # What the user does

    def answer(self, *lines):
        with open(self.script, "a", encoding="utf-8", errors="surrogateescape") as f:
            for line in lines:
                f.write(line + "\n")

    def click(self, window, name, timeout=30):
        def ready():
            w = self.window(window)
            c = w and w["controls"].get(name)
            return c if c and c["enabled"] else None
        control = wait_until(f"{window}.{name} to be shown and enabled", ready, timeout)
        x, y, width, height = control["rect"]
        self.display.click(x + width // 2, y + height // 2)

    def close_window(self, name):
        w = self.wait_window(name)
        self.display.close_window(w["xid"])

    def wait_exit(self, timeout=30):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end") from None

    def peak_memory_kib(self):
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.output.close()


def settings_value(config, key):
    path = os.path.join(config, "Venmarrow.ini")
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.split("=", 1)[0].strip() == key:
                    return line.split("=", 1)[1].strip()
    except (FileNotFoundError, IsADirectoryError):
        pass
    return None


# ---------------------------------------------------------------------------------------
# One test case: a work folder, the sticks, the display, the programs started


class Case:
    def __init__(self, program):
        if os.geteuid() != 0:
            raise Skip("end-to-end tests need root to loop-mount the stick images")
        for tool in ("losetup", "mkfs.ext4", "mount"):
            if not shutil.which(tool):
                raise Skip(f"{tool} is not installed")
        self.program = os.path.abspath(program)
        enter_private_mount_namespace()
        parent = os.environ.get("QUORVEL_E2E_TMP") or tempfile.gettempdir()
        sweep_stale_work_folders(parent)
        self.work = tempfile.mkdtemp(prefix="quorvel-e2e-", dir=parent)
        with open(os.path.join(self.work, "pid"), "w") as f:
            f.write(str(os.getpid()))
        self.config = os.path.join(self.work, "config")
        os.makedirs(self.config)
        self.sysfs = FakeSysfs(os.path.join(self.work, "sysfs"))
        self.sticks = []
        self.programs = []
        self.display = None
        try:
            probe = Stick(self.work, self.sysfs, "PROBE", 8)
        except subprocess.CalledProcessError as e:
            raise Skip(f"cannot loop-mount an ext4 image here: {e.stderr.strip()}") from None
        probe.close()
        os.remove(probe.image)
        self.display = Display()

    def stick(self, label, size_mib=320, read_only=False, slow=False, removable=True):
        s = Stick(self.work, self.sysfs, label, size_mib, read_only, slow, removable)
        self.sticks.append(s)
        return s

    def start(self, **kw):
        return Program(self, **kw)

    def close(self):
        for p in self.programs:
            p.stop()
        for s in self.sticks:
            s.close()
        if self.display:
            self.display.close()
        if os.environ.get("QUORVEL_E2E_KEEP"):
            os.remove(os.path.join(self.work, "pid"))
            print(f"kept {self.work}")
        else:
            shutil.rmtree(self.work, ignore_errors=True)


CASES = {}


def case(function):
    CASES[function.__name__] = function
    return function

# ---------------------------------------------------------------------------------------
# Steps the cases share


def drive_rows(program, window):
    rows, _ = program.list_rows(window, "driveView")
    return rows


def wait_drives_listed(program, window, sticks):
    """Waits until the drive list shows exactly these sticks, each ticked."""
    wanted = sorted(f"[x] {s.root}/" for s in sticks)

    def listed():
        rows = drive_rows(program, window) if program.window(window) else []
        return sorted(r[0] for r in rows) == wanted
    wait_until(f"{window} to list {wanted}", listed, 30)


def wait_idle(program, window, timeout=120):
    wait_until(f"{window} to be idle", lambda: program.check_alive() and program.window(window)
               and not program.window(window)["busy"], timeout)


def add_folder(program, window, folder):
    _, before = program.list_rows(window, "sourceView")
    program.answer(f"folder {folder}")
    program.click(window, "addFolderButton")
    wait_until(f"the folder to be listed in {window}",
               lambda: program.list_rows(window, "sourceView")[1] == before + 1)


def count_done(program):
    return sum(1 for t in program.messages() if t.startswith(FINAL_MESSAGES))


def start_copying(program, timeout=240):
    """Start Copying of the main window; returns the final message."""
    before = count_done(program)
    program.click("MainWindow", "startStopButton")
    wait_until("the final message", lambda: program.check_alive() and count_done(program) > before,
               timeout)
    return [t for t in program.messages() if t.startswith(FINAL_MESSAGES)][-1]


def open_main_window(program):
    program.wait_window("ModeChooserWindow")
    program.click("ModeChooserWindow", "atOnceButton")
    program.wait_window("MainWindow")
    program.wait_hidden("ModeChooserWindow")


def open_source_window(program):
    program.wait_window("ModeChooserWindow")
    program.click("ModeChooserWindow", "oneAtATimeButton")
    program.wait_window("InsertFirstDriveWindow")
    program.click("InsertFirstDriveWindow", "nextButton")
    program.wait_window("SourceWindow")


def log_rows(program):
    rows, _ = program.list_rows("LogWindow", "logView")
    return [r[1] for r in rows]


def wait_run_ended(program, rows_before=0, timeout=240):
    """Waits until the log window's run wrote its closing row and the window is idle."""
    def ended():
        program.check_alive()
        w = program.window("LogWindow")
        if not w or w["busy"]:
            return False
        return log_rows(program)[rows_before:].count(NEXT_DRIVE_ROW) >= 1
    wait_until("the run's closing row in the log window", ended, timeout)


def close_and_reopen(case, program, window, number):
    """Closing a mode window stores its number and ends the program; the next start opens
    that window again directly, and the one after shows the chooser."""
    program.close_window(window)
    code = program.wait_exit()
    if code != 0:
        raise Failure(f"closing {window} ended the program with {code}")
    if settings_value(case.config, WINDOW_TO_REOPEN_KEY) != str(number):
        raise Failure(f"{WINDOW_TO_REOPEN_KEY} is "
                      f"{settings_value(case.config, WINDOW_TO_REOPEN_KEY)!r}, "
                      f"expected {number}")
    again = case.start()
    # The start shows its one window before the event loop turns, and the map of windows is
    # taken from the event loop: the first map that holds the reopened window holds the
    # chooser too, had the start shown it.
    again.wait_window(window)
    if again.window("ModeChooserWindow"):
        raise Failure(f"the chooser shows beside the reopened {window}")
    if settings_value(case.config, WINDOW_TO_REOPEN_KEY) != "0":
        raise Failure(f"{WINDOW_TO_REOPEN_KEY} is not reset to 0 by the start that read it")
    again.close_window(window)
    again.wait_exit()


# ---------------------------------------------------------------------------------------
# Happy paths


@case
def at_once(c):
    tree = make_tree(os.path.join(c.work, "Daten"))
    sticks = [c.stick("STICK_A"), c.stick("STICK_B")]
    # An older file of the same name on a stick is replaced, not kept beside the new one.
    os.makedirs(os.path.join(sticks[1].root, "Kursmaterial", "Woche 2"))
    with open(os.path.join(sticks[1].root, "Kursmaterial", "Woche 2", "Résumé café.md"), "w") as f:
        f.write("old version that is much longer than the new one " * 100)
    p = c.start()
    open_main_window(p)
    wait_drives_listed(p, "MainWindow", sticks)
    add_folder(p, "MainWindow", tree)
    final = start_copying(p)
    if not is_done(final):
        raise Failure(f"final message {final!r}")
    for s in sticks:
        assert_same_tree(tree, s.root, s.label)
    assert_no_temporaries(*(s.root for s in sticks))
    wait_idle(p, "MainWindow")
    status = p.control("MainWindow", "statusLabel")["text"]
    if status != "Status: Ready":
        raise Failure(f"status line {status!r} after the run")
    close_and_reopen(c, p, "MainWindow", 6)


@case
def one_at_a_time(c):
    tree = make_tree(os.path.join(c.work, "Daten"))
    sticks = [c.stick("STICK_A"), c.stick("STICK_B")]
    p = c.start()
    open_source_window(p)
    wait_drives_listed(p, "SourceWindow", sticks)
    add_folder(p, "SourceWindow", tree)

    # The ticked drives, one after the other, as soon as the log window opens.
    p.click("SourceWindow", "nextButton")
    p.wait_window("LogWindow")
    wait_run_ended(p)
    for s in sticks:
        assert_same_tree(tree, s.root, s.label)
    assert_no_temporaries(*(s.root for s in sticks))
    rows = log_rows(p)
    # The two sticks are filled side by side; each row names its stick, and each stick's
    # last row says what it received.
    closing = re.compile(r"^STICK_[AB]: \d+ files, \d+ [KMG]?B(ytes)? in \d+:\d\d, "
                         r"all copied and verified$")
    expected = ["Copy multiple drives started with Drive #1", "Drive #2 inserted",
                f"STICK_A: {tree} copied", f"STICK_B: {tree} copied", NEXT_DRIVE_ROW]
    closings = sorted(r.split(":")[0] for r in rows if closing.match(r))
    others = [r for r in rows if not closing.match(r)]
    if (others[0] != expected[0] or rows[-1] != NEXT_DRIVE_ROW
            or sorted(others) != sorted(expected) or closings != ["STICK_A", "STICK_B"]):
        raise Failure(f"log rows {rows}, expected {expected} in some order and a closing row "
                      "per stick")

    # The saved log holds every row.
    saved = os.path.join(c.work, "Protokoll ü.txt")
    p.answer(f"save {saved}")
    before = count_done(p)
    p.click("LogWindow", "saveTextButton")
    wait_until("Done. after saving the log", lambda: count_done(p) > before)
    with open(saved, "rb") as f:
        lines = f.read().split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    if len(lines) != len(rows) or not lines[-1].endswith(NEXT_DRIVE_ROW.encode()):
        raise Failure(f"saved log has {len(lines)} lines for {len(rows)} rows: {lines[-3:]}")

    # Then the slot: no drive ticked, each stick put in as the one before comes out.
    p.click("LogWindow", "finishedButton")
    p.wait_hidden("LogWindow")
    p.wait_window("SourceWindow")
    p.click("SourceWindow", "uncheckAllButton")
    wait_until("every drive unticked",
               lambda: all(r[0].startswith("[ ]") for r in drive_rows(p, "SourceWindow")))
    p.click("SourceWindow", "nextButton")
    p.wait_window("LogWindow")
    wait_idle(p, "LogWindow")
    for s in sticks:
        s.lazy_unmount()
    third = c.stick("STICK_C")
    wait_run_ended(p)
    assert_same_tree(tree, third.root, third.label)
    assert_no_temporaries(third.root)

    p.answer("choose Don't Save")  # "Save the log?"
    p.click("LogWindow", "finishedButton")
    p.wait_window("SourceWindow")
    close_and_reopen(c, p, "SourceWindow", 3)


# ---------------------------------------------------------------------------------------
# Faults: nothing lost, nothing half-written, the failure named, the window still working


def write_file(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(content)


def read_file(path):
    with open(path, "rb") as f:
        return f.read()


def assert_files_whole(tree, stick_root, older=None):
    """Every file on the stick is the source's file or the older file it had before:
    nothing half-written."""
    expected = tree_digest(tree)
    older = older or {}
    for rel, digest in tree_digest(stick_root).items():
        if digest in (expected.get(rel), older.get(rel)):
            continue
        if TEMPORARY_PREFIX in older and os.path.basename(rel).startswith(TEMPORARY_PREFIX):
            continue  # looked for on their own
        raise Failure(f"{stick_root}/{rel} is neither the source's file nor the older one")


def assert_older_kept(path, content, what):
    try:
        kept = read_file(path) == content
    except FileNotFoundError:
        kept = False
    if not kept:
        raise Failure(f"the older file {what} was lost: {path}")


def digest_of(content):
    return hashlib.sha256(content).hexdigest()


def copy_run_main_window(c, p, sticks, folders):
    open_main_window(p)
    wait_drives_listed(p, "MainWindow", sticks)
    for folder in folders:
        add_folder(p, "MainWindow", folder)


def copies_in_progress(folder):
    """The files some process is writing into `folder` right now as the program writes a
    copy: a new file without a name yet (the system shows it as "#<inode> (deleted)") or
    one under a hidden temporary name."""
    folder = os.path.realpath(folder)
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            fds = os.listdir(f"/proc/{pid}/fd")
        except OSError:
            continue
        for fd in fds:
            try:
                target = os.readlink(f"/proc/{pid}/fd/{fd}")
            except OSError:
                continue
            name = os.path.basename(target)
            unnamed = name.startswith("#") and name.endswith(" (deleted)")
            if os.path.dirname(target) == folder and (unnamed or name.startswith(TEMPORARY_PREFIX)):
                found.append(target)
    return found


def poll_for_copy_in_progress(folder, timeout=120):
    return wait_until(f"a copy in progress in {folder}", lambda: copies_in_progress(folder),
                      timeout, interval=0.01)


@case
def stick_fills_up(c):
    tree = make_tree(os.path.join(c.work, "Daten"), large_bytes=0, small_files=100)
    large = make_large(c)
    small = c.stick("KLEIN", 64)
    roomy = c.stick("GROSS")
    old = b"the older lecture recording\n" * 1000
    write_file(os.path.join(small.root, LARGE_NAME), old)
    older_copy = os.path.join(c.work, "Alt", LARGE_NAME)
    write_file(older_copy, old)
    p = c.start()
    open_main_window(p)
    wait_drives_listed(p, "MainWindow", [small, roomy])
    add_files(p, "MainWindow", [large])
    add_folder(p, "MainWindow", tree)
    final = start_copying(p)
    if (not final.startswith(PROBLEMS) or "KLEIN: 1 of " not in final
            or f"KLEIN: {large}: no space left on the drive" not in final or "GROSS" in final):
        raise Failure(f"the full stick's file is not named with its reason: {final!r}")
    assert_same_tree(tree, roomy.root, roomy.label, [large])
    assert_no_temporaries(small.root, roomy.root)
    # The older file is kept, and the folder fits beside it once the large copy gave its
    # room back.
    assert_same_tree(tree, small.root, small.label, [older_copy])
    # The window keeps working: a second run ends with its message too.
    wait_idle(p, "MainWindow")
    if not start_copying(p).startswith(PROBLEMS):
        raise Failure("the second run did not end with its message")


@case
def stick_read_only(c):
    tree = make_tree(os.path.join(c.work, "Daten"), large_bytes=8 << 20, small_files=50)
    locked = c.stick("GESPERRT", 64)
    write_file(os.path.join(locked.root, "alt.txt"), b"old\n")
    locked.lazy_unmount()
    locked.mount(read_only=True)
    ok = c.stick("OFFEN", 64)
    before = tree_digest(locked.root)
    p = c.start()
    copy_run_main_window(c, p, [locked, ok], [tree])
    final = start_copying(p)
    if "GESPERRT: cannot be written: the drive is read-only" not in final or "OFFEN" in final:
        raise Failure(f"the read-only stick is not named in the final message: {final!r}")
    assert_same_tree(tree, ok.root, ok.label)
    if tree_digest(locked.root) != before:
        raise Failure("the read-only stick changed")


@case
def stick_pulled_during_copy(c):
    tree = make_tree(os.path.join(c.work, "Daten"), large_bytes=0, small_files=100)
    large = make_large(c)
    first, pulled, last = c.stick("ERSTER"), c.stick("GEZOGEN", slow=True), c.stick("LETZTER")
    p = c.start()
    open_main_window(p)
    wait_drives_listed(p, "MainWindow", [first, pulled, last])
    add_files(p, "MainWindow", [large])
    add_folder(p, "MainWindow", tree)
    before = count_done(p)
    p.click("MainWindow", "startStopButton")
    poll_for_copy_in_progress(pulled.root)
    pulled.lazy_unmount()
    wait_until("the final message", lambda: p.check_alive() and count_done(p) > before, 240)
    final = [t for t in p.messages() if t.startswith(FINAL_MESSAGES)][-1]
    if "GEZOGEN: " not in final or "(the drive was removed)" not in final or "No such file" in final:
        raise Failure(f"the pulled stick is not named in the final message: {final!r}")
    assert_same_tree(tree, first.root, first.label, [large])
    assert_same_tree(tree, last.root, last.label, [large])
    # Nothing may land in the empty folder the stick was mounted on.
    left = os.listdir(pulled.mount_point)
    if left:
        raise Failure(f"files written into the pulled stick's mount point: {left}")
    p.close_window("MainWindow")
    p.wait_exit()
    pulled.remount()
    # The large file is a file entry of its own, beside the tree.
    assert_files_whole(tree, pulled.root,
                       {TEMPORARY_PREFIX: None, os.path.basename(large): file_digest(large)})
    assert_no_temporaries(pulled.root)


@case
def sources_vanish_or_unreadable(c):
    src = os.path.join(c.work, "Quellen")
    names = ["erste Datei.txt", "gelöscht.txt", "geheim.txt", "letzte Datei.txt"]
    for n in names:
        write_file(os.path.join(src, n), f"new {n}\n".encode() * 100)
    stick = c.stick("STICK", 64)
    write_file(os.path.join(stick.root, "gelöscht.txt"), b"older, kept\n")
    write_file(os.path.join(stick.root, "geheim.txt"), b"older secret, kept\n")
    # Root may read anything; the program runs without that power, as a user would.
    p = c.start(wrapper=WITHOUT_ROOT_READS)
    open_main_window(p)
    wait_drives_listed(p, "MainWindow", [stick])
    p.answer("open " + "\t".join(os.path.join(src, n) for n in names))
    p.click("MainWindow", "addFilesButton")
    wait_until("four files listed", lambda: p.list_rows("MainWindow", "sourceView")[1] == 4)
    os.remove(os.path.join(src, "gelöscht.txt"))
    os.chmod(os.path.join(src, "geheim.txt"), 0)
    final = start_copying(p)
    if "geheim.txt" not in final:
        raise Failure(f"the unreadable file is not named in the final message: {final!r}")
    for n in ("erste Datei.txt", "letzte Datei.txt"):
        if read_file(os.path.join(stick.root, n)) != read_file(os.path.join(src, n)):
            raise Failure(f"{n} not copied")
    assert_older_kept(os.path.join(stick.root, "gelöscht.txt"), b"older, kept\n",
                      "of a vanished source")
    assert_older_kept(os.path.join(stick.root, "geheim.txt"), b"older secret, kept\n",
                      "of an unreadable source")
    assert_no_temporaries(stick.root)


@case
def fifo_and_link_loop(c):
    def odd_tree(root):
        write_file(os.path.join(root, "normal.txt"), b"normal\n")
        write_file(os.path.join(root, "unten", "tief.txt"), b"deep\n")
        os.mkfifo(os.path.join(root, "rohr"))
        os.mkfifo(os.path.join(root, "unten", "rohr 2"))
        os.symlink(".", os.path.join(root, "unten", "schleife"))
        os.symlink("kreis2", os.path.join(root, "kreis1"))
        os.symlink("kreis1", os.path.join(root, "kreis2"))
        return root
    added = odd_tree(os.path.join(c.work, "Ordner"))
    walked = odd_tree(os.path.join(c.work, "Gewandert"))
    stick = c.stick("STICK", 64)
    p = c.start()
    open_main_window(p)
    wait_drives_listed(p, "MainWindow", [stick])
    add_folder(p, "MainWindow", added)
    # "Add All Files In Folder" walks the folder, as a dropped folder is walked.
    p.answer(f"folder {walked}")
    p.click("MainWindow", "addAllFilesInFolderButton")
    wait_until("the walk to end", lambda: not p.window("MainWindow")["busy"]
               and p.list_rows("MainWindow", "sourceView")[1] >= 2, 60)
    rows = [r[0] for r in p.list_rows("MainWindow", "sourceView")[0]]
    if any("rohr" in r or "kreis" in r or "schleife" in r for r in rows):
        raise Failure(f"the walk listed a FIFO or a link loop: {rows}")
    final = start_copying(p, timeout=90)
    for rel in ("normal.txt", os.path.join("unten", "tief.txt")):
        if read_file(os.path.join(stick.root, rel)) != read_file(os.path.join(added, rel)):
            raise Failure(f"{rel} not copied")
    assert_no_temporaries(stick.root)
    print(f"final message: {final!r}")


def load_huge_list(c, p):
    """Loads a list of 100,000 files into the main window and prints the program's peak
    memory once they are listed."""
    huge = os.path.join(c.work, "grosse liste.txt")
    with open(huge, "w") as f:
        for i in range(100000):
            f.write(f"/home/anna/Kursmaterial/Woche {i // 500}/Kapitel {i // 50}/Datei-{i}.pdf\r\n")
    wait_idle(p, "MainWindow")
    print(f"peak memory before loading: {p.peak_memory_kib() / 1024:.1f} MB")
    p.answer(f"open {huge}")
    p.click("MainWindow", "loadListButton")
    wait_until("100,000 entries listed",
               lambda: p.list_rows("MainWindow", "sourceView")[1] == 100000, 120)
    wait_idle(p, "MainWindow")
    print(f"peak memory with 100,000 entries listed: {p.peak_memory_kib() / 1024:.1f} MB")


@case
def peak_memory(c):
    """Not a test: the figure for the benchmark table (bench/table.sh), one drive ticked."""
    stick = c.stick("STICK", 64)
    p = c.start()
    open_main_window(p)
    wait_drives_listed(p, "MainWindow", [stick])
    load_huge_list(c, p)


@case
def odd_list_files(c):
    src = os.path.join(c.work, "Quellen")
    good = [os.path.join(src, n) for n in ("eins.txt", "zwei ü.txt", "drei 🎉.txt")]
    for g in good:
        write_file(g, g.encode())
    latin1 = os.path.join(src.encode(), b"caf\xe9.txt")
    write_file(latin1.decode("utf-8", "surrogateescape"), b"latin-1 name\n")
    long_line = "/" + "x" * 5000 + ".txt"
    text = (good[0].encode() + b"\r\n\r\n" + good[1].encode() + b"\r" + b"\r"
            + long_line.encode() + b"\r\n" + latin1 + b"\r\n" + good[2].encode() + b"\r\n")
    listing = os.path.join(c.work, "liste.txt")
    write_file(listing, text)
    stick = c.stick("STICK", 64)
    p = c.start()
    open_main_window(p)
    wait_drives_listed(p, "MainWindow", [stick])
    load_huge_list(c, p)
    p.answer("message yes")
    p.click("MainWindow", "clearSourcesButton")
    wait_until("the list cleared", lambda: p.list_rows("MainWindow", "sourceView")[1] == 0, 60)

    p.answer(f"open {listing}")
    p.click("MainWindow", "loadListButton")
    wait_until("the odd list loaded", lambda: p.list_rows("MainWindow", "sourceView")[1] >= 4, 30)
    rows = [r[0] for r in p.list_rows("MainWindow", "sourceView")[0]]
    for g in good:
        if g not in rows:
            raise Failure(f"{g} not listed: {rows}")
    final = start_copying(p)
    for g in good:
        if read_file(os.path.join(stick.root, os.path.basename(g))) != g.encode():
            raise Failure(f"{g} not copied")
    assert_no_temporaries(stick.root)
    on_stick = os.listdir(stick.root.encode())
    print(f"final message: {final[:300]!r}...; latin-1 name copied: "
          f"{b'caf' + bytes([0xe9]) + b'.txt' in on_stick}")


def settings_case(c, prepare, wrapper=()):
    """Start-up with a broken settings file: the program starts, names the trouble, and
    still copies."""
    tree = make_tree(os.path.join(c.work, "Daten"), large_bytes=0, small_files=10)
    stick = c.stick("STICK", 64)
    prepare(os.path.join(c.config, "Venmarrow.ini"))
    p = c.start(wrapper=wrapper)
    open_main_window(p)
    wait_drives_listed(p, "MainWindow", [stick])
    add_folder(p, "MainWindow", tree)
    final = start_copying(p)
    if not is_done(final):
        raise Failure(f"final message {final!r}")
    assert_same_tree(tree, stick.root, stick.label)
    p.close_window("MainWindow")
    if p.wait_exit() != 0:
        raise Failure("the program did not end cleanly")
    return p


@case
def settings_garbage(c):
    content = bytes(random.Random(3).randbytes(4000)) + b"\n[Quorvel\nForm3Start==\x00\n"
    p = settings_case(c, lambda path: write_file(path, content))
    # A file the program cannot read is moved aside whole, said once, and a fresh one made.
    aside = [n for n in os.listdir(c.config) if n.startswith("Venmarrow.ini.damaged-")]
    if len(aside) != 1 or read_file(os.path.join(c.config, aside[0])) != content:
        raise Failure(f"the unreadable settings file was not kept aside: {aside}")
    # The home page is opened at one start in a hundred, and cannot be in the test's display.
    notices = [t for t in p.messages() if not is_done(t) and not t.startswith("The home page")]
    if len(notices) != 1 or aside[0] not in notices[0]:
        raise Failure(f"not one notice naming the kept file: {p.messages()}")
    if settings_value(c.config, WINDOW_TO_REOPEN_KEY) != "6":
        raise Failure("no fresh settings file was saved")


@case
def settings_read_only(c):
    def read_only(path):
        write_file(path, b"[Quorvel]\nForm3Start=0\n")
        os.chmod(path, 0o444)
    p = settings_case(c, read_only, wrapper=WITHOUT_ROOT_READS)
    if read_file(os.path.join(c.config, "Venmarrow.ini")) != b"[Quorvel]\nForm3Start=0\n":
        raise Failure("the read-only settings file changed")
    if not any("Venmarrow.ini" in t or "ermission" in t for t in p.messages()):
        raise Failure(f"the read-only settings file was never named: {p.messages()}")


@case
def settings_is_folder(c):
    p = settings_case(c, os.makedirs)
    if not any("Venmarrow.ini" in t for t in p.messages()):
        raise Failure(f"the settings folder in the file's place was never named: {p.messages()}")


def make_large(c):
    path = os.path.join(c.work, "Aufnahmen", LARGE_NAME)
    os.makedirs(os.path.dirname(path))
    write_random(path, 200 << 20, 99)
    return path


def add_files(program, window, paths):
    _, before = program.list_rows(window, "sourceView")
    program.answer("open " + "\t".join(paths))
    program.click(window, "addFilesButton")
    wait_until(f"the files to be listed in {window}",
               lambda: program.list_rows(window, "sourceView")[1] == before + len(paths))


def slow_stick_with_older_recording(c):
    """The large recording, and a slow stick that holds an older, smaller copy of it."""
    large = make_large(c)
    stick = c.stick("STICK", slow=True)
    old = b"older recording\n" * 5000
    write_file(os.path.join(stick.root, LARGE_NAME), old)
    return large, stick, old


def start_log_window_copy(p, stick, large, tree):
    """Opens the log window with one stick ticked, the large file and the tree listed,
    and returns once the large file is being copied onto the stick."""
    open_source_window(p)
    wait_drives_listed(p, "SourceWindow", [stick])
    add_files(p, "SourceWindow", [large])
    add_folder(p, "SourceWindow", tree)
    p.click("SourceWindow", "nextButton")
    poll_for_copy_in_progress(stick.root)


@case
def drive_arrives_during_run(c):
    tree = make_tree(os.path.join(c.work, "Daten"), large_bytes=0, small_files=100)
    large = make_large(c)
    first = c.stick("ERSTER", slow=True)
    p = c.start()
    start_log_window_copy(p, first, large, tree)
    second = c.stick("ZWEITER")
    # The second stick gets a lane of its own beside the first, in the same run.
    wait_until("both sticks filled", lambda: p.check_alive() and p.window("LogWindow")
               and not p.window("LogWindow")["busy"]
               and log_rows(p).count(NEXT_DRIVE_ROW) >= 1, 240, interval=0.5)
    for s in (first, second):
        assert_same_tree(tree, s.root, s.label, [large])
        assert_no_temporaries(s.root)
    rows = log_rows(p)
    # Only the stick that arrived is filled: the first one is not written again.
    if (rows.count("Copy multiple drives started with Drive #1") != 1
            or rows.count("Drive #2 inserted") != 1 or any("Drive #3" in r for r in rows)):
        raise Failure(f"the arrival did not fill just the new stick: {rows}")
    if not any(r.startswith("ZWEITER: ") and r.endswith(" copied") for r in rows):
        raise Failure(f"rows of sticks filled side by side do not name their stick: {rows}")
    p.answer("choose Don't Save")  # "Save the log?"
    p.click("LogWindow", "finishedButton")
    p.wait_window("SourceWindow")


@case
def finished_during_run(c):
    tree = make_tree(os.path.join(c.work, "Daten"), large_bytes=0, small_files=100)
    large, stick, old = slow_stick_with_older_recording(c)
    p = c.start()
    start_log_window_copy(p, stick, large, tree)
    p.answer("message yes")
    p.answer("choose Don't Save")  # "Save the log?"
    p.click("LogWindow", "finishedButton")
    p.wait_hidden("LogWindow", 60)
    if stop_question_index(p.messages()) is None:
        raise Failure(f"Finished during a run did not ask first: {p.messages()}")
    p.wait_window("SourceWindow")
    assert_no_temporaries(stick.root)
    assert_older_kept(os.path.join(stick.root, LARGE_NAME), old, "of a stopped copy")
    if sorted(os.listdir(stick.root)) != sorted(["lost+found", LARGE_NAME]):
        raise Failure(f"the stopped run went on after the file: {os.listdir(stick.root)}")
    # The source window still works: the next log window copies everything.
    p.click("SourceWindow", "nextButton")
    p.wait_window("LogWindow")
    wait_run_ended(p)
    assert_same_tree(tree, stick.root, stick.label, [large])


@case
def window_alive_during_folder_copy(c):
    """A folder entry's large file is copied while the log window keeps handling events:
    it shows itself, busy, before that file is done."""
    tree = make_tree(os.path.join(c.work, "Daten"), large_bytes=200 << 20, small_files=10)
    stick = c.stick("STICK", slow=True)
    p = c.start()
    open_source_window(p)
    wait_drives_listed(p, "SourceWindow", [stick])
    add_folder(p, "SourceWindow", tree)
    p.click("SourceWindow", "nextButton")
    videos = os.path.join(stick.root, "Videos")
    poll_for_copy_in_progress(videos)
    while True:
        w = p.window("LogWindow")
        if w and w["busy"]:
            break
        if not copies_in_progress(videos):
            raise Failure("the log window handled no event while the folder's large file "
                          "was copied: the window froze for the whole copy")
        time.sleep(0.01)
    wait_run_ended(p)

@case
def parallel_lanes_three_sticks(c):
    """Three sticks written side by side ("Copy to 5 drives at a time") all end equal to
    the source, each with its own result in the Status column."""
    tree = make_tree(os.path.join(c.work, "Daten"), large_bytes=64 << 20, small_files=300)
    sticks = [c.stick("EINS"), c.stick("ZWEI"), c.stick("DREI")]
    p = c.start()
    open_main_window(p)
    wait_drives_listed(p, "MainWindow", sticks)
    add_folder(p, "MainWindow", tree)
    p.click("MainWindow", "fiveAtATimeOption")
    final = start_copying(p)
    if not is_done(final):
        raise Failure(f"final message {final!r}")
    for s in sticks:
        assert_same_tree(tree, s.root, s.label)
        assert_no_temporaries(s.root)
    wait_idle(p, "MainWindow")
    statuses = [r[2] for r in drive_rows(p, "MainWindow")]  # the Status column
    # Each stick was read back after copying ("Verify after copying" is on by default).
    if statuses != ["Verified"] * 3:
        raise Failure(f"drive statuses after the run: {statuses}")


def start_main_window_copy(c, p, stick, large):
    """Starts copying the large file onto the stick from the main window and returns once
    it is being written."""
    open_main_window(p)
    wait_drives_listed(p, "MainWindow", [stick])
    add_files(p, "MainWindow", [large])
    p.click("MainWindow", "startStopButton")
    poll_for_copy_in_progress(stick.root)


def assert_asked_then_reported(p):
    messages = p.messages()
    if stop_question_index(messages) is None:
        raise Failure(f"no question before the window went: {messages}")
    after = messages[stop_question_index(messages) + 1:]
    if not any(m.startswith(STOPPED) for m in after):
        raise Failure(f"no report of the stopped run: {messages}")


@case
def close_during_run(c):
    """Closing the main window mid-run asks first; on yes the run stops, the report shows,
    and only then the program ends: no run goes on hidden."""
    large, stick, old = slow_stick_with_older_recording(c)
    p = c.start()
    start_main_window_copy(c, p, stick, large)
    p.answer("message yes")
    p.close_window("MainWindow")
    if p.wait_exit(120) != 0:
        raise Failure("the program did not end cleanly after the stopped run")
    assert_asked_then_reported(p)
    assert_older_kept(os.path.join(stick.root, LARGE_NAME), old, "of a stopped copy")
    assert_no_temporaries(stick.root)


@case
def back_then_close_during_run(c):
    """"< Back" mid-run asks first; the chooser shows only once the run has ended, so
    closing the chooser leaves no copy going on hidden."""
    large, stick, old = slow_stick_with_older_recording(c)
    p = c.start()
    start_main_window_copy(c, p, stick, large)
    p.answer("message yes")
    p.click("MainWindow", "backButton")
    p.wait_hidden("MainWindow", 120)
    p.wait_window("ModeChooserWindow")
    assert_asked_then_reported(p)
    assert_older_kept(os.path.join(stick.root, LARGE_NAME), old, "of a stopped copy")
    assert_no_temporaries(stick.root)
    p.close_window("ModeChooserWindow")
    if p.wait_exit(60) != 0:
        raise Failure("the program did not end cleanly")
    if copies_in_progress(stick.root):
        raise Failure("a copy went on after the program ended")


@case
def finished_during_refill_keeps_file(c):
    """A nearly full stick whose older copy had to make room for the new one: Finished
    mid-copy finishes that file rather than lose both."""
    large = make_large(c)
    stick = c.stick("VOLL", 320, slow=True)
    write_random(os.path.join(stick.root, LARGE_NAME), 150 << 20, 7)
    p = c.start()
    open_source_window(p)
    wait_drives_listed(p, "SourceWindow", [stick])
    add_files(p, "SourceWindow", [large])
    p.click("SourceWindow", "nextButton")
    poll_for_copy_in_progress(stick.root)
    p.answer("message yes")
    p.answer("choose Don't Save")  # "Save the log?"
    p.click("LogWindow", "finishedButton")
    p.wait_hidden("LogWindow", 240)
    p.wait_window("SourceWindow")
    if stop_question_index(p.messages()) is None:
        raise Failure(f"Finished during a run did not ask first: {p.messages()}")
    if file_digest(os.path.join(stick.root, LARGE_NAME)) != file_digest(large):
        raise Failure("the file whose older copy made room was not finished")
    assert_no_temporaries(stick.root)

@case
def depth_one_lands_under_its_folder(c):
    """With one folder to keep, a folder entry lands under its own folder on the stick,
    as the preview says, and not merged into the stick's root."""
    tree = make_tree(os.path.join(c.work, "Kurs"), large_bytes=0, small_files=50)
    stick = c.stick("STICK", 64)
    os.makedirs(c.config, exist_ok=True)
    write_file(os.path.join(c.config, "Venmarrow.ini"), b"[Quorvel]\nPreserve=1\n")
    p = c.start()
    copy_run_main_window(c, p, [stick], [tree])
    final = start_copying(p)
    if not is_done(final):
        raise Failure(f"final message {final!r}")
    if sorted(os.listdir(stick.root)) != ["Kurs", "lost+found"]:
        raise Failure(f"the stick's root holds {sorted(os.listdir(stick.root))}")
    assert_same_tree(tree, os.path.join(stick.root, "Kurs"), stick.label)
    assert_no_temporaries(stick.root)

@case
def other_mounts_start_nothing(c):
    """A tmpfs and a disk that is no stick coming and going, while the log window waits for
    the next stick: nothing is listed, logged or written."""
    tree = make_tree(os.path.join(c.work, "Daten"), large_bytes=0, small_files=10)
    stick = c.stick("STICK", 64)
    p = c.start()
    open_source_window(p)
    wait_drives_listed(p, "SourceWindow", [stick])
    add_folder(p, "SourceWindow", tree)
    p.click("SourceWindow", "nextButton")
    p.wait_window("LogWindow")
    wait_run_ended(p)
    rows = log_rows(p)
    scratch = os.path.join(c.work, "scratch")
    os.makedirs(scratch)
    sh("mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", scratch)
    disk = c.stick("FEST", 64, removable=False)
    sh("umount", scratch)
    disk.lazy_unmount()
    # A stick put in after them is filled; its run ends after the program has seen every
    # mount before it, so the log then shows all they did.
    sentinel = c.stick("LATER", 64)
    wait_run_ended(p, rows_before=len(rows))
    p.check_alive()
    later = log_rows(p)[len(rows):]
    if log_rows(p)[:len(rows)] != rows or any("FEST" in r or "scratch" in r for r in later):
        raise Failure(f"other mounts changed the log: {later}")
    assert_same_tree(tree, sentinel.root, sentinel.label)
    if p.window("LogWindow")["busy"]:
        raise Failure("other mounts started a run")
    if stop_question_index(p.messages()) is not None or any("Error" in m for m in p.messages()):
        raise Failure(f"other mounts raised a message: {p.messages()}")


@case
def ticks_stay(c):
    """Uncheck All, pull one stick, insert another: only the new stick is ticked."""
    first, second = c.stick("ERSTER", 64), c.stick("ZWEITER", 64)
    p = c.start()
    open_main_window(p)
    wait_drives_listed(p, "MainWindow", [first, second])
    p.click("MainWindow", "uncheckAllButton")
    wait_until("every drive unticked",
               lambda: all(r[0].startswith("[ ]") for r in drive_rows(p, "MainWindow")))
    first.lazy_unmount()
    third = c.stick("DRITTER", 64)
    wanted = sorted([f"[ ] {second.root}/", f"[x] {third.root}/"])
    wait_until(f"the list to show {wanted}",
               lambda: sorted(r[0] for r in drive_rows(p, "MainWindow")) == wanted, 30)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("case", choices=sorted(CASES) + ["list"])
    args = parser.parse_args()
    if args.case == "list":
        print("\n".join(sorted(CASES)))
        return 0
    # A timeout's SIGTERM unwinds like an error, so the sticks are still cleaned up.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    c = None
    try:
        c = Case(args.program)
        started = time.monotonic()
        CASES[args.case](c)
        print(f"PASS {args.case} in {time.monotonic() - started:.1f} s")
        return 0
    except Skip as e:
        print(f"SKIP {args.case}: {e}")
        return SKIP
    except Exception:
        traceback.print_exc()
        if c:
            for p in c.programs:
                print(f"--- dialog calls of program {c.programs.index(p)}:")
                for call in p.calls()[-20:]:
                    print(json.dumps(call, ensure_ascii=False))
                print(f"--- windows: {[w['name'] for w in p.windows()]}")
        print(f"FAIL {args.case}")
        return 1
    finally:
        if c:
            c.close()


if __name__ == "__main__":
    sys.exit(main())
