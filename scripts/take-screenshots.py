#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later

"""Takes the README's screenshots from the built program on test sticks.

Each window is shown as a person gets there: three ext4 sticks on loop devices, a course
folder added, a run made, on a virtual display (Xvfb). The program is the one the
end-to-end tests drive (its windows tell where their controls are), started with the
scale and language asked for. Pictures go to docs/screenshots/ as WINDOW[-LANG][-xSCALE].png.

Usage (as root, after a build):
  scripts/take-screenshots.py [--program build/bin/quorvel_hooked] [--scale 1] [--language en]
"""
import argparse
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import quorvel_e2e as e2e  # noqa: E402


def course_folder(parent):
    """A small course as a lab would hand it out: a few folders, a slide deck, videos."""
    root = os.path.join(parent, "Course material")
    layout = {
        "Week 1/Introduction.pdf": 2 << 20,
        "Week 1/Exercises.odt": 300 << 10,
        "Week 2/Lecture recording.mp4": 12 << 20,
        "Week 2/Notes.md": 8 << 10,
        "Week 3/Data set.csv": 4 << 20,
        "Read me first.txt": 2 << 10,
    }
    for seed, (name, size) in enumerate(layout.items()):
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        e2e.write_random(path, size, seed)
    return root


class Camera:
    def __init__(self, program, out, suffix):
        self.program = program
        self.out = out
        self.suffix = suffix
        self.taken = []

    def take(self, window, name):
        w = self.program.wait_window(window)
        # Let the window finish drawing what it was just given.
        e2e.time.sleep(0.8)
        w = self.program.window(window) or w
        path = os.path.join(self.out, f"{name}{self.suffix}.png")
        env = {**os.environ, **self.program.display.env()}
        subprocess.run(["import", "-window", str(w["xid"]), path], env=env, check=True)
        self.taken.append(path)
        print(f"wrote {os.path.relpath(path, ROOT)}")


def at_once_windows(c, camera, sticks, course):
    p = camera.program
    p.wait_window("ModeChooserWindow")
    camera.take("ModeChooserWindow", "mode-chooser")
    e2e.open_main_window(p)
    e2e.wait_drives_listed(p, "MainWindow", sticks)
    e2e.add_folder(p, "MainWindow", course)
    e2e.wait_idle(p, "MainWindow")
    camera.take("MainWindow", "main-window")
    # The run's last word may be in any language: any new message ends it.
    before = len(p.messages())
    p.click("MainWindow", "startStopButton")
    e2e.wait_until("the run's report", lambda: len(p.messages()) > before, 240)
    e2e.wait_idle(p, "MainWindow")
    camera.take("MainWindow", "main-window-after-run")
    # The next term's run: the preview says what each stick already holds.
    p.click("MainWindow", "onlyChangedCheck")
    e2e.wait_idle(p, "MainWindow")
    camera.take("MainWindow", "main-window-reissue")
    p.close_window("MainWindow")
    p.wait_exit()


def wait_log_settled(p):
    """Waits until the log window's run has ended, in any language: the window idle, and
    its rows the same for two seconds."""
    seen = {"rows": -1, "since": 0.0}

    def settled():
        p.check_alive()
        w = p.window("LogWindow")
        rows = len(e2e.log_rows(p))
        if not w or w["busy"] or rows < 3 or rows != seen["rows"]:
            seen.update(rows=rows, since=time.monotonic())
            return False
        return time.monotonic() - seen["since"] >= 2

    e2e.wait_until("the log window's run to end", settled, 240)


def one_at_a_time_windows(c, camera, sticks, course):
    p = camera.program
    p.wait_window("ModeChooserWindow")
    p.click("ModeChooserWindow", "oneAtATimeButton")
    camera.take("InsertFirstDriveWindow", "insert-first-drive")
    p.click("InsertFirstDriveWindow", "nextButton")
    p.wait_window("SourceWindow")
    e2e.wait_drives_listed(p, "SourceWindow", sticks)
    e2e.add_folder(p, "SourceWindow", course)
    e2e.wait_idle(p, "SourceWindow")
    camera.take("SourceWindow", "source-window")
    p.click("SourceWindow", "nextButton")
    p.wait_window("LogWindow")
    wait_log_settled(p)
    camera.take("LogWindow", "log-window")
    p.answer("choose #1")  # "Save the log?": the second button, "Don't Save"
    p.click("LogWindow", "finishedButton")
    p.wait_window("SourceWindow")
    p.close_window("SourceWindow")
    p.wait_exit()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "bin", "quorvel_hooked"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    parser.add_argument("--scale", default="1")
    parser.add_argument("--language", default="en")
    args = parser.parse_args()
    if not os.path.exists(args.program):
        sys.exit(f"{args.program} is not built (./scripts/setup.sh builds it)")
    os.makedirs(args.out, exist_ok=True)
    suffix = ("" if args.language == "en" else f"-{args.language}") + \
        ("" if args.scale in ("1", "1.0") else f"-x{args.scale}")
    # The language and the locale of a user of that language: numbers, sizes and dates too.
    region = {"en": "C", "de": "de_DE", "fr": "fr_FR", "es": "es_ES"}.get(args.language,
                                                                        args.language)
    locale = "C.UTF-8" if region == "C" else f"{region}.UTF-8"
    env = {"QT_SCALE_FACTOR": args.scale, "LANGUAGE": args.language, "LANG": locale,
           "LC_ALL": locale}
    c = None
    try:
        c = e2e.Case(args.program)
        sticks = [c.stick(label, size_mib=64) for label in ("COURSE_A", "COURSE_B", "COURSE_C")]
        course = course_folder(c.work)
        for scenario in (at_once_windows, one_at_a_time_windows):
            # Each scenario starts at the mode chooser: a program closed from a mode's window
            # would reopen that window.
            for name in os.listdir(c.config):
                os.remove(os.path.join(c.config, name))
            program = c.start(extra_env=env)
            scenario(c, Camera(program, args.out, suffix), sticks, course)
            for s in sticks:
                for entry in os.listdir(s.root):
                    if entry != "lost+found":
                        subprocess.run(["rm", "-rf", os.path.join(s.root, entry)], check=True)
        return 0
    except e2e.Skip as e:
        print(f"cannot take the screenshots here: {e}")
        return 1
    finally:
        if c:
            c.close()


if __name__ == "__main__":
    sys.exit(main())
