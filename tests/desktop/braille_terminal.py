#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Vokraprogram developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The device of a braille display that needs none: a pseudo terminal for BRLTTY's tt driver.

    braille_terminal.py OUTPUT

Opens a pseudo terminal in raw mode, brings the loopback interface up where it is down (in a
network namespace of the session's own it starts down, and BrlAPI's server listens on it), finds a
BrlAPI port that no one listens on (4101 + N, named ":N"; in a namespace of the session's own the
first) and then writes one line to standard output: the terminal's path and N. From then on it
copies everything BRLTTY writes to the terminal into OUTPUT (so BRLTTY never blocks), until it is
ended by a signal.
"""

import fcntl
import os
import pty
import select
import signal
import socket
import struct
import sys
import termios
import tty


def loopback_up():
    siocgifflags, siocsifflags, iff_up = 0x8913, 0x8914, 0x1
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        request = struct.pack("16sh", b"lo", 0)
        flags = struct.unpack("16sh", fcntl.ioctl(probe, siocgifflags, request))[1]
        if not flags & iff_up:
            try:
                fcntl.ioctl(probe, siocsifflags, struct.pack("16sh", b"lo", flags | iff_up))
            except PermissionError:
                pass


def free_brlapi_number():
    for number in range(100):
        with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
            try:
                probe.bind(("127.0.0.1", 4101 + number))
            except OSError:
                continue
        return number
    sys.exit("braille_terminal.py: no free BrlAPI port")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: braille_terminal.py OUTPUT")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    master, slave = pty.openpty()
    tty.setraw(slave, termios.TCSANOW)
    loopback_up()
    number = free_brlapi_number()
    with open(sys.argv[1], "wb") as output:
        print(os.ttyname(slave), number, flush=True)
        while True:
            ready, _, _ = select.select([master], [], [])
            if ready:
                try:
                    chunk = os.read(master, 65536)
                except OSError:
                    return
                output.write(chunk)
                output.flush()


if __name__ == "__main__":
    main()
