#!/usr/bin/env python3
"""Whole-process figures of the windowed game under Xvfb (plain Python 3).

Each run starts its own Xvfb (1280x720x24, a free display via -displayfd, its
screen read from the memory-mapped -fbdir file), dummy audio, a fresh data
folder, and the game with --stats. It reports:
  start      first frame on screen (first non-flat screen) and menu usable
             (the screen holds unchanged for 1 s; time of its first showing)
  menu       peak resident memory (VmHWM) and CPU % of one core over 10 s
  play       clicks Play and level 1, then VmHWM, CPU % over 10 s, threads,
             and the game's own --stats=live figures for its last 5 s
  GL         whether any GL library is mapped
Runs are repeated (-n) and medians printed. Needs xvfb and xdotool.

    python3 bench/window_bench.py -n 5 [--bin build/sum-siege] [--no-stats]
"""
import argparse
import mmap
import os
import re
import shutil
import signal
import statistics
import struct
import subprocess
import tempfile
import time
import zlib

W, H = 1280, 720
TCK = os.sysconf("SC_CLK_TCK")
PLAY_AT, LEVEL1_AT = (963, 335), (207, 255)


class Xvfb:
    def __init__(self):
        self.fbdir = tempfile.mkdtemp(prefix="sumsiege-fb-", dir="/dev/shm")
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", f"{W}x{H}x24", "-nolisten", "tcp",
             "-noreset", "-nocursor", "-fbdir", self.fbdir],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(w)
        buf = b""
        while not buf.endswith(b"\n"):
            c = os.read(r, 32)
            if not c:
                break
            buf += c
        os.close(r)
        self.display = ":" + buf.decode().strip()
        f = open(os.path.join(self.fbdir, "Xvfb_screen0"), "rb")
        self.mm = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        f.close()
        hs = struct.unpack(">I", self.mm[:4])[0]
        e = ">" if hs < 65536 else "<"
        v = struct.unpack(e + "25I", self.mm[:100])
        self.off, self.size = v[0] + v[19] * 12, v[12] * v[5]

    def screen(self):
        return self.mm[self.off:self.off + self.size]

    def env(self):
        e = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy")
        e.pop("WAYLAND_DISPLAY", None)
        return e

    def click(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=self.env(), timeout=10)

    def close(self):
        self.mm.close()
        self.proc.terminate()
        self.proc.wait()
        shutil.rmtree(self.fbdir, ignore_errors=True)


def flat(data):
    return data[0::4].count(data[0]) == len(data) // 4 and data[1::4].count(data[1]) == len(data) // 4


def ticks(pid):
    s = open(f"/proc/{pid}/stat").read()
    f = s[s.rindex(")") + 2:].split()
    return int(f[11]) + int(f[12])


def status(pid, key):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith(key + ":"):
            return int(line.split()[1])


def cpu(pid, secs):
    t0, c0 = time.monotonic(), ticks(pid)
    time.sleep(secs)
    return 100.0 * (ticks(pid) - c0) / TCK / (time.monotonic() - t0)


def gl_loaded(pid):
    maps = open(f"/proc/{pid}/maps").read()
    return bool(re.search(r"lib(GL|EGL|GLX|gallium|LLVM)[^/]*\.so", maps))


def one(binary, workdir, stats=True):
    x = Xvfb()
    data = os.path.join(workdir, "data")
    shutil.rmtree(data, ignore_errors=True)
    err = open(os.path.join(workdir, "stderr.txt"), "w+")
    t0 = time.monotonic()
    p = subprocess.Popen([binary, "--data-dir", data] + (["--stats=live"] if stats else []), env=x.env(), stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=err, start_new_session=True)
    rec = {}
    try:
        first = None
        last_crc, since = None, None
        while time.monotonic() - t0 < 20:
            scr = x.screen()
            t = time.monotonic() - t0
            if first is None and not flat(scr):
                first = t
            if first is not None:
                c = zlib.crc32(scr)
                if c != last_crc:
                    last_crc, since = c, t
                elif t - since >= 1.0:
                    break
            time.sleep(0.005)
        rec["first_frame_s"] = first
        rec["menu_usable_s"] = since
        time.sleep(3)
        if p.poll() is not None:
            raise RuntimeError(f"{binary} exited with status {p.returncode}; see {err.name}")
        rec["menu_hwm_mib"] = status(p.pid, "VmHWM") / 1024
        rec["menu_cpu_pct"] = cpu(p.pid, 10)
        x.click(*PLAY_AT)
        time.sleep(1.5)
        x.click(*LEVEL1_AT)
        time.sleep(3)
        rec["play_cpu_pct"] = cpu(p.pid, 10)
        rec["play_hwm_mib"] = status(p.pid, "VmHWM") / 1024
        rec["threads"] = status(p.pid, "Threads")
        rec["gl_loaded"] = gl_loaded(p.pid)
    finally:
        p.send_signal(signal.SIGTERM)
        rec["exit"] = p.wait(10)
        x.close()
    err.seek(0)
    text = err.read()
    # The game's own figures for the last 5 s of play (--stats=live).
    for key, pat in (("play_fps", r"stats \(last 5 s\): fps ([\d.]+)"),
                     ("play_frame_median_ms", r"stats \(last 5 s\): frame time median ([\d.]+)"),
                     ("play_frame_max_ms", r"stats \(last 5 s\): frame time median [\d.]+ ms, p99 [\d.]+ ms, max ([\d.]+)"),
                     ("play_work_median_ms", r"stats \(last 5 s\): frame work median ([\d.]+)")):
        m = re.findall(pat, text)
        rec[key] = float(m[-1]) if m else None
    m = re.search(r"Renderer: (.*)", text)
    rec["renderer"] = m.group(1) if m else None
    return rec


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("-n", type=int, default=3)
    ap.add_argument("--bin", default=os.environ.get("SUM_SIEGE_BIN", "build/sum-siege"))
    ap.add_argument("--no-stats", action="store_true", help="for a build without --stats")
    a = ap.parse_args()
    work = tempfile.mkdtemp(prefix="sumsiege-bench-")
    runs = []
    for i in range(a.n):
        r = one(os.path.abspath(a.bin), work, stats=not a.no_stats)
        print(r, flush=True)
        runs.append(r)
    print("median of", a.n, "runs:")
    for k in runs[0]:
        vals = [r[k] for r in runs if isinstance(r[k], (int, float)) and not isinstance(r[k], bool)]
        if vals:
            print(f"  {k:16s} {statistics.median(vals):.3f}")
        else:
            print(f"  {k:16s} {runs[0][k]}")
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
