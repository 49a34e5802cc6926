"""Reads and drives the client through the accessibility bus, as a screen reader does: logs the
demo agent in, then checks the main window's changing labels and its sort toggle."""
import sys

import pyatspi

from reader_support import application, log_in, named, press, starting, wait_for


def main():
    app = wait_for("the client", application)
    log_in(app)

    # The page label says the page it shows, not a fixed name; so do the notice line and the badge.
    page = wait_for("the page label with its page", lambda: starting(app, "页数：1/", pyatspi.ROLE_LABEL), 60)
    print("page label:", page.name)
    notice = wait_for("the notice line with its text", lambda: starting(app, "动态提示：", pyatspi.ROLE_LABEL))
    print("notice line:", notice.name)
    badge = wait_for("the unread count", lambda: starting(app, "未读消息数", pyatspi.ROLE_LABEL))
    print("badge:", badge.name)
    if named(app, "页数", pyatspi.ROLE_LABEL) is not None:
        sys.exit("FAIL: a page label still reads only 页数")

    # The sort toggle: a toggle button with a press action and its order.
    toggle = wait_for("the sort toggle", lambda: named(app, "排序"))
    # Qt 6.4's bridge names every button a push button and sends only the checked state; the
    # toggle shows in its actions and its checked state.
    if toggle.getRole() not in (pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_PUSH_BUTTON):
        sys.exit(f"FAIL: the sort toggle is a {toggle.getRoleName()}, not a button")
    actions = toggle.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if "Press" not in names or "Toggle" not in names:
        sys.exit(f"FAIL: the sort toggle's actions are {names}, without Press and Toggle")
    print("sort toggle:", toggle.getRoleName(), toggle.description)
    if toggle.description != "降序":
        sys.exit(f"FAIL: the sort toggle reads {toggle.description!r}, not 降序")
    if toggle.getState().contains(pyatspi.STATE_CHECKED):
        sys.exit("FAIL: the sort toggle is checked while descending")
    press(toggle)
    wait_for("the ascending order", lambda: toggle if toggle.description == "升序" else None, 10)
    wait_for("the checked state", lambda: toggle if toggle.getState().contains(pyatspi.STATE_CHECKED) else None, 10)
    print("sort toggle pressed:", toggle.description)
    print("PASS")


if __name__ == "__main__":
    main()
