#!/usr/bin/env python3
"""The game at rest against the floor of a small frame, measured in turn.

Starts an Xvfb of its own (1280 x 1024) and, each round, in turn: the game at the menu, the
smallest program that shows the same small change 90 times a second (frame-floor, built from
its source with g++; `frame-floor put trail`), and the game on an 858-piece board at rest,
the pointer resting on the window in each so that the cursor's trail runs. The CPU time of
the measured process (every thread) and of the X server is read from /proc over the same
window of SECONDS; the load average is printed with each figure, as the machine may be shared.
The figure that counts is `total` (process plus X server); `ratio` is it over the floor's
total of the same round.

    tools/restclock/rest-figures.py --floor /tmp/frame-floor [--game build/kolvaro2]
        [--data build/run] [--rounds 3] [--seconds 10] [--display :47] [--other BINARY]

With --other a second build of the game is measured in each round as well (before and after
a change in the same minutes).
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
REST = (600, 420)  # where the pointer rests, in the window
TICK = os.sysconf("SC_CLK_TCK")


def cpu_s(pid):
    """utime + stime of a process, every thread counted, in seconds."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


class Log:
    def __init__(self, stream):
        self.lines = []
        self.cond = threading.Condition()
        threading.Thread(target=self._read, args=(stream,), daemon=True).start()

    def _read(self, stream):
        for raw in stream:
            with self.cond:
                self.lines.append(raw.decode(errors="replace").rstrip("\n"))
                self.cond.notify_all()
        with self.cond:
            self.lines.append(None)
            self.cond.notify_all()

    def wait(self, pattern, seconds=120.0):
        end = time.monotonic() + seconds
        regex = re.compile(pattern)
        seen = 0
        with self.cond:
            while True:
                for line in self.lines[seen:]:
                    if line is None:
                        raise RuntimeError("the game ended waiting for " + pattern)
                    if regex.search(line):
                        return
                seen = len(self.lines)
                left = end - time.monotonic()
                if left <= 0:
                    raise RuntimeError("no line " + pattern)
                self.cond.wait(left)


def xdo(display, *args):
    return subprocess.run(["xdotool", *args], check=True, env=dict(os.environ, DISPLAY=display),
                          stdout=subprocess.PIPE, timeout=30).stdout.decode()


def measure(pid, xpid, seconds, settle):
    time.sleep(settle)
    at_load = load()
    c0, x0, t0 = cpu_s(pid), cpu_s(xpid), time.monotonic()
    time.sleep(seconds)
    c1, x1, t1 = cpu_s(pid), cpu_s(xpid), time.monotonic()
    el = t1 - t0
    return {"load": at_load, "proc": 100 * (c1 - c0) / el, "xserver": 100 * (x1 - x0) / el}


def game_at_rest(game, data, display, scratch, xpid, board, seconds):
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
        window = xdo(display, "search", "--sync", "--onlyvisible", "--pid", str(proc.pid)).split()[0]
        if board:
            xdo(display, "mousemove", "--window", window, str(PLAY_BUTTON[0]), str(PLAY_BUTTON[1]))
            time.sleep(1.0)
            xdo(display, "click", "1")
            log.wait(r"^Pieces at rest$")
        xdo(display, "mousemove", "--window", window, str(REST[0]), str(REST[1]))
        return measure(proc.pid, xpid, seconds, 3.0)
    finally:
        proc.send_signal(signal.SIGKILL)
        proc.wait()


def floor_at_rest(floor, display, xpid, seconds):
    proc = subprocess.Popen([floor, "put", "trail", str(seconds + 6)], env=dict(os.environ, DISPLAY=display),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return measure(proc.pid, xpid, seconds, 3.0)
    finally:
        proc.send_signal(signal.SIGKILL)
        proc.wait()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--game", default=os.path.join(root, "build", "kolvaro2"))
    ap.add_argument("--other", help="a second binary, measured in each round as well")
    ap.add_argument("--floor", required=True, help="the built frame-floor")
    ap.add_argument("--data", default=os.path.join(root, "build", "run"))
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=10.0)
    ap.add_argument("--display", default=":47")
    args = ap.parse_args()
    if not os.path.exists(os.path.join(args.data, "pzls.xml")):
        sys.exit("no data set in %s (build/tools/mkdata/mkdata %s)" % (args.data, args.data))
    games = [args.game] + ([args.other] if args.other else [])
    server = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    scratch = tempfile.mkdtemp(prefix="kv-rest-")
    try:
        time.sleep(1.0)
        if server.poll() is not None:
            sys.exit("no X server started on %s (is the display taken?)" % args.display)
        print("\t".join(["round", "what", "binary", "load", "proc%", "xserver%", "total%", "ratio"]), flush=True)
        for i in range(args.rounds):
            runs = [("floor", None)]
            for game in games:
                runs += [("menu", game), ("board858", game)]
            results = []
            for what, game in runs:
                if game is None:
                    r = floor_at_rest(args.floor, args.display, server.pid, args.seconds)
                else:
                    r = game_at_rest(game, args.data, args.display, os.path.join(scratch, "run"), server.pid,
                                     what != "menu", args.seconds)
                results.append((what, game, r))
            floor_total = results[0][2]["proc"] + results[0][2]["xserver"]
            for what, game, r in results:
                total = r["proc"] + r["xserver"]
                print("\t".join([str(i + 1), what, game or "frame-floor", r["load"], "%.2f" % r["proc"],
                                 "%.2f" % r["xserver"], "%.2f" % total, "%.2f" % (total / floor_total)]),
                      flush=True)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
