#!/usr/bin/env python3
"""Random-input soak of the whole program in a real terminal.

Runs orx (by default the sanitizer build in build-fuzz, see scripts/sanitize.sh) in a
private tmux server and sends it random keys, bracketed pastes, SGR mouse reports
(clicks, drags, wheel) and resizes, starting from each kind of window in turn: a text
window, the binary window, the three inspectors on the samples and on damaged copies,
help, the DOS screen window, the file dialog and the window list.

Every few steps a probe closes what is open with Escape, opens the File menu and
checks that the screen shows it: a program that no longer answers is a hang. It also
notices a program that ended (Alt+X may be typed) and whether it left the terminal
as it found it (stty -g before and after), a crash (the exit status), a sanitizer
report (ASAN_OPTIONS/UBSAN_OPTIONS log_path in the work folder) and a program that
spins while no input comes. A program that ended is started again on the same window
kind. Findings, with the screen and the last steps, go to the work folder.

orx runs in its own mount namespace in which everything but the work folder is
read-only, so a Save as reached by random keys writes nowhere else; the DOS shell is a
script that ends at once, so random keys never reach a real shell.

    scripts/soak.py --seed 1 --seconds 60 --kinds text,squish --sizes 80x25,200x60
"""
import argparse
import os
import random
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Keys as tmux names them. The DOS shell is harmless here (see above), so nothing the
# program takes is left out.
PLAIN_KEYS = ["Up", "Down", "Left", "Right", "PPage", "NPage", "Home", "End", "Tab", "BTab", "Enter",
              "Escape", "BSpace", "DC", "IC", "Space"]
FKEYS = ["F%d" % i for i in range(1, 13)]
MOD_KEYS = ([p + k for p in ("S-", "C-", "M-") for k in ["Up", "Down", "Left", "Right", "PPage", "NPage",
                                                        "Home", "End", "DC", "IC"]]
            + [p + f for p in ("S-", "C-", "M-") for f in FKEYS]
            + ["M-" + c for c in "abcdefghijklmnopqrstuvwxyz0123456789"]
            + ["C-" + c for c in "abcdefghijklnopqrstuvwxyz"]
            + ["M-BSpace", "M-Enter"])
PRINTABLE = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:-_*?/\\\"'!@#$%^&()[]{}<>=+~|"
FOREIGN = ["é", "ü", "ß", "Ж", "日本", "½", "░", "€", "\u0301", "🙂"]


class Tmux:
    def __init__(self, socket, config):
        self.base = ["tmux", "-L", socket, "-f", config]

    def run(self, *args, check=False):
        r = subprocess.run(self.base + list(args), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30)
        if check and r.returncode != 0:
            raise RuntimeError("tmux %s failed" % (args,))
        return r.stdout.decode("utf-8", "replace")

    def capture(self):
        return self.run("capture-pane", "-p")

    def query(self, fmt):
        return self.run("display-message", "-p", fmt).strip()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def make_files(work, rng):
    """Copies of the samples, damaged copies of them, and a text and a binary file."""
    samples = os.path.join(TOP, "samples")
    for kind in ("squish", "jam", "hudson"):
        shutil.copytree(os.path.join(samples, kind), os.path.join(work, kind))
        # Damaged copies: each file cut short, and each file with bytes flipped.
        for damage in ("cut", "flip"):
            dst = os.path.join(work, kind + "-" + damage)
            shutil.copytree(os.path.join(samples, kind), dst)
            for name in sorted(os.listdir(dst)):
                path = os.path.join(dst, name)
                data = bytearray(open(path, "rb").read())
                if damage == "cut":
                    data = data[:rng.randrange(len(data) + 1)] if data else data
                else:
                    for _ in range(max(1, len(data) // 64)):
                        if data:
                            i = rng.randrange(len(data))
                            data[i] ^= 1 << rng.randrange(8)
                write(path, bytes(data))
    lines = []
    for i in range(400):
        n = rng.randrange(0, 200)
        lines.append("".join(rng.choice(PRINTABLE + "\t") for _ in range(n)) + rng.choice(FOREIGN))
    write(os.path.join(work, "notes.txt"), ("\n".join(lines) + "\n").encode())
    write(os.path.join(work, "blob.bin"), bytes(rng.randrange(256) for _ in range(70000)))
    shell = os.path.join(work, "soak-shell")
    write(shell, b"#!/bin/sh\necho soak shell\nexit 0\n")
    os.chmod(shell, 0o755)


# Each kind: the files on the command line and the keys that bring its window up.
KINDS = {
    "text": (["notes.txt"], []),
    "binary": (["blob.bin"], []),
    "squish": (["squish/ECHO.SQD"], []),
    "jam": (["jam/ECHO.JHR"], []),
    "hudson": (["hudson/MSGINFO.BBS"], []),
    "squish-damaged": (["squish-cut/ECHO.SQD", "squish-flip/ECHO.SQD"], []),
    "jam-damaged": (["jam-cut/ECHO.JHR", "jam-flip/ECHO.JHR"], []),
    "hudson-damaged": (["hudson-cut/MSGINFO.BBS", "hudson-flip/MSGINFO.BBS"], []),
    "help": ([], ["Escape", "S-F1"]),
    "dos-screen": (["notes.txt"], ["M-F5"]),
    "file-dialog": ([], []),
    "window-list": (["notes.txt", "blob.bin", "squish/ECHO.SQD"], ["M-0"]),
}


class Soak:
    def __init__(self, args, kind, size, rng, work):
        self.args = args
        self.kind = kind
        self.cx, self.cy = size
        self.rng = rng
        self.work = work
        self.socket = "orx-soak-%d-%s-%dx%d" % (os.getpid(), kind, self.cx, self.cy)
        self.config = os.path.join(work, "tmux.conf")
        write(self.config, b"set -g remain-on-exit on\nset -g status off\nset -s escape-time 10\n"
                           b"set -g history-limit 0\n")
        self.tmux = Tmux(self.socket, self.config)
        self.history = []
        self.findings = []
        self.starts = 0
        self.steps = 0
        self.held = None

    # The pane: the terminal's modes are saved before orx starts and after it ends.
    def command(self):
        files, _ = KINDS[self.kind]
        w = shlex.quote(self.work)
        orx = " ".join(shlex.quote(a) for a in [self.args.orx] + files)
        inner = ("mount --bind %s %s && for m in / /dev /dev/shm /proc /sys; do mount -o remount,bind,ro $m; done; "
                 "cd %s && echo $$ > orx.pid && exec %s" % (w, w, w, orx))
        env = ("ASAN_OPTIONS=log_path=%s/asan:detect_leaks=1:abort_on_error=0 "
               "UBSAN_OPTIONS=log_path=%s/ubsan:print_stacktrace=1:halt_on_error=1 "
               "COMSPEC=%s/soak-shell SHELL=%s/soak-shell HOME=%s XDG_STATE_HOME=%s/state TERM=xterm-256color"
               % (w, w, w, w, w, w))
        return ("cd %s; stty -g > stty.before; rm -f orx.pid; %s unshare -m --propagation private sh -c %s; "
                "echo $? > orx.rc; stty -g > stty.after; echo '[soak exit]'; exec sleep 100000"
                % (w, env, shlex.quote(inner)))

    def start(self):
        self.starts += 1
        self.history = [("start", self.starts)]
        self.held = None
        for name in ("orx.rc", "stty.before", "stty.after", "orx.pid"):
            p = os.path.join(self.work, name)
            if os.path.exists(p):
                os.remove(p)
        if self.starts == 1:
            self.tmux.run("new-session", "-d", "-x", str(self.cx), "-y", str(self.cy), self.command(), check=True)
        else:
            self.tmux.run("respawn-pane", "-k", self.command(), check=True)
        self.wait_started()
        for key in KINDS[self.kind][1]:
            self.tmux.run("send-keys", key)
            time.sleep(0.3)

    def wait_started(self):
        deadline = time.time() + 20
        while time.time() < deadline:
            if os.path.exists(os.path.join(self.work, "orx.pid")) and self.tmux.capture().strip():
                time.sleep(0.5)
                return
            time.sleep(0.1)
        self.finding("did not start")

    def pid(self):
        try:
            return int(open(os.path.join(self.work, "orx.pid")).read())
        except (OSError, ValueError):
            return None

    def proc_state(self, pid):
        try:
            fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
            return fields[0], int(fields[11]) + int(fields[12])
        except (OSError, IndexError, ValueError):
            return None, 0

    def finding(self, what, screen=None):
        n = len(self.findings) + 1
        path = os.path.join(self.work, "finding-%d.txt" % n)
        with open(path, "w") as f:
            pid = self.pid()
            f.write("%s: %s (kind %s, %dx%d, seed %d, step %d)\n" %
                    (what, self.socket, self.kind, self.cx, self.cy, self.args.seed, self.steps))
            f.write("pane %s, pid %s, state %s\n" % (self.tmux.query("#{pane_width}x#{pane_height} dead=#{pane_dead}"),
                                                      pid, self.proc_state(pid) if pid else None))
            f.write("--- screen\n%s\n--- last steps\n" % (screen if screen is not None else self.tmux.capture()))
            for h in self.history:
                f.write(repr(h) + "\n")
        self.findings.append(what)
        print("soak: FINDING %s (%s)" % (what, path), flush=True)

    # One random step.
    def step(self):
        rng = self.rng
        r = rng.random()
        if r < 0.55:
            pick = rng.random()
            if pick < 0.45:
                key = rng.choice(PLAIN_KEYS)
            elif pick < 0.7:
                key = rng.choice(MOD_KEYS)
            elif pick < 0.8:
                key = rng.choice(FKEYS)
            else:
                key = None
            if key == "M-x" and rng.random() < 0.7:
                key = "M-y"  # ending the program is tried, just not too often
            if key is None:
                text = "".join(rng.choice(PRINTABLE) for _ in range(rng.randrange(1, 6)))
                self.history.append(("type", text))
                self.tmux.run("send-keys", "-l", text)
            else:
                self.history.append(("key", key))
                self.tmux.run("send-keys", key)
        elif r < 0.62:
            parts = []
            for _ in range(rng.randrange(1, 12)):
                c = rng.random()
                if c < 0.6:
                    parts.append("".join(rng.choice(PRINTABLE) for _ in range(rng.randrange(1, 40))))
                elif c < 0.8:
                    parts.append(rng.choice(["\n", "\r\n", "\t", "\n\n"]))
                elif c < 0.95:
                    parts.append(rng.choice(FOREIGN))
                else:
                    parts.append(chr(rng.choice([1, 7, 8, 0x1b, 0x7f])))
            text = "".join(parts)
            if rng.random() < 0.05:
                text = text * rng.randrange(50, 300)
            self.history.append(("paste", text[:200], len(text)))
            self.tmux.run("set-buffer", "-b", "soak", "--", text)
            self.tmux.run("paste-buffer", "-p", "-d", "-b", "soak")
        elif r < 0.92:
            self.mouse()
        else:
            if rng.random() < 0.3:
                cx, cy = self.cx, self.cy
            else:
                cx, cy = rng.randrange(2, 260), rng.randrange(2, 80)
            self.history.append(("resize", cx, cy))
            self.tmux.run("resize-window", "-x", str(cx), "-y", str(cy))
        self.steps += 1

    def replay(self, steps):
        """Sends the steps of a finding again, then probes."""
        self.start()
        for h in steps:
            if h[0] == "key":
                self.tmux.run("send-keys", h[1])
            elif h[0] == "type":
                self.tmux.run("send-keys", "-l", h[1])
            elif h[0] == "paste":
                self.tmux.run("set-buffer", "-b", "soak", "--", h[1])
                self.tmux.run("paste-buffer", "-p", "-d", "-b", "soak")
            elif h[0] == "resize":
                self.tmux.run("resize-window", "-x", str(h[1]), "-y", str(h[2]))
            elif h[0] == "SIGCONT":
                pid = self.pid()
                if pid:
                    os.kill(pid, 18)
            elif h[0] in ("click", "drag", "wheel"):
                self.tmux.run("send-keys", "-l", h[1])
            self.history.append(h)
            self.steps += 1
            time.sleep(self.args.pause)
        print("soak: probe after the replay: %s" % self.probe())
        self.check_reports()

    def size(self):
        try:
            return int(self.tmux.query("#{pane_width}")), int(self.tmux.query("#{pane_height}"))
        except ValueError:
            return self.cx, self.cy

    def mouse(self):
        rng = self.rng
        cx, cy = self.size()

        def cell():
            return rng.randrange(1, cx + 1), rng.randrange(1, cy + 1)

        def report(code, x, y, release=False):
            return "\x1b[<%d;%d;%d%s" % (code, x, y, "m" if release else "M")

        kind = rng.random()
        x, y = cell()
        # Near the edges (frames, bars, the menu bar) more often than chance gives.
        if rng.random() < 0.3:
            x = rng.choice([1, 2, cx - 1, cx, x])
            y = rng.choice([1, 2, cy - 1, cy, y])
        mods = rng.choice([0, 0, 0, 4, 8, 16])
        if kind < 0.45:
            button = rng.choice([0, 0, 0, 1, 2])
            seq = report(button | mods, x, y) + report(button | mods, x, y, True)
            if button == 0:
                self.held = None
            if rng.random() < 0.2:
                seq += seq  # a double click
            what = "click"
        elif kind < 0.75:
            seq = report(0 | mods, x, y)
            for _ in range(rng.randrange(1, 12)):
                x = max(1, min(cx + rng.choice([0, 0, 1]), x + rng.randrange(-6, 7)))
                y = max(1, min(cy, y + rng.randrange(-3, 4)))
                seq += report(32 | mods, x, y)
            if rng.random() < 0.9:
                seq += report(0 | mods, x, y, True)
                self.held = None
            else:
                self.held = (x, y)  # the button stays down until a later report
            what = "drag"
        else:
            seq = "".join(report(rng.choice([64, 65]) | mods, x, y) for _ in range(rng.randrange(1, 6)))
            what = "wheel"
        self.history.append((what, seq))
        self.tmux.run("send-keys", "-l", seq)

    def ended(self):
        return os.path.exists(os.path.join(self.work, "orx.rc"))

    def check_end(self):
        """The program ended: its status and the terminal it left."""
        time.sleep(0.3)
        screen = self.tmux.capture()
        rc = open(os.path.join(self.work, "orx.rc")).read().strip()
        try:
            before = open(os.path.join(self.work, "stty.before")).read().strip()
            after = open(os.path.join(self.work, "stty.after")).read().strip()
        except OSError:
            before = after = "?"
        self.history.append(("ended", rc))
        if rc != "0":
            self.finding("exit status %s" % rc, screen)
        if before != after:
            self.finding("terminal modes changed: %s -> %s" % (before, after), screen)
        alt = self.tmux.query("#{alternate_on}")
        modes = self.tmux.query("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{cursor_flag}#{keypad_flag}")
        if alt != "0" or modes not in ("00010", "0001"):
            self.finding("terminal left with alternate=%s modes=%s" % (alt, modes), screen)

    def check_reports(self):
        for name in sorted(os.listdir(self.work)):
            if name.startswith(("asan.", "ubsan.")) and not name.endswith(".seen"):
                path = os.path.join(self.work, name)
                os.rename(path, path + ".seen")
                self.finding("sanitizer report %s" % (path + ".seen"))

    def probe(self):
        """Escape out of what is open, open the File menu, see it, close it."""
        pid = self.pid()
        state, ticks = self.proc_state(pid) if pid else (None, 0)
        if state == "T":
            # Ctrl+Z on the desktop stops the program for the shell; this pane has no
            # job control, so the soak plays the shell and lets it go on.
            self.history.append(("SIGCONT",))
            os.kill(pid, 18)
            time.sleep(0.5)
        if self.ended():
            return
        # Spinning: busy while nothing is typed.
        time.sleep(0.2)
        _, t0 = self.proc_state(pid) if pid else (None, 0)
        time.sleep(1.0)
        s1, t1 = self.proc_state(pid) if pid else (None, 0)
        hz = os.sysconf("SC_CLK_TCK")
        if s1 and t1 - t0 > 0.9 * hz:
            time.sleep(3.0)
            _, t2 = self.proc_state(pid)
            if t2 - t1 > 2.7 * hz:
                self.finding("spins with no input (%d ticks in 3 s)" % (t2 - t1))
                return "hung"
        # A button left down holds the capture, and no menu opens from the keyboard
        # while a drag goes on: it is let go first.
        if self.held:
            seq = "\x1b[<0;%d;%dm" % self.held
            self.history.append(("drag", seq))
            self.tmux.run("send-keys", "-l", seq)
            self.held = None
        # The menu is looked for at the run's own size, where it fits.
        if self.size() != (self.cx, self.cy):
            self.history.append(("resize", self.cx, self.cy))
            self.tmux.run("resize-window", "-x", str(self.cx), "-y", str(self.cy))
            time.sleep(0.3)
        for attempt in range(4):
            for _ in range(3):
                self.tmux.run("send-keys", "Escape")
                time.sleep(0.05)
            time.sleep(0.3)
            if self.ended():
                return
            if self.tmux.query("#{alternate_on}") != "1":
                # The DOS screen or a shell: any key brings the desktop back.
                self.tmux.run("send-keys", "Escape")
                time.sleep(0.5)
            self.tmux.run("send-keys", "M-f")
            deadline = time.time() + (10 if attempt == 3 else 2)
            while time.time() < deadline:
                screen = self.tmux.capture()
                if "Open S" in screen and "Exit" in screen:
                    self.tmux.run("send-keys", "Escape")
                    self.tmux.run("send-keys", "Escape")
                    return "ok"
                if self.ended():
                    return
                time.sleep(0.1)
        if self.ended():
            return
        self.finding("does not answer: the File menu did not open")
        return "hung"

    def run(self, seconds):
        self.start()
        deadline = time.time() + seconds
        while time.time() < deadline:
            for _ in range(self.args.probe_every):
                if self.ended():
                    break
                self.step()
                time.sleep(self.args.pause)
            self.check_reports()
            if not self.ended():
                if self.probe() == "hung":
                    self.check_reports()
                    self.start()
                    continue
            self.check_reports()
            if self.ended():
                self.check_end()
                self.check_reports()
                self.start()
        if not self.ended():
            self.tmux.run("send-keys", "Escape", "Escape", "M-x")
            time.sleep(1.5)
            if self.ended():
                self.check_end()
        self.check_reports()
        self.tmux.run("kill-server")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--seconds", type=float, default=60, help="per window kind and size")
    p.add_argument("--kinds", default=",".join(KINDS))
    p.add_argument("--sizes", default="80x25,60x20,200x60")
    p.add_argument("--orx", default=os.path.join(TOP, "build-fuzz", "app", "orx"))
    p.add_argument("--probe-every", type=int, default=40, help="random steps between probes")
    p.add_argument("--pause", type=float, default=0.01, help="seconds between steps")
    p.add_argument("--keep", help="folder for the work folders and findings (default: a new one in /tmp)")
    p.add_argument("--replay", help="a finding file whose steps are sent again (with --kinds and --sizes of one)")
    args = p.parse_args()
    args.orx = os.path.abspath(args.orx)
    if not os.access(args.orx, os.X_OK):
        sys.exit("soak: no program at %s" % args.orx)
    top = args.keep or tempfile.mkdtemp(prefix="orx-soak-")
    os.makedirs(top, exist_ok=True)
    total = 0
    for kind in args.kinds.split(","):
        if kind not in KINDS:
            sys.exit("soak: no window kind %s" % kind)
        for size in args.sizes.split(","):
            cx, cy = (int(v) for v in size.split("x"))
            # Each run has its own stream, so one kind and size repeats on its own.
            rng = random.Random("%d/%s/%s" % (args.seed, kind, size))
            work = os.path.join(top, "%s-%s" % (kind, size))
            os.makedirs(work, exist_ok=True)
            make_files(work, rng)
            os.makedirs(os.path.join(work, "state"), exist_ok=True)
            soak = Soak(args, kind, (cx, cy), rng, work)
            if args.replay:
                import ast
                text = open(args.replay).read().split("--- last steps\n", 1)[1]
                soak.replay([ast.literal_eval(line) for line in text.splitlines() if line.startswith("(")])
                soak.tmux.run("kill-server")
                total += len(soak.findings)
                continue
            started = time.time()
            soak.run(args.seconds)
            total += len(soak.findings)
            print("soak: %s %s: %d steps, %d start(s), %d finding(s) in %.0f s" %
                  (kind, size, soak.steps, soak.starts, len(soak.findings), time.time() - started), flush=True)
    print("soak: %d finding(s); work folders in %s" % (total, top))
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())
