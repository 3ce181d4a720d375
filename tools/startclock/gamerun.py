"""What start-figures.py and rest-figures.py share: the game started in a scratch folder of its
own on an Xvfb of their own, with the 858-piece book, and its log read as it comes."""
import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys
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
    return subprocess.run(["xdotool", *args], check=True, env=dict(os.environ, DISPLAY=display),
                          stdout=subprocess.PIPE, timeout=30).stdout.decode()


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def check_data(data):
    if not os.path.exists(os.path.join(data, "pzls.xml")):
        sys.exit("no data set in %s (build/tools/mkdata/mkdata %s)" % (data, data))


@contextlib.contextmanager
def x_server(display):
    """An Xvfb of 1280 x 1024 on `display` while the block runs."""
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)
        if server.poll() is not None:
            sys.exit("no X server started on %s (is the display taken?)" % display)
        yield server
    finally:
        server.terminate()
        server.wait()


@contextlib.contextmanager
def game_at_menu(game, data, display, scratch):
    """A fresh game with a fresh player folder in `scratch`, at its menu: (process, log, window).
    The game is killed when the block ends."""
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
        yield proc, log, window
    finally:
        proc.send_signal(signal.SIGKILL)
        proc.wait()
