"""Lists the tests of the Linux build that the Windows build has not, each with its reason, and
fails where one has none: the Windows run names what it leaves out, and the list only shrinks.
A GoogleTest case counts as built for Windows where its binary is (the cross build runs each
binary as one test).
  windows-test-gaps.py LINUX-BUILD WINDOWS-BUILD"""
import json
import os
import re
import subprocess
import sys

# What is not built for Windows, by test name, and why.
REASONS = [
    (r"^(BrowserPagesTest|.*ServiceTest|Service.*|Contract.*)\.|^localservice_",
     "the local service's own tests: the service is Linux's (POSIX sockets, fork, SQLite)"),
    (r"^core_test$", "in-test HTTP servers on POSIX sockets and OpenSSL"),
    (r"^qrcode_symbol_test$", "the symbols compared with zxing-cpp's and qrcodegen's, Linux libraries linked in;"
     " the Windows QR command writes the very bytes of the Linux one (scripts/test-windows)"),
    (r"^reliability_long_session_test$", "measures the live heap through glibc's allocator"),
    (r"^mainwindow_x11_idle_test$", "the X11 screen-saver extension (Windows: GetLastInputInfo, in platform_test)"),
    (r"^app_start_up_links$", "what the Linux program links at start-up (readelf)"),
    (r"^desktop_(entry|metainfo)_valid$|^desktop_(deb_package|install_tree)$",
     "the Debian package and its desktop files (Windows: the installer's test)"),
    (r"_xvfb_test$", "the xcb platform on Xvfb (under wine the same windows run offscreen and with -platform windows)"),
    (r"^app_desktop_notice_test$", "the notification service on D-Bus (Windows: the tray's balloon)"),
    (r"^desktop_(screen_reader|announcement)_test$", "AT-SPI on a D-Bus session"),
    (r"^platform_narrow_file_calls_test$", "a check of the sources, run once on the Linux side"),
    (r"^app_instance_rule_test$", "whole clients on the Linux channel: the test holds connections to its Unix socket"
     " and limits the clients' descriptors (Windows: app_single_instance_test, and the installer's test kills the"
     " installed client and starts it again beside a second copy)"),
    (r"^mainwindow_instance_channel_test$", "the Linux channel in a process out of descriptors (RLIMIT_NOFILE, Unix"
     " sockets); the Windows channel is a named pipe"),
    (r"^app_private_files_test$", "POSIX file modes (on Windows the user's own profile folder keeps other users out)"),
    (r"^ui_pcm_wave_test$", "the WAV reader of the ALSA player (Windows: PlaySound reads the WAV bytes itself)"),
    (r"^ui_sound_output_test$", "ALSA's default device made a file (~/.asoundrc); wine has no audio device"),
]


def tests(build):
    listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, capture_output=True, text=True,
                             check=True).stdout
    found = []
    for test in json.loads(listing)["tests"]:
        program = None
        for argument in test.get("command") or []:
            name = os.path.basename(argument)
            if name.endswith(".exe"):
                program = name[:-4]
                break
            if program is None and os.path.isfile(argument) and name not in ("env", "xvfb-run"):
                program = name
        found.append((test["name"], program))
    return found


def main():
    linux, windows = tests(sys.argv[1]), tests(sys.argv[2])
    windows_names = {name for name, _ in windows}
    windows_programs = {program for _, program in windows}
    left = {}
    for name, program in linux:
        if name in windows_names or ("." in name and program in windows_programs) or \
                (program in windows_programs and name == program):
            continue
        key = program if "." in name and program else name
        left.setdefault(key, 0)
        left[key] += 1
    unexplained = []
    print("Tests not built for Windows, and why:")
    for key in sorted(left):
        reason = next((why for pattern, why in REASONS if re.search(pattern, key)), None)
        count = f" ({left[key]} cases)" if left[key] > 1 else ""
        print(f"  {key}{count}: {reason or 'NO REASON GIVEN'}")
        if reason is None:
            unexplained.append(key)
    if unexplained:
        print("windows-test-gaps: tests left out of the Windows build without a reason: " + ", ".join(unexplained),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
