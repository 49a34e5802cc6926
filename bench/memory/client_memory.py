#!/usr/bin/python3
"""The running client's memory and wake-ups beside its floor, driven from outside under Xvfb like a
person would: the login window, the user list after the login, every toolbar window opened once,
all closed, the earnings chart read 1, 5 and 20 times, every window opened and closed 20 times, then
a minute shown and idle and a minute minimised. The floor (memory_floor_window: a bare Qt window of
the main window's size with libcurl set up and the main window's text in the client's face) runs on
the same desktop with the same settings. Prints VmRSS and /proc/PID/smaps grouped at each moment,
both programs' holders side by side, the figures as ratios to the floor next to their goals, and
writes the raw figures as JSON. --quick stops after the windows are closed again (about a minute).

  bench/memory/client_memory.py [--build build] [--quick] [--rounds 20] [--idle 60] [--json out.json]
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import smaps_groups  # noqa: E402

MB = 1024.0
TITLE = "澜鹭代理系统"
MAIN_SIZE = (1218, 614)
# Toolbar buttons: x of their left edge inside the toolbar (at 24, 36 in the main window), 120 wide.
TOOLBAR = [
    ("查询收入", 0),
    ("消息中心", 244),
    ("个人中心", 366),
    ("联系客服", 488),
    ("推广连接", 608),
    ("充值中心", 728),
]
# Ratios to the floor: the resident size after the login; the memory the machine cannot reclaim
# (anonymous memory and the window pictures shared with X) with every window open and closed again.
GOALS = {
    "main": 1.15,
    "every window": 2.3,
    "all closed": 1.5,
    "round growth": 2.0,
    "minimised wake-ups": 2,
}
# Holders that are the program's own memory, whatever the libraries: anonymous and shared with X.
UNRECLAIMABLE = ("RssAnon", "RssShmem")


def run(*command, env=None, check=True):
    return subprocess.run(command, env=env, check=check, capture_output=True, text=True).stdout


class Desktop:
    """Xvfb with openbox on a free display; xdotool against it."""

    def __init__(self):
        for number in range(91, 120):
            if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
                break
        self.display = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.display)
        self.xvfb = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                break
            time.sleep(0.1)
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)

    def xdotool(self, *args, check=True):
        return run("xdotool", *[str(a) for a in args], env=self.env, check=check)

    def windows(self, pid):
        out = self.xdotool("search", "--all", "--onlyvisible", "--pid", pid, "--name", ".", check=False)
        return [int(w) for w in out.split()]

    def geometry(self, window):
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value)
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def click(self, window, x, y):
        left, top, _, _ = self.geometry(window)
        self.xdotool("mousemove", "--sync", left + x, top + y)
        self.xdotool("click", 1)

    def key(self, window, *keys):
        # Typed into the focused window, as a person would: Qt ignores events sent to a window.
        self.xdotool("windowactivate", "--sync", window, check=False)
        self.xdotool("key", *keys, check=False)

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            process.wait()


def wait_for(condition, seconds=20.0, step=0.2):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(step)
    raise RuntimeError("timed out")


def start_program(command, desktop, home):
    """`command` on `desktop` with the settings both programs share: home, runtime folder, locale."""
    runtime = os.path.join(home, "run")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = dict(desktop.env, HOME=home, XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8")
    env.pop("QT_QPA_PLATFORM", None)
    return subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Floor:
    """The floor program on the same desktop, until its window is shown and settled."""

    def __init__(self, build, desktop, home):
        self.program = os.path.join(build, "bench", "memory", "memory_floor_window")
        self.process = start_program([self.program], desktop, home)
        self.pid = self.process.pid
        window = wait_for(lambda: desktop.windows(self.pid))[0]
        # Shown still, but in the corner, out of the way of every click meant for the client.
        desktop.xdotool("windowmove", window, 1590, 990, check=False)
        time.sleep(2)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(5)


class Client:
    def __init__(self, build, desktop, home):
        self.desktop = desktop
        service = os.path.join(build, "localservice", "lnldl-localservice")
        self.program = os.path.join(build, "src", "app", "lnldl")
        self.service = subprocess.Popen(
            [service, "--port", "0", "--db", os.path.join(home, "demo.db"), "--seed", "demo"],
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
            text=True,
        )
        line = self.service.stdout.readline()  # "listening on http://127.0.0.1:PORT/"
        base = line.split()[-1]
        self.process = start_program(
            [self.program, "--base-url", base, "--data-dir", os.path.join(home, "data")], desktop, home)
        self.pid = self.process.pid

    def window_of_size(self, size):
        for window in self.desktop.windows(self.pid):
            if self.desktop.geometry(window)[2:] == size:
                return window
        return None

    def log_in(self):
        login = wait_for(lambda: self.desktop.windows(self.pid))[0]
        time.sleep(1.5)
        return login

    def finish_login(self, login):
        d = self.desktop
        d.click(login, 114 + 139, 196 + 22)
        d.xdotool("type", "--delay", 20, "daili001")
        d.click(login, 113 + 139, 272 + 22)
        d.xdotool("type", "--delay", 20, "lnl123456")
        d.click(login, 116 + 136, 352 + 16)
        self.main = wait_for(lambda: self.window_of_size(MAIN_SIZE), 30)
        time.sleep(6)  # the list comes 3 s after the window, then its reply

    def open_toolbar(self, left):
        before = set(self.desktop.windows(self.pid))
        self.desktop.click(self.main, 24 + left + 60, 36 + 45)
        window = wait_for(lambda: (set(self.desktop.windows(self.pid)) - before or {None}).pop(), 15)
        time.sleep(2.5)  # its list or picture arrives
        return window

    def stop(self):
        for process in (self.process, self.service):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def measure(client, label, figures):
    """VmRSS and the unreclaimable memory (kB) of `client` (or the floor), recorded as `label`."""
    groups = smaps_groups.grouped(client.pid, client.program)
    values = smaps_groups.status(client.pid, "VmRSS", *UNRECLAIMABLE)
    rss = values["VmRSS"]
    unreclaimable = sum(values[key] for key in UNRECLAIMABLE)
    figures.append({"moment": label, "VmRSS": rss, "unreclaimable": unreclaimable, "groups": groups,
                    "largest": smaps_groups.largest_files(client.pid, client.program)})
    print(f"{label:<48} VmRSS {rss / MB:7.1f} MB   anonymous + X pictures {unreclaimable / MB:6.1f} MB",
          flush=True)
    return figures[-1]


def print_side_by_side(floor, client):
    """The holders of the floor and of the client, measured together, and what the client adds."""
    print(f"\nholders (Rss MB), {floor['moment']} beside {client['moment']}:")
    print(f"  {'holder':<56} {'floor':>6} {'client':>7} {'over':>6}")
    names = sorted(set(floor["groups"]) | set(client["groups"]),
                   key=lambda g: -client["groups"].get(g, {}).get("Rss", 0))
    for g in names:
        f = floor["groups"].get(g, {}).get("Rss", 0)
        c = client["groups"].get(g, {}).get("Rss", 0)
        if max(f, c) >= 100:
            print(f"  {g:<56} {f / MB:6.1f} {c / MB:7.1f} {(c - f) / MB:+6.1f}")


def wake_ups(client, seconds):
    before = smaps_groups.context_switches(client.pid)
    time.sleep(seconds)
    return smaps_groups.context_switches(client.pid) - before


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--idle", type=int, default=60)
    parser.add_argument("--json")
    parser.add_argument("--quick", action="store_true", help="stop after the windows are closed again")
    args = parser.parse_args()

    home = tempfile.mkdtemp(prefix="lnldl-memory-")
    floor_home = tempfile.mkdtemp(prefix="lnldl-memory-floor-")
    desktop = Desktop()
    build = os.path.abspath(args.build)
    floor = client = None
    figures, results = [], {}
    try:
        floor = Floor(build, desktop, floor_home)
        client = Client(build, desktop, home)
        login = client.log_in()
        measure(client, "login window", figures)
        client.finish_login(login)
        results["main"] = measure(client, "after login, user list shown", figures)
        results["floor"] = measure(floor, "floor", figures)

        opened = {}
        for name, left in TOOLBAR:
            window = client.open_toolbar(left)
            opened[name] = window
            # Out of the toolbar's way, so that the next button can be clicked.
            desktop.xdotool("windowmove", window, 0, 640, check=False)
            measure(client, f"+ {name} open", figures)
        results["every window"] = measure(client, "every toolbar window open", figures)
        for name, window in opened.items():
            desktop.key(window, "Escape")
        time.sleep(1)
        results["all closed"] = measure(client, "all closed", figures)
        if args.quick:
            return report(args, figures, results)

        # The earnings chart in 查询收入: 收益一览 reads it, 查询 reads it again while shown.
        income = client.open_toolbar(TOOLBAR[0][1])
        desktop.click(income, 426 + 44, 84 + 14)
        time.sleep(2.5)
        measure(client, "chart read 1 time", figures)
        for reads in range(2, 21):
            desktop.click(income, 330 + 44, 84 + 14)
            time.sleep(2.5)
            if reads in (5, 20):
                measure(client, f"chart read {reads} times", figures)
        desktop.click(income, 426 + 44, 84 + 14)  # back to the list
        desktop.key(income, "Escape")
        time.sleep(1)

        rounds = []
        for round_number in range(1, args.rounds + 1):
            for name, left in TOOLBAR:
                window = client.open_toolbar(left)
                desktop.key(window, "Escape")
                time.sleep(0.3)
            time.sleep(1)
            rounds.append(measure(client, f"round {round_number} of every window", figures)["VmRSS"])
        results["round growth"] = (max(rounds) - rounds[0]) / MB if rounds else 0.0

        time.sleep(5)
        main_shown = wake_ups(client, args.idle)
        desktop.xdotool("windowminimize", "--sync", client.main, check=False)
        time.sleep(5)
        main_minimised = wake_ups(client, args.idle)
        desktop.xdotool("windowactivate", "--sync", client.main, check=False)
        results["minimised wake-ups"] = main_minimised
        figures.append(
            {
                "moment": f"wake-ups over {args.idle} s",
                "shown": main_shown,
                "minimised": main_minimised,
            }
        )
        print(f"shown idle {args.idle} s: {main_shown} wake-ups of the main thread (voluntary switches)")
        print(f"minimised {args.idle} s: {main_minimised} wake-ups of the main thread")
        return report(args, figures, results)
    finally:
        for program in (client, floor):
            if program is not None:
                program.stop()
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(floor_home, ignore_errors=True)


def report(args, figures, results):
    """The holders at each moment, the floor beside the client, and the figures beside their goals."""
    print("\ngroup (Rss MB) at each moment:")
    names = sorted({g for f in figures if "groups" in f for g in f["groups"]},
                   key=lambda g: -max(f["groups"].get(g, {}).get("Rss", 0) for f in figures if "groups" in f))
    for f in figures:
        if "groups" not in f:
            continue
        print(f"  {f['moment']}")
        for g in names:
            if g in f["groups"] and f["groups"][g]["Rss"] >= 256:
                print(f"    {g:<56} {f['groups'][g]['Rss'] / MB:6.1f}")

    floor = results["floor"]
    print_side_by_side(floor, results["main"])
    print_side_by_side(floor, results["every window"])
    print_side_by_side(floor, results["all closed"])

    def ratio(figure, key):
        return figure[key] / floor[key]

    print(f"\nfloor: VmRSS {floor['VmRSS'] / MB:.1f} MB, anonymous + X pictures {floor['unreclaimable'] / MB:.1f} MB")
    print("figure                                              client    ratio    goal")
    rows = [
        ("after login: VmRSS", results["main"], "VmRSS", "main"),
        ("every window open: anonymous + X pictures", results["every window"], "unreclaimable", "every window"),
        ("all closed again: anonymous + X pictures", results["all closed"], "unreclaimable", "all closed"),
    ]
    for label, figure, key, goal in rows:
        reached = ratio(figure, key)
        mark = "ok" if reached <= GOALS[goal] else "above"
        print(f"{label:<50} {figure[key] / MB:6.1f} MB {reached:6.2f}x  <= {GOALS[goal]}x  {mark}")
    if "round growth" in results:
        print(f"{'growth over ' + str(args.rounds) + ' rounds of every window':<50} {results['round growth']:6.1f} MB"
              f"          <= {GOALS['round growth']} MB")
    if "minimised wake-ups" in results:
        print(f"{'minimised ' + str(args.idle) + ' s, main thread wake-ups':<50} {results['minimised wake-ups']:6d}"
              f"             <= {GOALS['minimised wake-ups']}")
    if args.json:
        with open(args.json, "w") as out:
            json.dump({"figures": figures, "results": results}, out, indent=1, ensure_ascii=False)


if __name__ == "__main__":
    main()
