"""A screen reader's view of the windows that come up after the login: connected before the client
starts, it keeps its picture of the program from the program's events alone, as a screen reader
does. Every window opened from the toolbar, and the exit question while the user list is still
being fetched, must be announced as it appears (a child added on the bus), with the role a reader
expects (a dialog; the question an alert whose description is what it asks) and with its controls.
Qt's AT-SPI bridge drops the Alert event; what a reader presents an alert on is the alert's
"showing" state turning on: it comes for the login's warning, for the exit question, and for the
exit question asked once more while it is showing."""
import os
import sys
import urllib.request

import pyatspi

from reader_support import application, find, log_in, named, press, wait_for

ADDED = []  # the child of every "children-changed:add" since the reader connected


SHOWN = []  # the alerts that turned "showing" on: (name, description)


def on_added(event):
    ADDED.append(event.any_data)


def on_showing(event):
    try:
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_ALERT:
            SHOWN.append((event.source.name, event.source.description))
    except Exception:
        pass


# Before the client starts: the reader is there from the first window on.
pyatspi.Registry.registerEventListener(on_added, "object:children-changed:add")
pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
pyatspi.Registry.registerEventListener(lambda event: None, "object:state-changed", "window", "focus")


def announced(since, roles, predicate):
    """The window announced since ADDED[since] with one of `roles` that satisfies `predicate`."""
    for child in ADDED[since:]:
        try:
            if child is not None and child.getRole() in roles and predicate(child):
                return child
        except Exception:
            continue
    return None


TOOLBAR = ["查询收入", "消息中心", "个人中心", "联系客服", "推广连接", "充值中心"]
# The windows opened from a toolbar window's buttons.
INNER = {"个人中心": ["设置身份信息", "我的收支查询"]}


def opened(owner, caption):
    """Presses `caption` in `owner`: the window it opens is announced as a dialog, with buttons."""
    since = len(ADDED)
    press(wait_for(f"the button {caption}", lambda: named(owner, caption, pyatspi.ROLE_PUSH_BUTTON) or
                   named(owner, caption)))
    window = wait_for(f"the window of {caption}, announced as a dialog",
                      lambda: announced(since, [pyatspi.ROLE_DIALOG], lambda w: w.name != ""), 20)
    buttons = pyatspi.findAllDescendants(window, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    print(f"{caption}: {window.getRoleName()} {window.name!r}, {len(buttons)} buttons")
    if not buttons:
        sys.exit(f"FAIL: the window of {caption} shows no buttons to the reader")
    return window


def close(window, caption):
    # Pressable once the window is ready (a window still setting itself up holds its buttons).
    button = wait_for(f"the 关闭 button of {caption}", lambda: find(
        window, lambda a: a.name == "关闭" and a.getRole() == pyatspi.ROLE_PUSH_BUTTON and
        a.getState().contains(pyatspi.STATE_ENABLED) and a.queryAction().nActions > 0), 15)
    press(button)
    wait_for(f"the window of {caption} closed",
             lambda: window if not window.getState().contains(pyatspi.STATE_SHOWING) else None, 10)


def alert_shown(since, name, description):
    """Waits for the alert `name` saying `description` to turn "showing" on since SHOWN[since]."""
    wait_for(f"the alert {name} turning showing on",
             lambda: True if (name, description) in SHOWN[since:] else None, 10)
    print(f"alert shown: {name} {description}")


def main():
    app = wait_for("the client", application)
    # Logging in with nothing typed: the warning, an alert, read as it appears.
    since = len(SHOWN)
    press(wait_for("the login button", lambda: named(app, "安 全 登 录", pyatspi.ROLE_PUSH_BUTTON)))
    alert_shown(since, "警告", "账号密码信息不完整")
    warning = wait_for("the warning", lambda: find(app, lambda a: a.getRole() == pyatspi.ROLE_ALERT and
                                                   a.name == "警告" and a.getState().contains(pyatspi.STATE_SHOWING)))
    press(wait_for("the warning's 确定", lambda: named(warning, "确定", pyatspi.ROLE_PUSH_BUTTON)))
    log_in(app)
    main_window = wait_for("the main window, announced as a frame",
                           lambda: announced(0, [pyatspi.ROLE_FRAME], lambda w: w.name == "澜鹭代理系统"), 60)
    wait_for("the first page of users", lambda: find(app, lambda a: a.name.startswith("页数：1/")), 60)
    print("main window:", main_window.getRoleName(), main_window.name)

    for caption in TOOLBAR:
        window = opened(main_window, caption)
        for inner in INNER.get(caption, ()):
            close(opened(window, inner), inner)
        close(window, caption)

    # The exit question, asked while the user list is still being fetched.
    base = os.environ["BASE"]
    urllib.request.urlopen(base + "__admin/fault?path=soft/lnl/lnldl/xjdl.asp&kind=delay&arg=15000").read()
    press(named(main_window, "刷新(F5)"))
    hint = wait_for("the loading hint", lambda: find(main_window, lambda a: a.name.startswith("提示：数据较大") and
                                                     a.getState().contains(pyatspi.STATE_SHOWING)), 10)
    print("while loading:", hint.name)
    since = len(ADDED)
    shown = len(SHOWN)
    press(named(main_window, "关闭", pyatspi.ROLE_PUSH_BUTTON))
    question = wait_for("the exit question, announced as an alert",
                        lambda: announced(since, [pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG],
                                          lambda w: w.name == "退出提示"), 10)
    print("exit question:", question.getRoleName(), question.name, question.description)
    if question.description != "确定退出澜鹭代理系统？":
        sys.exit(f"FAIL: the exit question reads {question.description!r}")
    for caption in ("确定", "取消"):
        if named(question, caption, pyatspi.ROLE_PUSH_BUTTON) is None:
            sys.exit(f"FAIL: the exit question has no {caption} button on the bus")
    alert_shown(shown, "退出提示", "确定退出澜鹭代理系统？")
    # Asked again while it is showing: the reader is told once more.
    shown = len(SHOWN)
    press(named(main_window, "关闭", pyatspi.ROLE_PUSH_BUTTON))
    alert_shown(shown, "退出提示", "确定退出澜鹭代理系统？")
    press(named(question, "取消", pyatspi.ROLE_PUSH_BUTTON))
    print("PASS")


if __name__ == "__main__":
    main()
