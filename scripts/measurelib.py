"""What the window measuring scripts (measure-idle, measure-startup, measure-memory) share.

Each script runs the game in a real window on an Xvfb display and compares it with reference
windows it builds itself: a small C program against the same SDL that opens an empty 450x800
window with the renderer flags the game uses, and either presents it once ("once"; "texture": once
with one small picture drawn on it) or clears and presents it every frame held to 60 frames a
second ("loop"). Both write "First frame shown" to
stderr after their first present, as the game does.

The display: --display :N uses that one (started here when no server runs on it); without it
Xvfb picks a free display itself (-displayfd), so two scripts can run at the same time. Every
figure is taken several times (--runs), game and reference one after the other in the same run,
and reported as min / median / max with the load average of the machine.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

REFERENCE_WINDOW = r"""
#include <SDL.h>
#include <stdio.h>
#include <string.h>
int main(int argc, char** argv) {
    const int loop = argc > 1 && strcmp(argv[1], "loop") == 0;
    /* "texture": presented once, with one 64x64 picture drawn, blended, on the cleared window. */
    const int textured = argc > 1 && strcmp(argv[1], "texture") == 0;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("Empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    const double freq = (double)SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        if (loop || frames == 0) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            if (textured) {
                static Uint32 pixels[64 * 64];
                for (int i = 0; i < 64 * 64; ++i) pixels[i] = 0x80ff8040u;
                SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32,
                                                   SDL_TEXTUREACCESS_STATIC, 64, 64);
                SDL_UpdateTexture(t, NULL, pixels, 64 * 4);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                const SDL_Rect to = {10, 10, 200, 200};
                SDL_RenderCopy(r, t, NULL, &to);
            }
            SDL_RenderPresent(r);
            if (frames++ == 0) fprintf(stderr, "First frame shown\n");
        }
        /* Hold 60 frames a second where the present does not wait for the display. */
        const double spent = (SDL_GetPerformanceCounter() - last) / freq;
        if (spent < 1.0 / 60) SDL_Delay((Uint32)((1.0 / 60 - spent) * 1000));
        last = SDL_GetPerformanceCounter();
    }
}
"""

# Answers the first start's two sheets (the notification dialog: "Don't allow"; the consent
# question: "No") in the default 450x800 window.
FIRST_START = "wait 0.5\ndown 126 745\nup\nwait 0.6\ndown 120 745\nup\nwait 0.8\n"
# ... then opens the level list from the menu.
OPEN_LEVEL_LIST = FIRST_START + "down 93 578\nup\n"


def arguments(description, runs, extra=None):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"),
                        help="the build folder (default: build/)")
    parser.add_argument("--display", help="the X display to use, :N (default: a free one)")
    parser.add_argument("--runs", type=int, default=runs, help=f"runs of each (default {runs})")
    if extra:
        extra(parser)
    args = parser.parse_args()
    if args.runs < 1:
        parser.error("--runs must be at least 1")
    check_display_argument(parser, args.display)
    args.binary = os.path.join(args.build, "app", "strakka")
    if not os.access(args.binary, os.X_OK):
        parser.error(f"no game binary at {args.binary} (run make build)")
    return args


def check_display_argument(parser, display):
    """--display, when given, names an X display as :N."""
    if display is not None and not (display.startswith(":") and display[1:].isdigit()):
        parser.error(f"--display: expected :N, found {display!r}")


class Display:
    """An Xvfb display of this run's own (or the one named, left running if it was)."""

    def __init__(self, wanted=None):
        self.proc = None
        if wanted and os.path.exists(f"/tmp/.X11-unix/X{wanted[1:]}"):
            self.name = wanted  # a server already runs there
            return
        command = ["Xvfb", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"]
        if wanted:
            self.proc = subprocess.Popen(command[:1] + [wanted] + command[1:],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.name = wanted
            for _ in range(200):
                if os.path.exists(f"/tmp/.X11-unix/X{wanted[1:]}"):
                    return
                time.sleep(0.05)
            self.close()
            sys.exit(f"Xvfb did not start on {wanted}")
        read, write = os.pipe()
        self.proc = subprocess.Popen(command + ["-displayfd", str(write)], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip().isdigit():
            self.close()
            sys.exit("Xvfb found no free display")
        self.name = ":" + number.strip().decode()

    def close(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait()
            self.proc = None


class Workspace:
    """A temporary folder with the reference window built in it."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="strakka-measure-")
        src = os.path.join(self.dir, "reference.c")
        with open(src, "w") as f:
            f.write(REFERENCE_WINDOW)
        flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "sdl2"], text=True).split()
        self.reference = os.path.join(self.dir, "reference")
        subprocess.check_call(["cc", "-O2", src, "-o", self.reference] + flags)
        self.count = 0

    def fresh_data(self):
        """A new, empty data folder: every game run is a first start."""
        self.count += 1
        return os.path.join(self.dir, f"data{self.count}")

    def replay(self, name, text):
        path = os.path.join(self.dir, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def environment(display, audio="machine"):
    env = dict(os.environ, DISPLAY=display)
    if audio == "machine":
        env.pop("SDL_AUDIODRIVER", None)  # the machine's own audio, as a player's start meets it
    else:
        env["SDL_AUDIODRIVER"] = audio
    return env


def cpu_seconds(pid):
    """User + system CPU of the process (all its threads), in seconds."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    tick = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / tick


def peak_rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def stop(proc):
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def wait_for_first_frame(proc, t0, limit=20.0):
    """Milliseconds from t0 until the process writes "First frame shown" on stderr."""
    import select
    buf = b""
    deadline = t0 + limit
    while time.monotonic() < deadline:
        ready, _, _ = select.select([proc.stderr], [], [], 0.2)
        if not ready:
            if proc.poll() is not None:
                break
            continue
        chunk = os.read(proc.stderr.fileno(), 65536)
        if not chunk:
            break
        now = time.monotonic()
        buf += chunk
        if b"First frame shown" in buf:
            return (now - t0) * 1000.0, buf
    sys.exit("no first frame was shown:\n" + buf.decode(errors="replace")[-2000:])


def drain(proc):
    """Keeps reading a child's stderr in the background, so that it never blocks on a full pipe."""
    import threading

    def run():
        try:
            while proc.stderr.read(65536):
                pass
        except (OSError, ValueError):
            pass

    threading.Thread(target=run, daemon=True).start()


def spread(values):
    return min(values), statistics.median(values), max(values)


def describe(values, unit, digits=1):
    lo, med, hi = spread(values)
    return f"median {med:.{digits}f}{unit} (min {lo:.{digits}f}, max {hi:.{digits}f})"


def load_average():
    one, five, fifteen = os.getloadavg()
    return f"load average {one:.1f} / {five:.1f} / {fifteen:.1f} on {os.cpu_count()} cores"


def verdict(name, ratio, goal, lower_is_better=True):
    met = ratio <= goal if lower_is_better else ratio >= goal
    print(f"  {name}: {ratio:.2f}x (target <= {goal}x): {'met' if met else 'NOT met'}")
    return met
