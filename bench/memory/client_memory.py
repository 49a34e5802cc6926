#!/usr/bin/python3
"""The running client's memory and wake-ups, driven from outside under Xvfb like a person would:
the login window, the user list after the login, every toolbar window opened once, all closed,
the earnings chart read 1, 5 and 20 times, every window opened and closed 20 times, then a minute
shown and idle and a minute minimised. Prints VmRSS and /proc/PID/smaps grouped at each moment,
the figures next to their goals, and writes the raw figures as JSON.

  bench/memory/client_memory.py [--build build] [--rounds 20] [--idle 60] [--json out.json]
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
GOALS = {
    "main": 45.0,
    "every window": 60.0,
    "round growth": 2.0,
    "minimised wake-ups": 2,
}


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
        out = self.xdotool("search", "--onlyvisible", "--pid", pid, "--name", ".", check=False)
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
        runtime = os.path.join(home, "run")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        env = dict(desktop.env, HOME=home, XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8")
        env.pop("QT_QPA_PLATFORM", None)
        self.process = subprocess.Popen(
            [self.program, "--base-url", base, "--data-dir", os.path.join(home, "data")],
            env=env,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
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
    groups = smaps_groups.grouped(client.pid, client.program)
    rss = smaps_groups.status(client.pid, "VmRSS")["VmRSS"]
    figures.append({"moment": label, "VmRSS": rss, "groups": groups,
                    "largest": smaps_groups.largest_files(client.pid, client.program)})
    print(f"{label:<48} VmRSS {rss / MB:7.1f} MB", flush=True)
    return rss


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
    args = parser.parse_args()

    home = tempfile.mkdtemp(prefix="lnldl-memory-")
    desktop = Desktop()
    client = Client(os.path.abspath(args.build), desktop, home)
    figures, results = [], {}
    try:
        login = client.log_in()
        measure(client, "login window", figures)
        client.finish_login(login)
        results["main"] = measure(client, "after login, user list shown", figures)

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
        measure(client, "all closed", figures)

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
            rounds.append(measure(client, f"round {round_number} of every window", figures))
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
    finally:
        client.stop()
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)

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

    print("\nfigure                                   reached      goal")
    print(f"main window after login                  {results['main'] / MB:6.1f} MB   <= {GOALS['main']} MB")
    print(f"every window opened once                 {results['every window'] / MB:6.1f} MB   <= {GOALS['every window']} MB")
    print(f"growth over {args.rounds} rounds of every window     {results['round growth']:6.1f} MB   <= {GOALS['round growth']} MB")
    print(f"minimised {args.idle} s, main thread wake-ups   {results['minimised wake-ups']:6d}      <= {GOALS['minimised wake-ups']}")
    if args.json:
        with open(args.json, "w") as out:
            json.dump({"figures": figures, "results": results}, out, indent=1, ensure_ascii=False)


if __name__ == "__main__":
    main()
