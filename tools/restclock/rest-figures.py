#!/usr/bin/env python3
"""The game at rest against the floor of a small frame, measured in turn.

Starts an Xvfb of its own (1280 x 1024) and, each round, in turn: the floor program
(tools/floor, built with the game) awake, showing a small change 90 times a second as the
cursor's trail does (`floor awake`), the same program idle, waiting for events or its 33 ms tick
(`floor idle`), the game at the menu and the game on an 858-piece board at rest (the start help
closed first). Each game is measured twice: with the pointer resting on the window, so that
the cursor's trail runs (`menu`, `board858`; against the floor `awake`), then with the pointer
moved off the window, the focus kept as a window manager keeps it (`menu-out`, `board858-out`;
against the floor `idle`). The CPU time of the measured process (every thread) and of the X
server is read from /proc over the same window of SECONDS; the load average is printed with
each figure, as the machine may be shared. The figure that counts is `total` (process plus X
server); `ratio` is it over the total of its floor in the same round.

    tools/restclock/rest-figures.py [--game build/kolvaro2] [--floor build/tools/floor/floor]
        [--data build/run] [--rounds 3] [--seconds 10] [--display :47] [--other BINARY]

With --other a second build of the game is measured in each round as well (before and after
a change in the same minutes).
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "startclock"))
from gamerun import PLAY_BUTTON, check_data, game_at_menu, load, x_server, xdo  # noqa: E402

REST = (600, 420)  # where the pointer rests, in the window
OFF = (1270, 1010)  # off the window, on the screen
TICK = os.sysconf("SC_CLK_TCK")


def cpu_s(pid):
    """utime + stime of a process, every thread counted, in seconds."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def measure(pid, xpid, seconds, settle):
    time.sleep(settle)
    at_load = load()
    c0, x0, t0 = cpu_s(pid), cpu_s(xpid), time.monotonic()
    time.sleep(seconds)
    c1, x1, t1 = cpu_s(pid), cpu_s(xpid), time.monotonic()
    el = t1 - t0
    return {"load": at_load, "proc": 100 * (c1 - c0) / el, "xserver": 100 * (x1 - x0) / el}


def game_at_rest(game, data, display, scratch, xpid, board, seconds):
    """The game with the pointer resting on the window, then off it: two measures."""
    with game_at_menu(game, data, display, scratch) as (proc, log, window):
        if board:
            xdo(display, "mousemove", "--window", window, str(PLAY_BUTTON[0]), str(PLAY_BUTTON[1]))
            time.sleep(1.0)
            xdo(display, "click", "1")  # the click gives the window the focus as well
            log.wait(r"^Pieces at rest$")
            # The start help opens over a new board a few seconds in: Enter closes it, shown
            # or not, and the board is measured as a player sees it while playing.
            at = time.monotonic()
            xdo(display, "key", "Return")
            log.wait(r"^Help \d+ closed$", after=at, seconds=30.0)
        xdo(display, "mousemove", "--window", window, str(REST[0]), str(REST[1]))
        inside = measure(proc.pid, xpid, seconds, 3.0)
        xdo(display, "mousemove", str(OFF[0]), str(OFF[1]))
        outside = measure(proc.pid, xpid, seconds, 3.0)
        return inside, outside


def floor_at_rest(floor, mode, display, xpid, seconds):
    proc = subprocess.Popen([floor, mode, str(seconds + 60)], env=dict(os.environ, DISPLAY=display),
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        # Measured from its loop on, as the game is from its menu on.
        if "the loop runs" not in proc.stdout.readline().decode():
            raise RuntimeError("the floor program did not start: " + floor)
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
    ap.add_argument("--floor", default=os.path.join(root, "build", "tools", "floor", "floor"))
    ap.add_argument("--data", default=os.path.join(root, "build", "run"))
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=10.0)
    ap.add_argument("--display", default=":47")
    args = ap.parse_args()
    check_data(args.data)
    games = [args.game] + ([args.other] if args.other else [])
    scratch = tempfile.mkdtemp(prefix="kv-rest-")
    try:
        with x_server(args.display) as server:
            print("\t".join(["round", "what", "binary", "load", "proc%", "xserver%", "total%", "ratio"]),
                  flush=True)
            for i in range(args.rounds):
                results = []
                for mode in ("awake", "idle"):
                    results.append((mode, None, floor_at_rest(args.floor, mode, args.display, server.pid,
                                                              args.seconds)))
                for game in games:
                    for what in ("menu", "board858"):
                        inside, outside = game_at_rest(game, args.data, args.display,
                                                       os.path.join(scratch, "run"), server.pid,
                                                       what != "menu", args.seconds)
                        results += [(what, game, inside), (what + "-out", game, outside)]
                floors = {what: r["proc"] + r["xserver"] for what, game, r in results if game is None}
                for what, game, r in results:
                    total = r["proc"] + r["xserver"]
                    floor_total = floors["idle" if what.endswith("-out") or what == "idle" else "awake"]
                    print("\t".join([str(i + 1), what, game or "floor", r["load"], "%.2f" % r["proc"],
                                     "%.2f" % r["xserver"], "%.2f" % total,
                                     "%.2f" % (total / floor_total) if floor_total > 0 else "-"]),
                          flush=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
