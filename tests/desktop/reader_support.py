"""What the screen-reader checks share: finding the client and its controls on the accessibility bus,
pressing them, and waiting while the reader's events are delivered."""
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "lnldl"


def pump(seconds):
    """Lets the reader's events arrive (they come through GLib's main loop) for `seconds`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.05)


def wait_for(what, find, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump(0.1)
        found = find()
        if found is not None:
            return found
    sys.exit(f"FAIL: {what} not found on the bus within {seconds} s")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP:
            return app
    return None


def find(root, predicate):
    try:
        return pyatspi.findDescendant(root, predicate)
    except Exception:
        return None


def named(root, name, role=None):
    return find(root, lambda a: a.name == name and (role is None or a.getRole() == role))


def starting(root, prefix, role):
    return find(root, lambda a: a.getRole() == role and a.name.startswith(prefix))


def press(node):
    """Presses a button, or toggles a check box."""
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, name in enumerate(names):
        if name.lower() in ("press", "toggle"):
            action.doAction(i)
            return
    sys.exit(f"FAIL: {node.name} ({node.getRoleName()}) has no press action: {names}")


def log_in(app):
    """Types the demo agent's account and password and presses the login button."""
    account = wait_for("the account box", lambda: named(app, "账号", pyatspi.ROLE_TEXT))
    password = named(app, "密码", pyatspi.ROLE_PASSWORD_TEXT) or named(app, "密码", pyatspi.ROLE_TEXT)
    if password is None:
        sys.exit("FAIL: no password box named 密码")
    account.queryEditableText().setTextContents("daili001")
    password.queryEditableText().setTextContents("lnl123456")
    press(wait_for("the login button", lambda: named(app, "安 全 登 录", pyatspi.ROLE_PUSH_BUTTON)))
