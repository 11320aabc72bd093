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
import socket
import subprocess
import sys
import tempfile
import threading
import time

STEP_TIMEOUT = float(os.environ.get("VOKRA_ORCA_STEP_TIMEOUT", "10"))
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:voice=\S+)?\s*\{")
# Every time Orca draws the braille line it logs the whole line, then the part of it that the
# display's window shows.
BRAILLE_LINE = re.compile(r"BRAILLE LINE:\s+'(.*)'\s*$")
BRAILLE_VISIBLE = re.compile(r"VISIBLE:\s+'(.*)', cursor=-?\d+\s*$")
BRAILLE_SIZE = re.compile(r"BRAILLE: Display size: \((\d+),(\d+)\)")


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
        self.last_output = time.monotonic()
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
                if any(SPEECH.search(line) or BRAILLE_VISIBLE.search(line) for line in text):
                    self.last_output = time.monotonic()
            for line in text:
                self.copy.write(line + "\n")
            self.copy.flush()

    def speech(self):
        """Everything spoken so far, in order."""
        with self.lock:
            lines = list(self.lines)
        return [m.group(1) for m in map(SPEECH.search, lines) if m]

    def quiet(self, seconds):
        """Whether Orca has said and drawn nothing for the last seconds."""
        with self.lock:
            return time.monotonic() - self.last_output >= seconds

    def braille(self):
        """Every braille line drawn so far, in order, as (whole line, what the window shows)."""
        with self.lock:
            lines = list(self.lines)
        drawn = []
        line = None
        for text in lines:
            whole = BRAILLE_LINE.search(text)
            if whole:
                line = whole.group(1)
                continue
            shown = BRAILLE_VISIBLE.search(text)
            if shown and line is not None:
                drawn.append((line, shown.group(1)))
                line = None
        return drawn

    def display_size(self):
        with self.lock:
            lines = list(self.lines)
        for text in lines:
            found = BRAILLE_SIZE.search(text)
            if found:
                return int(found.group(1)), int(found.group(2))
        return None

    def close(self):
        self.done = True
        self.thread.join(2)
        self.copy.close()


# The braille display Orca writes to: BRLTTY's 40 cells.
CELLS = 40


def heard(utterances, word):
    """A text is heard within one utterance; a tuple is a run of whole utterances in order (the
    echo of typed letters), other speech between them allowed; a list is heard when one of its
    items is (the words of one Orca or another)."""
    if isinstance(word, str):
        return any(word in said for said in utterances)
    if isinstance(word, list):
        return any(heard(utterances, each) for each in word)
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
        stdout = kwargs.pop("stdout", out)
        process = subprocess.Popen(argv, env=kwargs.pop("env", env), stdout=stdout,
                                   stderr=out if stdout is not out else subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, **kwargs)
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

        # A braille display for Orca: the session's (tests/desktop/session --brltty), or else one
        # of the test's own, the same way: BRLTTY's tt driver on a pseudo terminal, 40 cells.
        brlapi_host = os.environ.get("BRLAPI_HOST")
        if not brlapi_host:
            helper = os.path.join(os.path.dirname(os.path.abspath(__file__)), "braille_terminal.py")
            terminal = start("braille-terminal", [sys.executable, helper,
                                                  os.path.join(work, "braille-display.out")],
                             stdout=subprocess.PIPE)
            ready, _, _ = select.select([terminal.stdout], [], [], 20)
            line = terminal.stdout.readline().decode().split() if ready else []
            if len(line) != 2:
                fail("the braille terminal did not start")
            device, number = line
            brlapi_host = "127.0.0.1:" + number
            brltty_dir = os.path.join(work, "brltty")
            os.makedirs(brltty_dir)
            start("brltty", ["brltty", "-n", "-e", "-l", "info", "-f", "/dev/null", "-F",
                             "/dev/null", "-W", brltty_dir, "-U", brltty_dir, "-b", "tt",
                             "-d", "serial:" + device, "-B", "lines=1,columns=%d" % CELLS,
                             "-x", "no", "-s", "no", "-A", "host=%s,auth=none" % brlapi_host])

            def brlapi_up():
                with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
                    return probe.connect_ex(("127.0.0.1", 4101 + int(number))) == 0
            if not wait_until(brlapi_up, 20):
                fail("BRLTTY did not start (log: %s)" % os.path.join(work, "brltty.out"))

        log = OrcaLog(os.path.join(work, "orca-debug.log"))
        # No synthesizer: Orca logs what it speaks all the same, and a speech server it started
        # itself would outlive the test.
        orca = start("orca", ["orca", "--debug-file=" + log.path],
                     env=dict(env, SPEECHD_CMD="/bin/false", BRLAPI_HOST=brlapi_host,
                              BRLAPI_AUTH=os.environ.get("BRLAPI_AUTH", "none")))

        def orca_ready():
            return any("Screen reader on" in said for said in log.speech())
        if not wait_until(lambda: orca_ready() or orca.poll() is not None, 30) or not orca_ready():
            with open(os.path.join(work, "orca.out")) as out:
                reason = out.read().strip()[-2000:]
            fail("Orca did not start" + (" (status %s)" % orca.returncode
                                         if orca.poll() is not None else "")
                 + (": " + reason if reason else ""))
        if not wait_until(lambda: log.display_size() is not None, 20):
            fail("Orca did not connect to the braille display")
        if log.display_size() != (CELLS, 1):
            fail("Orca's braille display is %dx%d, not %dx1" % (*log.display_size(), CELLS))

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
        for step in steps:
            if app.poll() is not None:
                fail("the program ended (status %s) before step: %s" % (app.returncode, step.name))
            begin = (len(log.speech()), len(log.braille()))
            step.action()
            wait_until(lambda: step.done(log.speech()[begin[0]:], log.braille()[begin[1]:]),
                       STEP_TIMEOUT)
            # Then until Orca is quiet, so that a repeat of what it said belongs to this step.
            wait_until(lambda: log.quiet(0.5), STEP_TIMEOUT)
            windows.append(begin)
    finally:
        stop_all()
        if log:
            time.sleep(0.2)
            log.close()

    # Judge the whole run from the log as it ended.
    spoken = log.speech()
    drawn = log.braille()
    failed = 0
    windows.append((len(spoken), len(drawn)))
    print("%-44s | %s" % ("step", "what Orca said / what the %d-cell braille window showed last"
                                  % CELLS))
    for i, step in enumerate(steps):
        said = spoken[windows[i][0]:windows[i + 1][0]]
        shown = drawn[windows[i][1]:windows[i + 1][1]]
        faults = step.faults(said, shown)
        mark = "ok  " if not faults else "FAIL"
        print("%s %-39s | %s" % (mark, step.name, " / ".join(s.strip() for s in said)))
        print("     %-39s | braille: %s" % ("", "[%s]" % shown[-1][1] if shown else "(nothing)"))
        for fault in faults:
            print("     %-39s   %s" % ("", fault))
        failed += bool(faults)
    if keep:
        print("Orca's log and the programs' output are in " + work)
    else:
        subprocess.run(["rm", "-rf", work])
    if failed:
        fail("%d of %d steps did not say or show what they must" % (failed, len(steps)))
    print("every step said and showed what it must")


class Step:
    """One step of the run: what to do, what Orca must say in it (heard: texts within an
    utterance, or tuples of whole utterances in order, the echo of typed letters), what it must
    not say (unwanted), what it must say exactly once (once: a repeat spoils it), and what the
    braille window must show when the step is over: its start (braille), the last line Orca drew
    in the step. A text that must be said once is shown once too, in the line from the window on.
    """

    def __init__(self, name, action, heard=(), unwanted=(), once=(), braille=None):
        self.name = name
        self.action = action
        self.heard = list(heard) + [word for word in once if word not in heard]
        self.unwanted = list(unwanted)
        self.once = list(once)
        self.braille = braille

    def done(self, said, shown):
        return heard_all(said, self.heard) and (
            self.braille is None or bool(shown) and shown[-1][1].startswith(self.braille))

    def faults(self, said, shown):
        faults = []
        missing = [word for word in self.heard if not heard(said, word)]
        if missing:
            faults.append("not heard: " + "; ".join(repr(w) for w in missing))
        wrong = [word for word in self.unwanted if heard(said, word)]
        if wrong:
            faults.append("heard, but must not be: " + "; ".join(repr(w) for w in wrong))
        for word in self.once:
            times = sum(said_once.count(word) for said_once in said)
            if times > 1:
                faults.append("heard %d times, must be once: %r" % (times, word))
        if self.braille is not None:
            if not shown:
                faults.append("no braille line drawn; must start with %r" % self.braille)
            elif not shown[-1][1].startswith(self.braille):
                faults.append("braille window shows %r; must start with %r"
                              % (shown[-1][1], self.braille))
            else:
                # What the user reads from the window on, panning right; what lies left of it
                # is the context of the focused control.
                line, window = shown[-1]
                read = line[line.rfind(window):] if window in line else window
                for word in self.once:
                    if read.count(word) > 1:
                        faults.append("braille line holds %r %d times: %r"
                                      % (word, read.count(word), read))
        return faults


def STEPS(key, type_text):
    """The steps in order. The program's own texts, whole; a tuple is the echo of typed letters, in
    order, checked for the letters every keymap types as they are (xdotool maps others, such as
    "å", on the fly, and Orca 48 then says nothing for them, Orca 43 "a ring"). A list within
    heard is the same words as one Orca or the other says them (Orca 43 "Ok push button", Orca
    48 "Ok button"). A row's braille is its name, then its word."""
    def keys(*names):
        return lambda: key(*names)

    def typed(text, *then):
        return lambda: (type_text(text), key(*then) if then else None)

    def letters(text):
        return tuple(letter for letter in text if letter.isascii())

    def button(name):
        return [name + " push button", name + " button"]

    def step(name, action, heard, unwanted=(), **more):
        return Step(name, action, heard, unwanted, **more)

    def row(column, pair, word=""):
        return "Språk %d, ord %d %s" % (column, pair, word)

    down = [step("Down to pair %d" % n, keys("Down"), ["Språk 1, ord %d" % n], braille=row(1, n))
            for n in range(3, 16)]
    up = [step("Up to pair %d" % n, keys("Up"), ["Språk 1, ord %d" % n], braille=row(1, n))
          for n in range(17, 3, -1)]
    return [
        step("the main window opens", lambda: None, ["Vokraprogram frame", "Språk 1, ord 1"],
             braille=row(1, 1)),
        step("type a word in pair 1", typed("blåbær"), [letters("blåbær")],
             braille=row(1, 1, "blåbær")),
        step("Down to pair 2", keys("Down"), ["Språk 1, ord 2"], ["blåbær"], braille=row(1, 2)),
        step("type a word in pair 2", typed("kaffe"), [letters("kaffe")],
             braille=row(1, 2, "kaffe")),
        step("Up to pair 1: its word", keys("Up"), ["Språk 1, ord 1", "blåbær"], ["kaffe"],
             braille=row(1, 1, "blåbær")),
        step("Alt+P: language 2, pair 1", keys("alt+p"), ["Språk 2, ord 1"], braille=row(2, 1)),
        step("type its translation", typed("blueberry"), [letters("blueberry")],
             braille=row(2, 1, "blueberry")),
        step("Down to pair 2", keys("Down"), ["Språk 2, ord 2"], ["blueberry"],
             braille=row(2, 2)),
        step("type its translation", typed("coffee"), [letters("coffee")],
             braille=row(2, 2, "coffee")),
        step("Up to pair 1: its word", keys("Up"), ["Språk 2, ord 1", "blueberry"], ["coffee"],
             braille=row(2, 1, "blueberry")),
        step("Tab to the count box", keys(*["Tab"] * 15), ["Antall kolonner", "20 selected"],
             braille="Antall kolonner: 20"),
        step("count 2", typed("2"), [("2",)], braille="Antall kolonner: 2"),
        step("Alt+T: the test window", keys("alt+t"),
             ["Vokraprøve dialog", button("Oversett ordet 'blåbær': Ok")],
             once=["Oversett ordet 'blåbær'"], braille="Oversett ordet 'blåbær': Ok"),
        step("Tab to the answer box", keys("Tab"), ["Oversett ordet 'blåbær': text"],
             once=["Oversett ordet 'blåbær'"], braille="Oversett ordet 'blåbær':"),
        step("a right answer, Enter", typed("blueberry", "Return"),
             [letters("blueberry"), button("Riktig svar! 1/2 Continue")],
             once=["Riktig svar!", "1/2"], braille="Riktig svar! 1/2 Continue"),
        step("Enter: the next question, empty box", keys("Return"),
             ["Oversett ordet 'kaffe': text"], ["blueberry", "Riktig svar!"],
             once=["Oversett ordet 'kaffe'"], braille="Oversett ordet 'kaffe':"),
        step("a wrong last answer, Enter", typed("te", "Return"), [letters("te")],
             ["Beklager"], once=["Resultat: 50%", "1/2"], braille="Resultat: 50% 1/2 dialog"),
        step("Alt+A: back to the lists", keys("alt+a"), ["Vokraprogram frame"], ["Resultat"],
             braille="Antall kolonner: 2"),
        step("count 20 again", lambda: (key("ctrl+a"), type_text("20")), [("2", "0")],
             braille="Antall kolonner: 20"),
        step("Alt+S: language 1, pair 1", keys("alt+s"), ["Språk 1, ord 1", "blåbær selected"],
             braille=row(1, 1, "blåbær")),
        step("Down to pair 2", keys("Down"), ["Språk 1, ord 2", "kaffe"], ["blåbær", "unselected"],
             braille=row(1, 2, "kaffe")),
    ] + down + [
        step("Down past the last row: pair 16", keys("Down"), ["Språk 1, ord 16"],
             braille=row(1, 16)),
        step("Down: pair 17", keys("Down"), ["Språk 1, ord 17"], braille=row(1, 17)),
        step("Down: pair 18", keys("Down"), ["Språk 1, ord 18"], braille=row(1, 18)),
        step("type a word in pair 18", typed("melk"), [letters("melk")],
             braille=row(1, 18, "melk")),
    ] + up + [
        step("Up past the first row: pair 3", keys("Up"), ["Språk 1, ord 3"], braille=row(1, 3)),
        step("Up: pair 2 and its word", keys("Up"), ["Språk 1, ord 2", "kaffe"],
             braille=row(1, 2, "kaffe")),
        step("Up: pair 1 and its word", keys("Up"), ["Språk 1, ord 1", "blåbær"], ["kaffe"],
             braille=row(1, 1, "blåbær")),
        # Enter on Ok itself: the focus stays where it is, and the verdict must still be said.
        step("Alt+T: a test of 20 pairs", keys("alt+t"),
             ["Vokraprøve dialog", button("Oversett ordet 'blåbær': Ok")],
             once=["Oversett ordet 'blåbær'"], braille="Oversett ordet 'blåbær': Ok"),
        step("Enter on Ok: no answer", keys("Return"),
             [button("Beklager, galt svar. 0/20 Continue")], once=["Beklager", "0/20"],
             braille="Beklager, galt svar. 0/20 Continue"),
        step("Alt+A: back to the lists again", keys("alt+a"), ["Vokraprogram frame"],
             ["Beklager"]),
    ]


if __name__ == "__main__":
    main()
