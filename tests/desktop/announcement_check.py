"""A screen reader's view of the windows that come up after the login: connected before the client
starts, it keeps its picture of the program from the program's events alone, as a screen reader
does. Every window of the program, opened from the toolbar, from the windows it opens, from a list
row's menu and from a message, every question asked on the way, and the exit question while the
user list is still being fetched, must be announced as it appears (a child added on the bus), with
the role a reader expects (a dialog; a question an alert whose description is what it asks) and with
its controls. Where the bus offers no action (a list row's Menu key, Enter on a message) the reader
types, as an agent would.
Qt's AT-SPI bridge drops the Alert event; what a reader presents an alert on is the alert's
"showing" state turning on: it comes for the login's warning, for the exit question, and for the
exit question asked once more while it is showing."""
import os
import subprocess
import sys
import urllib.request

import pyatspi

from reader_support import application, find, log_in, named, press, wait_for

# What appeared since the reader connected: the child of every "children-changed:add", and the
# source of every "state-changed:showing" turned on (a popup menu, a box shown once more).
ADDED = []
SHOWN = []  # the alerts that turned "showing" on: (name, description)


def on_added(event):
    ADDED.append(event.any_data)


def on_shown(event):
    if not event.detail1:
        return
    ADDED.append(event.source)
    try:
        if event.source.getRole() == pyatspi.ROLE_ALERT:
            SHOWN.append((event.source.name, event.source.description))
    except Exception:
        pass


# Before the client starts: the reader is there from the first window on.
pyatspi.Registry.registerEventListener(on_added, "object:children-changed:add")
pyatspi.Registry.registerEventListener(on_shown, "object:state-changed:showing")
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
INNER = {"个人中心": ["设置身份信息", "我的收支查询", "增加短信余额"]}
# The windows of a user row's menu, and the question each asks from its own row menu (the item, the
# alert's title).
ROW_MENU = {"查询消费": None, "查询产品": ("开通体验权限并短信通知", "开通确认"), "用户备注": None}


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


def keys(*names):
    """Types as the agent does, into the window that has the keyboard."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def focus(control):
    """Gives `control` the keyboard: its window the X input focus, then the control Qt's focus."""
    window = control
    while window.parent is not None and window.parent.getRole() != pyatspi.ROLE_APPLICATION:
        window = window.parent
    ids = subprocess.run(["xdotool", "search", "--name", f"^{window.name}$"], capture_output=True,
                         text=True).stdout.split()
    if ids:
        subprocess.run(["xdotool", "windowfocus", "--sync", ids[-1]], check=False)
    control.queryComponent().grabFocus()
    wait_for(f"the keyboard in {control.name or control.getRoleName()}",
             lambda: control if control.getState().contains(pyatspi.STATE_FOCUSED) else None, 10)


def asked(since, title, action):
    """Runs `action`: the question it asks is announced as an alert (or a dialog) named `title`, with
    what it asks as its description, and its buttons."""
    action()
    question = wait_for(f"a question, announced as an alert or a dialog",
                        lambda: announced(since, [pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG], lambda w: True), 15)
    if question.name != title:
        sys.exit(f"FAIL: the question announced is {question.name!r} {question.description!r}, not {title}")
    buttons = [b.name for b in pyatspi.findAllDescendants(question, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)]
    print(f"  asks: {question.name} {question.description!r} {buttons}")
    if not question.description:
        sys.exit(f"FAIL: the question {title} tells the reader nothing of what it asks")
    return question


def answer(question, caption):
    press(wait_for(f"{caption} in {question.name}", lambda: named(question, caption, pyatspi.ROLE_PUSH_BUTTON)))
    wait_for(f"the question {question.name} gone",
             lambda: question if not question.getState().contains(pyatspi.STATE_SHOWING) else None, 10)


def row_menu(table, caption):
    """Chooses `caption` in the first row's menu (Menu key), as an agent does by keyboard."""
    focus(table)
    since = len(ADDED)
    keys("Home")
    keys("Menu")
    menu = wait_for("the row menu, shown to the reader",
                    lambda: announced(since, [pyatspi.ROLE_POPUP_MENU], lambda m: True), 10)
    press(wait_for(f"the menu item {caption}", lambda: named(menu, caption, pyatspi.ROLE_MENU_ITEM)))


def from_row_menu(users, caption):
    since = len(ADDED)
    row_menu(users, caption)
    window = wait_for(f"the window of {caption}, announced as a dialog",
                      lambda: announced(since, [pyatspi.ROLE_DIALOG], lambda w: w.name != ""), 20)
    print(f"row menu {caption}: {window.getRoleName()} {window.name!r}")
    return window


def close(window, caption):
    # Pressable once the window is ready (a window still setting itself up holds its buttons).
    button = wait_for(f"the 关闭 button of {caption}", lambda: find(
        window, lambda a: a.name == "关闭" and a.getRole() == pyatspi.ROLE_PUSH_BUTTON and
        a.getState().contains(pyatspi.STATE_ENABLED) and a.queryAction().nActions > 0), 15)
    press(button)
    wait_for(f"the window of {caption} closed",
             lambda: window if not window.getState().contains(pyatspi.STATE_SHOWING) else None, 10)


def pay_by_balance(window):
    """The balance password is asked for in a window of its own, announced as a dialog."""
    account = wait_for("the account box", lambda: find(window, lambda a: a.getRole() == pyatspi.ROLE_TEXT))
    focus(account)
    keys("ctrl+a")
    subprocess.run(["xdotool", "type", "13899976122"], check=True)
    keys("Tab")  # leaving the box looks the account up
    durations = wait_for("the durations", lambda: find(window, lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX))
    focus(durations)
    keys("F4")
    keys("Down", "Return")
    balance = wait_for("使用余额支付", lambda: named(window, "使用余额支付", pyatspi.ROLE_CHECK_BOX))
    if not balance.getState().contains(pyatspi.STATE_CHECKED):
        press(balance)
    since = len(ADDED)
    press(wait_for("确 定, ready", lambda: find(window, lambda a: a.name == "确 定" and
                                              a.getState().contains(pyatspi.STATE_ENABLED)), 20))
    prompt = wait_for("the balance password box, announced as a dialog",
                      lambda: announced(since, [pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT], lambda w: w.name != ""), 15)
    print(f"  balance password: {prompt.getRoleName()} {prompt.name!r}")
    close(prompt, prompt.name)


def read_first_message(window):
    """Enter on the first message opens it in a window of its own."""
    messages = wait_for("the message list", lambda: find(window, lambda a: a.getRole() == pyatspi.ROLE_TABLE))
    focus(messages)
    since = len(ADDED)
    keys("Home")
    keys("Return")
    view = wait_for("the message, announced as a dialog",
                    lambda: announced(since, [pyatspi.ROLE_DIALOG], lambda w: w.name != ""), 20)
    print(f"  message: {view.getRoleName()} {view.name!r}")
    close(view, "the message")


def export_every_page(main_window):
    """The export asks for a file, then which pages, shows its progress and says how it went."""
    since = len(ADDED)
    press(named(main_window, "导出", pyatspi.ROLE_PUSH_BUTTON))
    chooser = wait_for("the file chooser, announced as a dialog",
                       lambda: announced(since, [pyatspi.ROLE_DIALOG, pyatspi.ROLE_FILE_CHOOSER],
                                         lambda w: w.name == "导出到 Excel"), 15)
    print(f"export: {chooser.getRoleName()} {chooser.name!r}")
    file_name = wait_for("the file name box, with the keyboard", lambda: find(
        chooser, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.getState().contains(pyatspi.STATE_FOCUSED)), 10)
    focus(file_name)
    keys("ctrl+a")
    subprocess.run(["xdotool", "type", os.path.join(os.environ["WORK"], "data", "users.xlsx")], check=True)
    since = len(ADDED)
    question = asked(since, "导出", lambda: keys("Return"))
    # Page 2 comes slowly: the progress window stays up while the reader looks at it.
    base = os.environ["BASE"]
    urllib.request.urlopen(base + "__admin/fault?path=soft/lnl/lnldl/xjdl.asp&kind=delay&arg=3000&page=2").read()
    since = len(ADDED)
    press(wait_for("全部页", lambda: named(question, "全部页", pyatspi.ROLE_PUSH_BUTTON)))
    progress = wait_for("the export's progress, announced as a dialog", lambda: announced(
        since, [pyatspi.ROLE_DIALOG], lambda w: w.name == "正在导出，请稍候......"), 15)
    print(f"  progress: {progress.getRoleName()} {progress.name!r}")
    if named(progress, "取消导出", pyatspi.ROLE_PUSH_BUTTON) is None:
        sys.exit("FAIL: the export's progress shows the reader no 取消导出")
    notice = wait_for("the export's outcome, announced as an alert", lambda: announced(
        since, [pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG], lambda w: "导出成功" in (w.description or "") or
        named(w, "导出成功") is not None or find(w, lambda a: a.name.startswith("导出成功")) is not None), 60)
    print(f"  outcome: {notice.getRoleName()} {notice.name!r} {notice.description!r}")
    answer(notice, "确定")
    urllib.request.urlopen(base + "__admin/fault?clear=1").read()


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
            inner_window = opened(window, inner)
            if inner == "增加短信余额":
                # Spending asks first.
                question = asked(len(ADDED), "购买确认", lambda: press(wait_for(
                    "确 定 增 加, ready", lambda: find(inner_window, lambda a: a.name == "确 定 增 加" and
                                                   a.getState().contains(pyatspi.STATE_ENABLED)), 20)))
                answer(question, "取消")
            close(inner_window, inner)
        if caption == "充值中心":
            pay_by_balance(window)
        if caption == "消息中心":
            read_first_message(window)
        close(window, caption)

    users = wait_for("the user list", lambda: find(main_window, lambda a: a.getRole() == pyatspi.ROLE_TABLE))
    for caption, question in ROW_MENU.items():
        window = from_row_menu(users, caption)
        if question is not None:
            item, title = question
            rows = wait_for("its rows", lambda: find(window, lambda a: a.getRole() == pyatspi.ROLE_TABLE and
                                                     a.queryTable().nRows > 0), 20)
            answer(asked(len(ADDED), title, lambda: row_menu(rows, item)), "取消")
        close(window, caption)

    export_every_page(main_window)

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
