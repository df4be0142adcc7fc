"""The game's headless driver as a Python object: starts the game binary with
--headless --driver on a data folder and speaks its JSON lines, one request
and one reply at a time. Used by the picture scripts; import it from a script
in this folder with `from driver_client import Game`."""
import json, subprocess


class Game:
    def __init__(self, exe, data, seed=7):
        self.p = subprocess.Popen([exe, "--headless", "--driver", "--data-dir", data, "--seed", str(seed)],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                  text=True, bufsize=1)

    def ask(self, **req):
        """Sends one request; returns its reply, raises when it is not ok."""
        self.p.stdin.write(json.dumps(req) + "\n")
        self.p.stdin.flush()
        reply = json.loads(self.p.stdout.readline())
        if not reply.get("ok"):
            raise RuntimeError("%s: %s" % (req, reply))
        return reply

    def obj(self, name):
        """The first active object of that name, else the first of them (None when there is none)."""
        objs = self.ask(op="find", name=name)["objects"]
        for o in objs:
            if o["activeInHierarchy"]:
                return o
        return objs[0] if objs else None

    def shown(self, name):
        o = self.obj(name)
        return bool(o and o["activeInHierarchy"])

    def open_parents_question(self, settle=30):
        """From the menu's first screen to the parents' question (Settings,
        then the parents' button), then `settle` frames."""
        self.ask(op="load", scene=0)
        self.ask(op="step", frames=30)
        self.ask(op="tap", object="DugmeSettings")
        self.ask(op="step", frames=30)
        self.ask(op="tap", object="DugmeRoditelji")
        self.ask(op="step", frames=settle)

    def answer_parents_question(self):
        """Taps the question's answer on the keypad and OK: the grown-up's corner opens."""
        gate = self.obj("ParentGate")["fields"]["ParentGate"]
        for c in str(gate["prvi"] * gate["drugi"]):
            self.ask(op="tap", object="Cifra" + c)
        self.ask(op="tap", object="DugmeOk")
        self.ask(op="step", frames=30)

    def close(self):
        try:
            self.ask(op="quit")
        except Exception:
            pass
        self.p.wait(timeout=10)
