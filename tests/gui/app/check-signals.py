#!/usr/bin/env python3
"""relvo's window handles the signals that end it as relvo-convert does: it ignores SIGXFSZ (a write
over the size limit is then a write error, not a death with the file half written), and on the
others removes any temporary file it is writing and exits with 128 + the signal's number."""
import os
import signal
import subprocess
import sys
import tempfile
import time


def signal_masks(pid):
    masks = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, value = line.partition(":")
            if key in ("SigIgn", "SigCgt"):
                masks[key] = int(value.strip(), 16)
    return masks


def has(mask, number):
    return mask & (1 << (number - 1)) != 0


def main():
    program = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_CONFIG_HOME=home)
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGUSR1, signal.SIGALRM):
            window = subprocess.Popen([program], env=env, cwd=home, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
            masks = {}
            for _ in range(500):
                masks = signal_masks(window.pid)
                if has(masks.get("SigCgt", 0), number):
                    break
                time.sleep(0.01)
            if not has(masks.get("SigIgn", 0), signal.SIGXFSZ):
                failures.append("SIGXFSZ is not ignored")
            window.send_signal(number)
            try:
                status = window.wait(timeout=10)
            except subprocess.TimeoutExpired:
                window.kill()
                window.wait()
                status = "still running"
            if status != 128 + number:
                failures.append(f"{signal.Signals(number).name}: status {status}, expected {128 + number}")
    if failures:
        print("\n".join(failures))
        return 1
    print("SIGXFSZ ignored; SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGALRM end the window with 128 + the signal")
    return 0


if __name__ == "__main__":
    sys.exit(main())
