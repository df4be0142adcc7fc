#!/usr/bin/env python3
"""Screenshots of every screen of both scenes at several screen shapes, through
the headless driver, and a contact sheet of them.

    python3 scripts/screens.py [--game build/sum-siege] [--out DIR] [--sheet FILE.png]
                               [--language local_en] [--children N] [--screens a,b] [--shapes phone|WxH,...]

--children N puts N children on the device (names in the language's script)
and shoots the "who is playing?" screen and the menu with the child's picture
in its corner instead of the other screens.

Needs ImageMagick (`montage`) for the sheet."""
import argparse, os, subprocess, sys, tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver_client import Game  # noqa: E402

SHAPES = [(1024, 768), (1280, 800), (1440, 1080), (1280, 720), (1920, 1080), (2400, 1080), (2560, 1080)]
SCREENS = ["menu", "carousel", "settings", "math", "gate", "progress", "play_settings", "children", "battle",
           "pause", "quit", "victory", "defeat", "practice", "practice_end"]
# The phone held sideways and upright (CSS pixels times three).
PHONE_SHAPES = [(2532, 1170), (1170, 2532)]
CHILD_SCREENS = ["picker", "menu_child"]
# Shot only when asked for with --screens: the certificate of a practice
# session (multiplication, facts to 9 x 9) for the playing child.
EXTRA_SCREENS = ["certificate"]

# Children's names by the script of the language; the last Chinese one is 24
# characters, as long as a name may be.
NAMES = {
    "local_ar": ["ليلى", "عمر", "فاطمة الزهراء", "يوسف", "مريم", "عبد الرحمن", "نور", "سلمى"],
    "local_ch": ["小明", "李华", "王小红", "张伟", "刘洋", "陈静", "孙丽",
                 "欧阳春夏秋冬东南西北中天地人和日月星辰山水花鸟鱼"],
}
LATIN = ["Ana", "Ben", "Charlotte Rose", "Max", "Lily", "Oliver Alexander", "Zoe", "Sam"]
PICTURES = [0, 2, 4, 6, 8, 10, 12, 13]


def put_children(game, language, count):
    names = NAMES.get(language, LATIN)
    game.ask(op="children", rename={"id": 1, "name": names[0]})
    for i in range(1, count):
        game.ask(op="children", add={"name": names[i], "picture": PICTURES[i]})


def installed(language):
    return {"prvi": 1, "oduzimanje": 1, "mnozenje": 1, "deljenje": 1, "omogucen1": 7, "omogucen2": 1,
            "omogucen3": 1, "nivo1": 1, "nivo2": 1, "nivo3": 1, "zvuk": 1, "music": 2, "vibr": 1, "tezina": 1,
            "jezik": language, "prviUlaz": "aaa", "zvezdica11": 3, "zvezdica12": 2, "zvezdica13": 1}


def win(game):
    for _ in range(400):
        if game.shown("HolderYouWon"):
            return
        g = game.obj("Generate")["fields"]["Generate"]
        if not g["dozvola"] or not game.shown("HolderZaTablu"):
            game.ask(op="step", frames=6)
            continue
        game.ask(op="step", frames=10)
        game.ask(op="tap", object="rez%ddugme" % (g["pozGenerisanogResenja"] + 1))
        game.ask(op="step", frames=4)
    raise RuntimeError("the level was not won")


def practise(game, answers):
    """Answers `answers` questions of a practice session, every fourth one wrong."""
    given = 0
    while given < answers and not game.shown("HolderPractice"):
        g = game.obj("Generate")["fields"]["Generate"]
        if not g["dozvola"] or not game.shown("HolderZaTablu"):
            game.ask(op="step", frames=6)
            continue
        game.ask(op="step", frames=20)
        miss = 1 if given % 4 == 3 else 0
        game.ask(op="tap", object="rez%ddugme" % ((g["pozGenerisanogResenja"] + miss) % 3 + 1))
        given += 1


def shoot(game, screen, path):
    if screen in ("picker", "menu_child"):
        # The game's first scene starts on the picker; later ones on the menu.
        game.ask(op="load", scene=0)
        game.ask(op="step", frames=30)
        if screen == "picker" and not game.shown("WhoIsPlaying"):
            game.ask(op="tap", object="DugmeWhoIsPlaying")
        if screen == "menu_child" and game.shown("WhoIsPlaying"):
            game.ask(op="tap", object="DugmeIgrac1")
        game.ask(op="step", frames=60)
    elif screen in ("menu", "carousel", "settings", "math"):
        game.ask(op="load", scene=0)
        game.ask(op="step", frames=30)
        if screen == "carousel":
            game.ask(op="tap", object="DugmePlay")
        if screen in ("settings", "math"):
            game.ask(op="tap", object="DugmeSettings")
        if screen == "math":
            game.ask(op="tap", object="DugmeMath")
        game.ask(op="step", frames=60)
    elif screen in ("gate", "progress", "play_settings", "children"):
        # The grown-up's corner, behind the parents' question.
        game.open_parents_question()
        if screen != "gate":
            game.answer_parents_question()
        if screen == "play_settings":
            game.ask(op="tap", object="DugmePodesavanja")
        if screen == "children":
            game.ask(op="tap", object="DugmeDete")
            game.ask(op="step", frames=20)
            game.ask(op="tap", object="DugmeChildrenPage")
        game.ask(op="step", frames=60)
    elif screen == "certificate":
        game.ask(op="practice")
        game.ask(op="step", frames=30)
        game.ask(op="message", object="Certificate", name="ShowCertificate", arg="3 to9")
        game.ask(op="step", frames=10)
    elif screen in ("practice", "practice_end"):
        game.ask(op="practice")
        practise(game, 6 if screen == "practice" else 40)
        # The end screen follows the last answer's verdict.
        for _ in range(60 if screen == "practice_end" else 0):
            if game.shown("HolderPractice"):
                break
            game.ask(op="step", frames=6)
        game.ask(op="step", frames=30)
    else:
        game.ask(op="load", scene=1)
        game.ask(op="step", frames=40)
        if screen in ("pause", "quit"):
            game.ask(op="tap", object="dugmepauza")
            game.ask(op="step", frames=10)
        if screen == "quit":
            game.ask(op="tap", object="DugmeQuit")
            game.ask(op="step", frames=10)
        if screen == "victory":
            win(game)
            game.ask(op="step", frames=400)
        if screen == "defeat":
            game.ask(op="message", object="ZaLost", name="Aktiviraj")
            game.ask(op="step", frames=30)
    game.ask(op="screenshot", path=path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default="build/sum-siege")
    ap.add_argument("--out", default=None)
    ap.add_argument("--sheet", default=None)
    ap.add_argument("--language", default="local_en")
    ap.add_argument("--thumb", type=int, default=150)
    ap.add_argument("--children", type=int, default=0)
    ap.add_argument("--screens", default=None, help="comma-separated screens to shoot")
    ap.add_argument("--shapes", default=None, help="comma-separated WxH, or 'phone' for the phone both ways")
    a = ap.parse_args()
    screens = a.screens.split(",") if a.screens else (CHILD_SCREENS if a.children > 1 else SCREENS)
    out = a.out or tempfile.mkdtemp(prefix="sum-siege-screens-")
    os.makedirs(out, exist_ok=True)
    files = []
    shapes = SHAPES
    if a.shapes == "phone":
        shapes = PHONE_SHAPES
    elif a.shapes:
        shapes = [tuple(int(v) for v in shape.split("x")) for shape in a.shapes.split(",")]
    for w, h in shapes:
        data = tempfile.mkdtemp(prefix="sum-siege-store-")
        game = Game(a.game, data)
        # The phone draws three of its pixels for each of the page's.
        game.ask(op="config", width=w, height=h, pixel_ratio=3 if (w, h) in PHONE_SHAPES else 1)
        game.ask(op="prefs", set=installed(a.language))
        if a.children > 1:
            put_children(game, a.language, a.children)
        for s in screens:
            path = os.path.join(out, "%dx%d-%s.png" % (w, h, s))
            shoot(game, s, path)
            files.append((w, h, s, path))
        game.close()
    print(out)
    if a.sheet:
        # One row per shape, one column per screen; every cell the same height.
        args = ["montage"]
        for w, h, s, path in files:
            args += ["-label", "%dx%d %s" % (w, h, s), path]
        font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
        if os.path.exists(font):
            args += ["-font", font]
        args += ["-geometry", "x%d+3+3" % a.thumb, "-tile", "%dx" % len(screens), "-pointsize", "11",
                 "-background", "#202020", "-fill", "#e0e0e0", "-depth", "8", "-colors", "96",
                 "PNG8:" + a.sheet]
        subprocess.run(args, check=True)
        print(a.sheet)


if __name__ == "__main__":
    sys.exit(main())
