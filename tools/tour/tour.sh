#!/usr/bin/env bash
# Screenshot tour: starts the real game under its own X server and visits every screen and
# dialog, once in a 1024 x 768 window and once full screen at 1920 x 1080, writing one PNG
# per screen into OUT_DIR/<mode>/.
#
#   tools/tour/tour.sh [OUT_DIR]        (make tour: OUT_DIR is build/tour)
#
# Needs the built game and data set (make data), Xvfb, xdotool, ImageMagick and python3.
# BUILD and RUN_DIR name the build folder and the data set; TOUR_DISPLAY the X display
# number (default: the first free one); TOUR_MODES the modes to visit (default "window full").
# Before each shot the tour waits until the screen the game logs ("Screen: NAME") is the one
# the shot names and the picture holds still; a wrong screen stops the tour with an error
# (with TOUR_KEEP_GOING=1 every wrong screen is reported and the tour fails at its end).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${BUILD:-$ROOT/build}" && pwd)
RUN=$(cd "${RUN_DIR:-$BUILD/run}" && pwd)
OUT=${1:-$BUILD/tour}
GAME=$BUILD/kolvaro2
MODES=${TOUR_MODES:-window full}

for tool in Xvfb xdotool import identify python3; do
    command -v $tool > /dev/null || { echo "tour: $tool is missing" >&2; exit 1; }
done
[ -x "$GAME" ] || { echo "tour: no game at $GAME (make build)" >&2; exit 1; }
[ -f "$RUN/pzls.xml" ] || { echo "tour: no data set in $RUN (make data)" >&2; exit 1; }

XVFB_PID=
GAME_PID=
SCRATCH=$(mktemp -d /tmp/kv-tour-XXXXXX)

stop_game() {
    if [ -n "$GAME_PID" ]; then
        kill "$GAME_PID" 2> /dev/null || true
        wait "$GAME_PID" 2> /dev/null || true
        GAME_PID=
    fi
}
stop_x() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2> /dev/null || true
        wait "$XVFB_PID" 2> /dev/null || true
        XVFB_PID=
    fi
}
cleanup() {
    stop_game
    stop_x
    rm -rf "$SCRATCH"
}
trap cleanup EXIT

# Layout coordinates are those of the 1024 x 768 layout; S* scale them to the screen's
# logical size, which keeps the menu's bottom bar and book anchored as the game lays them out.
W=1024
H=768
CX=512
CY=384

# Instant input, as a quick player gives it: the game sees every press, move and release in
# a frame of its own. The next step waits for the screen that the input leads to.
click() {
    xdotool mousemove "$1" "$2" click 1
}
drag() {
    xdotool mousemove "$1" "$2" mousedown 1
    local i
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8))
    done
    xdotool mouseup 1
}
key() {
    xdotool key "$1"
}
# A tooltip is the player's dwell: it shows once the pointer has rested that long.
hover() {
    xdotool mousemove "$1" "$2"
    sleep "${3:-1}"
}
# A trophy's tooltip: the game names the screen with it once it has faded in, which the shot
# waits for.
point() {
    xdotool mousemove "$1" "$2"
}

FAILED=0
# Waits until the screen that the game logged last is $1 (60 s at most: a limit for a stuck
# game, not a pause); a wrong screen stops the tour unless TOUR_KEEP_GOING is set.
expect() {
    local i now=
    for i in $(seq 1 600); do
        # Another log line may lack its line end, so the name is found anywhere in a line.
        now=$(grep -o 'Screen: .*' "$SHOTS/game.log" 2> /dev/null | tail -n 1 | cut -c 9- || true)
        [ "$now" = "$1" ] && return 0
        kill -0 "$GAME_PID" 2> /dev/null || break
        sleep 0.1
    done
    echo "tour: expected the screen '$1'${2:+ for $2}, the game shows '${now:-nothing}'" >&2
    FAILED=1
    [ -n "${TOUR_KEEP_GOING:-}" ] || exit 1
}
# Waits until two reads of the screen a fifth of a second apart agree away from the pointer
# (whose cursor trail never rests), 20 s at most.
settle() {
    python3 - "$W" << 'EOF'
import subprocess, sys, time
w = int(sys.argv[1])
loc = subprocess.run(["xdotool", "getmouselocation"], capture_output=True, text=True).stdout.split()
px, py = int(loc[0].split(":")[1]), int(loc[1].split(":")[1])
def grab():
    b = bytearray(subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                                 capture_output=True).stdout)
    x0, x1 = max(px - 40, 0), min(px + 120, w)
    for y in range(max(py - 40, 0), py + 120):
        a, e = 3 * (y * w + x0), 3 * (y * w + x1)
        if e <= len(b):
            b[a:e] = bytes(e - a)
    return bytes(b)
last = grab()
end = time.time() + 20
while time.time() < end:
    time.sleep(0.2)
    now = grab()
    if now == last:
        break
    last = now
EOF
}
# shot FILE SCREEN: the picture of SCREEN, once the game shows it and it holds still; still
# SCREEN when taken, or an error.
shot() {
    expect "$2" "$1"
    settle
    import -window root "$SHOTS/$1.png"
    expect "$2" "$1 (it changed before the shot)"
    echo "  $1"
}
# held_shot FILE SCREEN: a screen that moves on by itself (the finale), held for its picture:
# the game is stopped as soon as it shows SCREEN and goes on once the picture is taken.
held_shot() {
    expect "$2" "$1"
    kill -STOP "$GAME_PID"
    expect "$2" "$1 (it changed before it was held)"
    import -window root "$SHOTS/$1.png"
    kill -CONT "$GAME_PID"
    echo "  $1"
}

# Menu layout (Reset of the shell): the bottom bar is centred at the screen's bottom, its
# buttons 1.2 and 1 frame widths apart; the book fills the middle.
bar_y() { echo $((H - 60)); }
bar_x() { python3 -c "print(int($CX + $1 * 76))"; }
# Tab n of the book (5: the saves tab), from the book's page rectangle.
tab_y() { python3 -c "print(int(0.15 * $H + 30 + $1 * 0.145 * 0.7 * $H))"; }

# The first picture of the first category, with its size from the picture pack.
picture_info() {
    python3 - "$RUN" "$BUILD/CMakeCache.txt" << 'EOF'
import sys, zipfile, subprocess, xml.etree.ElementTree as ET
run, cache = sys.argv[1], sys.argv[2]
password = ""
for line in open(cache):
    if line.startswith("KV_PACK_PASSWORD:"):
        password = line.split("=", 1)[1].strip()
book = ET.parse(run + "/pzls.xml").getroot()
pic = list(list(book)[0])[0]
name, thumb = pic.get("adrFm"), pic.get("adrSm")
data = zipfile.ZipFile(run + "/DATA/low").read(name, pwd=password.encode())
size = subprocess.run(["identify", "-format", "%w %h", "-"], input=data, capture_output=True).stdout.decode()
print(name, thumb, size)
EOF
}

# A save of the first picture cut with three pieces on the short side, solved but for one
# inner piece lying apart, so one drag finishes the puzzle.
write_save() {
    local folder=$1 name thumb pw ph
    read -r name thumb pw ph <<< "$(picture_info)"
    python3 - "$folder/1.pzl" "$name" "$thumb" "$pw" "$ph" "$CX" "$CY" << 'EOF'
import sys
path, name, thumb, w, h, cx, cy = sys.argv[1], sys.argv[2], sys.argv[3], *map(int, sys.argv[4:])
count = 3
if w > h:
    rows, cols = count, int(count * w / h + 0.5)
else:
    rows, cols = int(count * h / w + 0.5), count
cw, ch = int(w / cols + 0.5), int(h / rows + 0.5)
border = 2 * (rows + cols) - 4
lines = ['<?xml version="1.0"?>',
         f'<Save ImgAdr="{name}" ImgSmAdr="{thumb}" ImgPkAdr="DATA/low" ImgPss="8046" Min="{count}" '
         'distort="20" typeborder="0" fly="false" frame="false" regT="5" regTa="95" regH="0" '
         f'regCg="{rows * cols - 2}" regSc="850" regPf="{rows * cols - 2}" regBr="1" regF="2" rt="false" '
         f'regGVN="0" regGVN2="0" regFastGlue="0" regFinishP="{border}" regRes="0" cstr="1">']
for r in range(rows):
    for c in range(cols):
        x = int(cx - w / 2 + cw / 2.0) + cw * c
        y = int(cy - h / 2 + ch / 2.0) + ch * r
        group = 1
        if (r, c) == (1, 1):
            x, y, group = x + cw + 40, y + ch // 2 + 30, 0
        lines.append(f'\t<Piece posx="{x}" posy="{y}" trt="0" nstr="{group}" BK="0" />')
lines.append('</Save>')
open(path, "w").write("\n".join(lines) + "\n")
# Where the loose piece lies and where it belongs.
x0 = int(cx - w / 2 + cw / 2.0) + cw
y0 = int(cy - h / 2 + ch / 2.0) + ch
print(x0 + cw + 40, y0 + ch // 2 + 30, x0, y0)
EOF
}

start_game() {
    local data=$1
    (cd "$RUN" && XDG_DATA_HOME="$data" SDL_AUDIODRIVER=dummy KOLVARO_LOG_PIECES=1 exec "$GAME" \
        > "$SHOTS/game.log" 2>&1) &
    GAME_PID=$!
    expect "menu page 1" "the start"
}

tour_mode() {
    local mode=$1 full
    case $mode in
        window) W=1024 H=768 full=false ;;
        full) W=1920 H=1080 full=true ;;
        *) echo "tour: unknown mode $mode" >&2; return 1 ;;
    esac
    CX=$((W / 2))
    CY=$((H / 2))
    SHOTS=$OUT/$mode
    mkdir -p "$SHOTS"
    rm -f "$SHOTS"/*.png
    echo "tour: $mode ${W}x${H} -> $SHOTS"

    local i
    if [ -n "${TOUR_DISPLAY:-}" ]; then
        Xvfb ":$TOUR_DISPLAY" -screen 0 "${W}x${H}x24" -nolisten tcp > /dev/null 2>&1 &
        XVFB_PID=$!
        export DISPLAY=:$TOUR_DISPLAY
        for i in $(seq 1 50); do
            xdotool getmouselocation > /dev/null 2>&1 && break
            sleep 0.1
        done
    else
        rm -f "$SCRATCH/display"
        Xvfb -displayfd 3 -screen 0 "${W}x${H}x24" -nolisten tcp 3> "$SCRATCH/display" 2> /dev/null &
        XVFB_PID=$!
        for i in $(seq 1 50); do
            [ -s "$SCRATCH/display" ] && break
            sleep 0.1
        done
        export DISPLAY=:$(cat "$SCRATCH/display")
    fi

    # A fresh player: the mode comes from game.xml, read at start-up.
    local data=$SCRATCH/$mode
    local folder="$data/Tarnhill/Kolvaro 2"
    mkdir -p "$folder"
    printf '\xef\xbb\xbf<?xml version="1.0"?>\n<Config>\n<Main resX="%d" resY="%d" support1024="false" FullScreen="%s" Log="false" />\n</Config>\n' \
        "$W" "$H" "$full" > "$folder/game.xml"

    start_game "$data"
    local by
    by=$(bar_y)
    shot 01-menu-tab1 "menu page 1"
    # The four category tabs on the left page edge.
    local tab_x=$((W / 10 + 28))
    click $tab_x "$(tab_y 2)"
    shot 02-menu-tab2 "menu page 2"
    click $tab_x "$(tab_y 3)"
    shot 03-menu-tab3 "menu page 3"
    click $tab_x "$(tab_y 4)"
    shot 04-menu-tab4 "menu page 4"
    click $tab_x "$(tab_y 1)"
    expect "menu page 1"
    # Hint of a bottom-bar button.
    hover "$(bar_x 1.2)" "$by" 2
    shot 05-menu-button-hint "menu page 1"

    # Trophy window, with one trophy's tooltip.
    click "$(bar_x -3.2)" "$by"
    shot 06-trophies "trophies"
    point $((CX - 222)) $((CY - 104))
    shot 07-trophies-tooltip "trophies tooltip"
    click $CX $((CY + 283))
    expect "menu page 1"

    # Leader board.
    click "$(bar_x -2.2)" "$by"
    shot 08-leader-board "leader-board"
    key Escape
    click $CX $((CY + 283))
    expect "menu page 1"

    # Settings, the resolution dialog and the authors.
    click "$(bar_x 2.2)" "$by"
    shot 09-settings "settings"
    click $((CX - 100)) $((CY + 149))
    shot 10-resolution "resolution"
    click $((CX + 31)) $((CY + 268))
    expect "settings"
    click $((CX + 99)) $((CY + 149))
    shot 11-authors "authors"
    click $CX $((CY + 268))
    expect "settings"
    click $((CX + 31)) $((CY + 268))
    expect "menu page 1"

    # Player selection and the name dialog.
    click $((CX + 388)) 90
    shot 12-player-selection "player-selection"
    click $((CX + 237)) $((CY - 120))
    shot 13-player-name "player-name"
    click $((CX + 31)) $((CY + 159))
    expect "player-selection"
    click $((CX + 31)) $((CY + 283))
    expect "menu page 1"

    # Quit question, answered no.
    click "$(bar_x 3.2)" "$by"
    shot 14-quit-question "quit-question"
    key Escape
    expect "menu page 1"

    # Options screen before play.
    click "$(bar_x 1.2)" "$by"
    shot 15-options-screen "options-screen"
    click $((CX + 274)) $((H - 71))
    expect "menu page 1"

    # Play the selected picture: the help shows three seconds after the pieces are cut.
    click "$(bar_x 0)" "$by"
    shot 16-help "help 1"
    key Return
    shot 17-board "board"
    # The first pick after the help opens the pocket help: the front piece, where the game
    # logged it at rest.
    local front
    front=$(grep -o 'piece [0-9]* row [0-9]* col [0-9]* at [0-9]* [0-9]* cell [0-9]* [0-9]* depth 0$' \
        "$SHOTS/game.log" | tail -n 1 | cut -d' ' -f8,9)
    click ${front% *} ${front#* }
    shot 25-pocket-help "help 2"
    key Return
    expect "board"
    # The tool bar at the bottom: picture, ghost, magnifier, border, hint, sort, options, exit.
    local ty=$((H * 97 / 100))
    click $((CX - 340)) $ty
    shot 18-picture-window-x2 "board picture x2"
    # The picture window opens at (50, 50), pushed right to x 81 to keep its buttons clear of
    # the pocket button; its three zoom buttons sit in its top-left corner.
    click 101 70
    shot 18-picture-window-x1 "board picture x1"
    click 181 70
    shot 18-picture-window-x3 "board picture x3"
    click 141 70
    expect "board picture x2"
    click $((CX - 340)) $ty
    expect "board"
    click $((CX - 255)) $ty
    shot 19-ghost "board ghost"
    click $((CX - 255)) $ty
    expect "board"
    click $((CX - 171)) $ty
    expect "board magnifier"
    hover $CX $CY 1
    shot 20-magnifier "board magnifier"
    click $((CX - 171)) $ty
    expect "board"
    click $((CX - 86)) $ty
    shot 21-border "board border"
    click $((CX - 86)) $ty
    expect "board"
    click $((CX - 1)) $ty
    shot 22-hint "board hint"
    click $((CX + 84)) $ty
    shot 23-sort "board"
    click $((CX + 211)) $ty
    shot 24-options-in-game "options-in-game"
    click $((CX + 31)) $((CY + 283))
    expect "board"
    click 38 38
    shot 26-pocket-open "board pocket"
    click 38 38
    expect "board"
    stop_game

    # A nearly solved save: the saves page, the leave and save questions, the win.
    local player
    player="$folder/$(ls "$folder" | grep -v '\.' | head -n 1)"
    write_save "$player" > "$SCRATCH/piece"
    start_game "$data"
    click $tab_x "$(tab_y 5)"
    shot 27-saves-page "menu page 10"
    local sx=$((W / 4)) sy=$((H * 354 / 1000))
    # Select the save, then play it: a double click depends on the frame rate.
    click $sx $sy
    click "$(bar_x 0)" "$by"
    expect "board"
    click $((CX + 305)) $ty
    shot 28-leave-question "quit-question"
    click $((CX - 33)) $((CY + 183))
    shot 29-save-question "save-question"
    # Saving keeps the pieces where they are; load the save again.
    click $((CX - 33)) $((CY + 183))
    expect "menu page 10"
    click $sx $sy
    click "$(bar_x 0)" "$by"
    expect "board"
    local px py hx hy
    read -r px py hx hy < "$SCRATCH/piece"
    drag "$px" "$py" "$hx" "$hy"
    held_shot 30-finale "finale"
    shot 31-win-dialog "win-dialog"
    # The first trophy, where the dialog logged it: how many there are depends on the play time.
    local trophy
    trophy=$(grep -o 'trophy at [0-9]* [0-9]*' "$SHOTS/game.log" | head -n 1 | cut -d' ' -f3,4)
    point ${trophy% *} ${trophy#* }
    shot 32-win-dialog-tooltip "win-dialog tooltip"
    key Return
    expect "menu page 1"
    click "$(bar_x -1.2)" "$by"
    shot 33-score-board "score-board"
    stop_game
    stop_x
}

for m in $MODES; do
    tour_mode "$m"
done
if [ "$FAILED" != 0 ]; then
    echo "tour: some screens were not the ones named (see above)" >&2
    exit 1
fi
echo "tour: done, pictures in $OUT"
