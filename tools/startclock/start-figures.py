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
import shutil
import tempfile
import time

from gamerun import PLAY_BUTTON, check_data, game_at_menu, load, x_server, xdo


def run_once(game, data, display, scratch):
    with game_at_menu(game, data, display, scratch) as (_, log, window):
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
    check_data(args.data)
    games = [args.game] + ([args.other] if args.other else [])
    scratch = tempfile.mkdtemp(prefix="kv-start-")
    try:
        with x_server(args.display):
            columns = ["shown_ms", "outside_ms", "frames", "longest_ms", "board_ms", "rest_ms"]
            print("\t".join(["binary", "run", "load"] + columns))
            for i in range(args.runs):
                for game in games:
                    at_load = load()
                    r = run_once(game, args.data, args.display, os.path.join(scratch, "run"))
                    print("\t".join([game, str(i + 1), at_load] + [r[c] for c in columns]), flush=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
