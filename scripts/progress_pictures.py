#!/usr/bin/env python3
"""Pictures of the parents' progress screen and of the printed report, made
from levels really played through the headless driver.

    python3 scripts/progress_pictures.py [--game build/sum-siege] [--out DIR]
                                         [--sizes 1280x720,1920x1080,2532x1170@3]

A made-up child plays levels of all four operations over three weeks, and a
practice session on some of the days: it knows the small facts and answers
them quickly, keeps missing a few of the larger ones, and guesses slowly at
the rest. Then the script opens the progress screen (answering the parents'
question) in English, Arabic and Chinese, chooses the cell of 7 x 8 on the
multiplication grid and saves a screenshot of each at each size, writes the report with its Save report button, prints it to PDF
with headless Chromium and turns each A4 page into a PNG (pdftoppm), and makes
the README's picture of the report from the overview and one grid page.

Needs chromium, poppler-utils (pdftoppm, pdfinfo) and ImageMagick (montage);
on Debian: apt-get install chromium poppler-utils imagemagick"""
import argparse, os, random, re, shutil, subprocess, sys, tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver_client import Game  # noqa: E402

DAY_MS = 86_400_000
NOW_MS = 1_798_020_000_000  # 2026-12-23 10:00 UTC
# Level, days before now: addition, subtraction, multiplication (three
# levels), division, and multiplication again this week.
SESSIONS = [(3, 20), (4, 19), (3, 18), (6, 17), (11, 16), (11, 15), (15, 13), (4, 12), (11, 11), (16, 10),
            (15, 9), (11, 8), (16, 6), (15, 5), (21, 4), (11, 3), (16, 2), (21, 1), (15, 1), (11, 0), (16, 0)]
# Days before now with a practice session after the levels.
PRACTICE_DAYS = {12, 9, 6, 4, 2, 1, 0}
# The facts this child keeps getting wrong (either order counts).
HARD = {(7, 8), (6, 9), (8, 6), (12, 9), (13, 5), (42, 6)}


def prefs(language):
    return {"prvi": 1, "oduzimanje": 1, "mnozenje": 1, "deljenje": 1, "omogucen1": 30, "nivo1": 1,
            "zvuk": 1, "music": 1, "vibr": 1, "tezina": 1, "jezik": language, "prviUlaz": "aaa"}


def play(game, level, rng, most=45, practice=False):
    """Plays one level (or a practice session) as the made-up child; returns
    the answers given."""
    if practice:
        game.ask(op="practice")
    else:
        game.ask(op="prefs", set={"nivo1": level})
        game.ask(op="load", scene=1)
    given = 0
    for _ in range(3000):
        if given >= most or game.shown("YouWon") or game.shown("YouLost") or game.shown("HolderPractice"):
            break
        g = game.obj("Generate")["fields"]["Generate"]
        if not g["dozvola"] or not game.shown("HolderZaTablu"):
            game.ask(op="step", frames=6)
            continue
        board = game.obj("jednacina")["text"]
        m = re.match(r"\s*(\d+)\s*\D+?\s*(\d+)", board)
        x, y = (int(m.group(1)), int(m.group(2))) if m else (0, 0)
        right = g["pozGenerisanogResenja"]
        if (x, y) in HARD or (y, x) in HARD:
            ok, think = rng.random() < 0.25, rng.randint(240, 420)
        elif max(x, y) <= 6:
            ok, think = rng.random() < 0.95, rng.randint(50, 130)
        else:
            ok, think = rng.random() < 0.75, rng.randint(120, 260)
        chosen = right if ok else (right + rng.randint(1, 2)) % 3
        game.ask(op="step", frames=think)
        game.ask(op="tap", object="rez%ddugme" % (chosen + 1))
        game.ask(op="step", frames=4)
        given += 1
    return given


def open_progress(game):
    game.open_parents_question(settle=2)
    game.answer_parents_question()
    if not game.shown("ProgressScreen"):
        raise RuntimeError("the parents' question did not open the progress screen")


def choose_cell(game, row, col):
    """Opens the multiplication grid and taps the cell at row and column numbers."""
    def centre(name):
        b = game.obj(name)["colliderBounds"]
        return (b[0] + b[2]) / 2, (b[1] + b[3]) / 2
    # Two taps whose world and screen points are both known give the scale.
    w1 = centre("DugmeOperacija3")
    p1 = game.ask(op="tap", object="DugmeOperacija3")
    # On a phone the whole grid stands small beside its zoomed block: a tap
    # on it chooses the fact and moves the block there.
    phone = game.obj("ProgressScreen")["fields"]["ProgressScreen"]["phoneLayout"]
    target = "Pregled" if phone else "Mreza"
    w2 = centre(target)
    p2 = game.ask(op="tap", object=target)
    scale = (p2["x"] - p1["x"]) / (w2[0] - w1[0])
    grid = game.obj(target)["position"]
    # The grid's span follows the largest number answered, and its first
    # number may be 0 or 1: try them in turn.
    for span in range(11, 52):
        for lo in (0, 1):
            if phone:
                cell = 3.0 / span
                wx = grid[0] + (col - lo + 0.5) * cell
                wy = grid[1] - (row - lo + 0.5) * cell
            else:
                # A row and a column of numbers come before the cells.
                cell = 5.3 / (span + 1)
                wx = grid[0] + (col - lo + 1.5) * cell
                wy = grid[1] - (row - lo + 1.5) * cell
            game.ask(op="tap", x=p2["x"] + (wx - w2[0]) * scale, y=p2["y"] - (wy - w2[1]) * scale)
            game.ask(op="step", frames=2)
            f = game.obj("ProgressScreen")["fields"]["ProgressScreen"]
            if (f["izabraniRed"], f["izabranaKolona"]) == (row, col):
                return
    raise RuntimeError("no tap chose row %d, column %d" % (row, col))


def print_report(report, work, name):
    """Prints the report to A4 with Chromium and returns a PNG of each printed page."""
    pdf = os.path.join(work, "report-%s.pdf" % name)
    subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-pdf-header-footer",
                    "--print-to-pdf=" + pdf, "file://" + report], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
    print(name, "report:", "; ".join(" ".join(l.split()) for l in info.splitlines()
                                     if l.startswith(("Pages", "Page size"))))
    stem = os.path.join(work, "page-%s" % name)
    subprocess.run(["pdftoppm", "-png", "-r", "60", pdf, stem], check=True)
    return sorted(os.path.join(work, f) for f in os.listdir(work)
                  if f.startswith("page-%s-" % name) and f.endswith(".png"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default="build/sum-siege")
    ap.add_argument("--out", default="docs")
    ap.add_argument("--sizes", default="1280x720")
    a = ap.parse_args()
    # "2532x1170@3": a phone's pixels, three of them to each of the page's.
    sizes = []
    for size in a.sizes.split(","):
        shape, _, ratio = size.partition("@")
        w, h = (int(v) for v in shape.split("x"))
        sizes.append((w, h, float(ratio or 1)))
    os.makedirs(a.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="sum-siege-progress-")
    data = os.path.join(work, "store")
    os.makedirs(data)
    rng = random.Random(11)

    game = Game(a.game, data, 5)
    game.ask(op="prefs", set=prefs("local_en"))
    total = 0
    practised = set()
    for level, ago in SESSIONS:
        game.ask(op="config", clock={"unix_ms": NOW_MS - ago * DAY_MS - 3 * 3600_000, "utc_offset": 60})
        total += play(game, level, rng)
        if ago in PRACTICE_DAYS and ago not in practised:
            practised.add(ago)
            game.ask(op="config", clock={"unix_ms": NOW_MS - ago * DAY_MS - 2 * 3600_000, "utc_offset": 60})
            total += play(game, 0, rng, most=40, practice=True)
            game.ask(op="step", frames=30)
            # Back on the menu, where the end screen's button goes: the next battle is a level.
            game.ask(op="load", scene=0)
            game.ask(op="step", frames=10)
    game.close()
    print("played %d answers in %d levels" % (total, len(SESSIONS)))

    pages = {}
    for language, name in (("local_ar", "ar"), ("local_ch", "zh"), ("local_en", "en")):
        for i, (w, h, ratio) in enumerate(sizes):
            game = Game(a.game, data, 5)
            game.ask(op="config", width=w, height=h, pixel_ratio=ratio, clock={"unix_ms": NOW_MS, "utc_offset": 60})
            game.ask(op="prefs", set={"jezik": language})
            open_progress(game)
            choose_cell(game, 7, 8)
            path = os.path.join(work, "progress-screen-%s-%dx%d.png" % (name, w, h))
            game.ask(op="screenshot", path=path)
            print(path, game.obj("Detalj")["text"])
            if game.obj("ProgressScreen")["fields"]["ProgressScreen"]["phoneLayout"]:
                # A phone shows the charts and the report's buttons on a page of their own.
                game.ask(op="tap", object="DugmeStrana2")
                game.ask(op="step", frames=2)
                charts = os.path.join(work, "progress-charts-%s-%dx%d.png" % (name, w, h))
                game.ask(op="screenshot", path=charts)
                print(charts)
            if i == 0:
                shutil.copy(path, os.path.join(work, "progress-screen-%s.png" % name))
                # The screen's own button writes the report (next to the store
                # when headless), on the same day as the screen shows.
                game.ask(op="tap", object="DugmeIzvestaj")
                game.ask(op="step", frames=2)
                status = game.obj("Status")["text"]
                report = os.path.join(work, "report-%s.html" % name)
                shutil.move(os.path.join(data, "sum-siege-report-2026-12-23.html"), report)
                print(status)
                pages[name] = print_report(report, work, name)
            game.close()
    shutil.copy(os.path.join(work, "progress-screen-en.png"), os.path.join(a.out, "progress-screen.png"))

    # The overview and the multiplication page, side by side.
    en = pages["en"]
    chosen = en[:1] + ([en[min(3, len(en) - 1)]] if len(en) > 1 else [])
    subprocess.run(["montage"] + chosen + ["-geometry", "+12+12", "-background", "#b0b0b0", "-depth", "8",
                                           os.path.join(a.out, "progress-report.png")], check=True)
    print(os.path.join(a.out, "progress-report.png"))
    print(work)


if __name__ == "__main__":
    sys.exit(main())
