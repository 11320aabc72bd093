#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole test by ear: the built program with the Orca screen reader, keyboard only.

Runs in a session of its own (tests/desktop/session with openbox and the AT-SPI bus, which gives
it DISPLAY, the D-Bus session, a private home and a folder for its logs) and starts Orca with its
debug log and then the program; it ends both by their process ids. Every step presses keys and
waits until Orca has said what the step must make it say, or a time limit passes; then the next
step follows. After the run the whole log is read again and every step is checked against its
table row, and what Orca said at each step is printed.

Orca writes what it speaks to its debug log as lines "SPEECH OUTPUT: '...'", with or without a
working synthesizer. The log goes to a pseudo terminal, where Python writes it line by line, so
the test can wait for speech instead of sleeping.
"""

import os
import pty
import re
import select
import signal
import subprocess
import sys
import tempfile
import threading
import time

STEP_TIMEOUT = float(os.environ.get("VOKRA_ORCA_STEP_TIMEOUT", "10"))
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:voice=\S+)?\s*\{")


def fail(reason):
    print("FAIL: " + reason, flush=True)
    sys.exit(1)


class OrcaLog:
    """Reads Orca's debug log from a pseudo terminal as it is written."""

    def __init__(self, copy_path):
        self.master, self.slave = pty.openpty()
        # No echo processing and no CR insertion: the log as Orca wrote it.
        import termios
        attrs = termios.tcgetattr(self.slave)
        attrs[1] &= ~termios.OPOST
        attrs[3] &= ~(termios.ECHO | termios.ICANON)
        termios.tcsetattr(self.slave, termios.TCSANOW, attrs)
        self.path = os.ttyname(self.slave)
        self.lines = []
        self.lock = threading.Lock()
        self.copy = open(copy_path, "w", encoding="utf-8")
        self.done = False
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        pending = b""
        while not self.done:
            ready, _, _ = select.select([self.master], [], [], 0.1)
            if not ready:
                continue
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                break
            if not chunk:
                break
            pending += chunk
            *complete, pending = pending.split(b"\n")
            text = [line.decode("utf-8", "replace").rstrip("\r") for line in complete]
            with self.lock:
                self.lines.extend(text)
            for line in text:
                self.copy.write(line + "\n")
            self.copy.flush()

    def speech(self):
        """Everything spoken so far, in order."""
        with self.lock:
            lines = list(self.lines)
        return [m.group(1) for m in map(SPEECH.search, lines) if m]

    def close(self):
        self.done = True
        self.thread.join(2)
        self.copy.close()


def heard(utterances, word):
    """A text is heard within one utterance; a tuple is a run of whole utterances in order (the
    echo of typed letters), other speech between them allowed."""
    if isinstance(word, str):
        return any(word in said for said in utterances)
    rest = list(word)
    for said in utterances:
        if rest and said.strip() == rest[0]:
            rest.pop(0)
    return not rest


def heard_all(utterances, expected):
    return all(heard(utterances, word) for word in expected)


def main():
    if len(sys.argv) != 2:
        fail("usage: orca_test.py PROGRAM")
    program = os.path.abspath(sys.argv[1])
    keep = os.environ.get("VOKRA_KEEP_ORCA_LOG")
    if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        fail("no session: run it under tests/desktop/session --wm openbox --a11y")
    # Orca's log and the programs' output in the session's log folder, kept when the test fails.
    work = tempfile.mkdtemp(prefix="orca-", dir=os.environ.get("VOKRA_SESSION_LOGS_DIR"))

    # A locale of its own, so that Orca speaks its English role names whatever the caller's
    # locale and xdotool types UTF-8. The session gives it a fresh home for its settings.
    env = dict(os.environ)
    for var in list(env):
        if var.startswith(("LC_", "LANG")) or var in ("WAYLAND_DISPLAY", "LANGUAGE"):
            del env[var]
    env["LC_ALL"] = "C.UTF-8"

    started = []  # (name, process), ended in reverse order

    def start(name, argv, **kwargs):
        out = open(os.path.join(work, name + ".out"), "w")
        process = subprocess.Popen(argv, env=kwargs.pop("env", env), stdout=out,
                                   stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, **kwargs)
        started.append((name, process))
        return process

    def stop_all():
        for name, process in reversed(started):
            if process.poll() is None:
                # Orca ignores SIGTERM.
                process.send_signal(signal.SIGKILL if name == "orca" else signal.SIGTERM)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    log = None
    try:
        def run(*argv, check=True):
            return subprocess.run(argv, env=env, check=check, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, text=True)

        def wait_until(condition, seconds):
            deadline = time.monotonic() + seconds
            while time.monotonic() < deadline:
                if condition():
                    return True
                time.sleep(0.05)
            return condition()

        # The letters the steps type that the keyboard map lacks get keys of their own: xdotool
        # would otherwise remap a spare key for each of them, press by press, which a busy machine
        # outruns ("blåbær" arrives as "blbær").
        keycodes = [line.split("=", 1) for line in run("xmodmap", "-pke").stdout.splitlines()
                    if line.startswith("keycode")]
        # Keycode 8 is no key a keyboard sends.
        free = [int(code.split()[1]) for code, keysyms in keycodes
                if not keysyms.strip() and int(code.split()[1]) > 8]
        letters = ["aring Aring", "ae AE", "oslash Ooblique"]
        if len(free) < len(letters):
            fail("the X server's keyboard map has no %d free keys" % len(letters))
        for code, keysyms in zip(free, letters):
            run("xmodmap", "-e", "keycode %s = %s" % (code, keysyms))

        log = OrcaLog(os.path.join(work, "orca-debug.log"))
        # No synthesizer: Orca logs what it speaks all the same, and a speech server it started
        # itself would outlive the test.
        orca = start("orca", ["orca", "--debug-file=" + log.path],
                     env=dict(env, SPEECHD_CMD="/bin/false"))

        def orca_ready():
            return any("Screen reader on" in said for said in log.speech())
        if not wait_until(lambda: orca_ready() or orca.poll() is not None, 30) or not orca_ready():
            with open(os.path.join(work, "orca.out")) as out:
                reason = out.read().strip()[-2000:]
            fail("Orca did not start" + (" (status %s)" % orca.returncode
                                         if orca.poll() is not None else "")
                 + (": " + reason if reason else ""))

        app_env = dict(os.environ, DISPLAY=env["DISPLAY"], QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", HOME=env["HOME"],
                       XDG_RUNTIME_DIR=env["XDG_RUNTIME_DIR"],
                       XDG_CONFIG_HOME=env["XDG_CONFIG_HOME"])
        app_env.pop("WAYLAND_DISPLAY", None)
        app = start("vokra", [program], env=app_env)

        def key(*keys):
            run("xdotool", "key", "--delay", "60", *keys)

        def type_text(text):
            run("xdotool", "type", "--delay", "60", text)

        steps = STEPS(key, type_text)
        windows = []
        for name, action, expected, _ in steps:
            if app.poll() is not None:
                fail("the program ended (status %s) before step: %s" % (app.returncode, name))
            begin = len(log.speech())
            action()
            wait_until(lambda: heard_all(log.speech()[begin:], expected), STEP_TIMEOUT)
            windows.append(begin)
    finally:
        stop_all()
        if log:
            time.sleep(0.2)
            log.close()

    # Judge the whole run from the log as it ended.
    spoken = log.speech()
    failed = 0
    windows.append(len(spoken))
    print("%-44s | %s" % ("step", "what Orca said"))
    for i, (name, _, expected, unwanted) in enumerate(steps):
        said = spoken[windows[i]:windows[i + 1]]
        missing = [word for word in expected if not heard(said, word)]
        wrong = [word for word in unwanted if heard(said, word)]
        mark = "ok  " if not missing and not wrong else "FAIL"
        print("%s %-39s | %s" % (mark, name, " / ".join(s.strip() for s in said)))
        if missing:
            print("     %-39s   not heard: %s" % ("", "; ".join(repr(w) for w in missing)))
        if wrong:
            print("     %-39s   heard, but must not be: %s" % ("", "; ".join(repr(w) for w in wrong)))
        failed += bool(missing or wrong)
    if keep:
        print("Orca's log and the programs' output are in " + work)
    else:
        subprocess.run(["rm", "-rf", work])
    if failed:
        fail("%d of %d steps did not say what they must" % (failed, len(steps)))
    print("every step said what it must")


def STEPS(key, type_text):
    """(step, what to do, what Orca must say in it, what it must not). The program's own texts,
    whole; a tuple is the echo of typed letters, in order."""
    def keys(*names):
        return lambda: key(*names)

    def typed(text, *then):
        return lambda: (type_text(text), key(*then) if then else None)

    def step(name, action, heard, unwanted=()):
        return (name, action, heard, unwanted)

    down = [step("Down to pair %d" % n, keys("Down"), ["Språk 1, ord %d" % n]) for n in range(2, 16)]
    up = [step("Up to pair %d" % n, keys("Up"), ["Språk 1, ord %d" % n]) for n in range(17, 3, -1)]
    return [
        step("the main window opens", lambda: None, ["Vokraprogram frame", "Språk 1, ord 1"]),
        step("type a word in pair 1", typed("blåbær"), [("b", "l", "a ring", "b", "a e", "r")]),
        step("Down to pair 2", keys("Down"), ["Språk 1, ord 2"]),
        step("type a word in pair 2", typed("kaffe"), [tuple("kaffe")]),
        step("Up to pair 1: its word", keys("Up"), ["Språk 1, ord 1", "blåbær"]),
        step("Alt+P: language 2, pair 1", keys("alt+p"), ["Språk 2, ord 1"]),
        step("type its translation", typed("blueberry"), [tuple("blueberry")]),
        step("Down to pair 2", keys("Down"), ["Språk 2, ord 2"]),
        step("type its translation", typed("coffee"), [tuple("coffee")]),
        step("Up to pair 1: its word", keys("Up"), ["Språk 2, ord 1", "blueberry"]),
        step("Tab to the count box", keys(*["Tab"] * 15), ["Antall kolonner", "20 selected"]),
        step("count 2", typed("2"), [("2",)]),
        step("Alt+T: the test window", keys("alt+t"),
             ["Vokraprøve dialog", "Oversett ordet 'blåbær':", "Ok push button"]),
        step("Tab to the answer box", keys("Tab"), ["Oversett ordet 'blåbær': text"]),
        step("a right answer, Enter", typed("blueberry", "Return"),
             [tuple("blueberry"), "Continue push button", "Riktig svar!", "1/2"]),
        step("Enter: the next question, empty box", keys("Return"),
             ["Oversett ordet 'kaffe': text"], ["blueberry"]),
        step("a wrong last answer, Enter", typed("te", "Return"), [("t", "e"), "Resultat: 50%"],
             ["Beklager"]),
        step("Alt+A: back to the lists", keys("alt+a"), ["Vokraprogram frame"]),
        step("count 20 again", lambda: (key("ctrl+a"), type_text("20")), [("2", "0")]),
        step("Alt+S: language 1, pair 1", keys("alt+s"), ["Språk 1, ord 1", "blåbær selected"]),
    ] + down + [
        step("Down past the last row: pair 16", keys("Down"), ["Språk 1, ord 16"]),
        step("Down: pair 17", keys("Down"), ["Språk 1, ord 17"]),
        step("Down: pair 18", keys("Down"), ["Språk 1, ord 18"]),
        step("type a word in pair 18", typed("melk"), [tuple("melk")]),
    ] + up + [
        step("Up past the first row: pair 3", keys("Up"), ["Språk 1, ord 3"]),
        step("Up: pair 2 and its word", keys("Up"), ["Språk 1, ord 2", "kaffe"]),
        step("Up: pair 1 and its word", keys("Up"), ["Språk 1, ord 1", "blåbær"]),
    ]


if __name__ == "__main__":
    main()
