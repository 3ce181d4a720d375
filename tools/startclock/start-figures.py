#!/usr/bin/env python3
"""The start of the 858-piece puzzle in the real game, as a player meets it.

Starts the game on an Xvfb of its own (1280 x 1024, the game's 1024 x 768 window), with a book
whose selected picture is the data set's 896 x 504 one cut into 858 pieces, clicks the play
button with xdotool and prints, per run: the game's own figures ("Pieces shown after N ms",
timed from the choice to the frame shown; "Fly-in over: N frames, the longest M ms") and, seen
from outside, the time from the click to the first of those lines reaching the log: from the
start of `xdotool click 1`, which sends the press and the release within its first few
milliseconds, to the line, written at most a frame after the frame itself. Two more lines
time the same way what any build logs: "Screen: board" (board_ms, the first frame of the
board, before the cut, which runs right after that line) and "Pieces at rest" (rest_ms, the
fly-in's end); a build without the game's own figures shows "-" for them. Each run is a fresh game with a fresh player folder; the
load average is printed with each run, as the machine may be shared.

    tools/startclock/start-figures.py [--game build/kolvaro2] [--data build/run] [--runs 3]
                                      [--display :77] [--other /tmp/before-kolvaro2]

With --other the runs alternate between the two binaries (a build before a change and
after it), which compares them in the same minutes.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

BOOK = """<?xml version="1.0"?>
<puzzles>
<landscapes>
<picture adrSm="landscape_2_s.jpg" amount="858" rot="0" adrFm="landscape_2.jpg" />
<picture adrSm="landscape_2_s.jpg" amount="858" rot="0" adrFm="landscape_2.jpg" />
</landscapes>
</puzzles>
"""
CONFIG = ('<?xml version="1.0"?>\n<Config>\n<Main resX="1024" resY="768" support1024="true" '
          'FullScreen="false" Log="false" />\n</Config>\n')
PLAY_BUTTON = (512, 708)  # the play button under the book, in the window


class Log:
    """The game's output, each line with the moment it arrived."""

    def __init__(self, stream):
        self.lines = []
        self.cond = threading.Condition()
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for raw in stream:
            with self.cond:
                self.lines.append((time.monotonic(), raw.decode(errors="replace").rstrip("\n")))
                self.cond.notify_all()
        with self.cond:
            self.lines.append((time.monotonic(), None))
            self.cond.notify_all()

    def wait(self, pattern, after=0.0, seconds=120.0):
        """The first line matching pattern that arrived after `after`: (moment, match)."""
        end = time.monotonic() + seconds
        regex = re.compile(pattern)
        with self.cond:
            while True:
                for at, line in self.lines:
                    if line is None:
                        raise RuntimeError("the game ended waiting for " + pattern)
                    if at >= after:
                        m = regex.search(line)
                        if m:
                            return at, m
                left = end - time.monotonic()
                if left <= 0:
                    raise RuntimeError("no line " + pattern)
                self.cond.wait(left)


def xdo(display, *args):
    subprocess.run(["xdotool", *args], check=True, env=dict(os.environ, DISPLAY=display),
                   stdout=subprocess.PIPE)


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def run_once(game, data, display, scratch):
    work = os.path.join(scratch, "work")
    home = os.path.join(scratch, "home")
    shutil.rmtree(scratch, ignore_errors=True)
    shutil.copytree(data, work)
    with open(os.path.join(work, "pzls.xml"), "w") as f:
        f.write(BOOK)
    os.makedirs(os.path.join(home, "Tarnhill", "Kolvaro 2"))
    with open(os.path.join(home, "Tarnhill", "Kolvaro 2", "game.xml"), "w") as f:
        f.write(CONFIG)
    env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=home, SDL_AUDIODRIVER="dummy",
               KOLVARO_NO_MESSAGE_BOX="1")
    proc = subprocess.Popen([os.path.abspath(game)], cwd=work, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT)
    try:
        log = Log(proc.stdout)
        log.wait(r"Settings off ok")
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(proc.pid)],
                                env=dict(os.environ, DISPLAY=display), stdout=subprocess.PIPE,
                                timeout=30).stdout.split()[0].decode()
        xdo(display, "mousemove", "--window", window, str(PLAY_BUTTON[0]), str(PLAY_BUTTON[1]))
        time.sleep(1.0)  # the menu at rest under the pointer
        before = time.monotonic()
        xdo(display, "click", "1")
        board_at, _ = log.wait(r"^Screen: board$", after=before)
        rest_at, _ = log.wait(r"^Pieces at rest$", after=before)
        figures = {"board_ms": "%.0f" % ((board_at - before) * 1000.0),
                   "rest_ms": "%.0f" % ((rest_at - before) * 1000.0),
                   "shown_ms": "-", "outside_ms": "-", "frames": "-", "longest_ms": "-"}
        try:
            shown_at, shown = log.wait(r"Pieces shown after (\d+) ms", after=before, seconds=0.0)
            _, over = log.wait(r"Fly-in over: (\d+) frames, the longest (\d+) ms", after=shown_at, seconds=5.0)
        except RuntimeError:
            return figures
        figures.update({"shown_ms": shown.group(1), "outside_ms": "%.0f" % ((shown_at - before) * 1000.0),
                        "frames": over.group(1), "longest_ms": over.group(2)})
        return figures
    finally:
        proc.send_signal(signal.SIGKILL)
        proc.wait()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--game", default=os.path.join(root, "build", "kolvaro2"))
    ap.add_argument("--other", help="a second binary, run in turn with --game")
    ap.add_argument("--data", default=os.path.join(root, "build", "run"))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--display", default=":77")
    args = ap.parse_args()
    if not os.path.exists(os.path.join(args.data, "pzls.xml")):
        sys.exit("no data set in %s (build/tools/mkdata/mkdata %s)" % (args.data, args.data))
    games = [args.game] + ([args.other] if args.other else [])
    server = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    scratch = tempfile.mkdtemp(prefix="kv-start-")
    try:
        time.sleep(1.0)
        columns = ["shown_ms", "outside_ms", "frames", "longest_ms", "board_ms", "rest_ms"]
        print("\t".join(["binary", "run", "load"] + columns))
        for i in range(args.runs):
            for game in games:
                at_load = load()
                r = run_once(game, args.data, args.display, os.path.join(scratch, "run"))
                print("\t".join([game, str(i + 1), at_load] + [r[c] for c in columns]), flush=True)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
