// What a desktop shows, seen from outside the program as Windows sees it, for the installer's test
// under wine (tests/windows/install_test.sh): the visible top-level windows of a desktop (a wine
// desktop is one, named after "explorer /desktop=NAME"), by title.
//   lnldl_window_probe DESKTOP list
//       one line per visible top-level window: its title (UTF-8), a tab, its process id, a tab,
//       its state: "minimised" or "restored", then ",topmost" and ",foreground" where they hold
//   lnldl_window_probe DESKTOP wait SECONDS TITLE [STATE...]
//       waits until a visible window titled TITLE is in every STATE given (minimised, restored,
//       topmost, foreground), or with the STATE "gone" until none is; status 0 then, else 1 after
//       SECONDS with the list printed
//   lnldl_window_probe DESKTOP minimise TITLE
//   lnldl_window_probe DESKTOP return TITLE      presses Enter in the window (its key messages)
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Shown {
    HWND handle;
    std::wstring title;
    DWORD process;
    bool minimised, topmost, foreground;
};

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                            nullptr, nullptr);
    return bytes;
}

BOOL CALLBACK Collect(HWND handle, LPARAM list) {
    if (!IsWindowVisible(handle) || GetAncestor(handle, GA_ROOT) != handle) return TRUE;
    wchar_t title[512] = {};
    GetWindowTextW(handle, title, 512);
    Shown shown{handle,
                title,
                0,
                IsIconic(handle) != FALSE,
                (GetWindowLongPtrW(handle, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0,
                GetForegroundWindow() == handle};
    GetWindowThreadProcessId(handle, &shown.process);
    reinterpret_cast<std::vector<Shown>*>(list)->push_back(shown);
    return TRUE;
}

std::vector<Shown> Windows(HDESK desktop) {
    std::vector<Shown> list;
    EnumDesktopWindows(desktop, Collect, reinterpret_cast<LPARAM>(&list));
    return list;
}

void Print(const std::vector<Shown>& list) {
    for (const Shown& shown : list) {
        std::printf("%s\t%lu\t%s%s%s\n", Utf8(shown.title).c_str(), static_cast<unsigned long>(shown.process),
                    shown.minimised ? "minimised" : "restored", shown.topmost ? ",topmost" : "",
                    shown.foreground ? ",foreground" : "");
    }
    std::fflush(stdout);
}

bool Holds(const Shown& shown, const std::wstring& state) {
    if (state == L"minimised") return shown.minimised;
    if (state == L"restored") return !shown.minimised;
    if (state == L"topmost") return shown.topmost;
    if (state == L"foreground") return shown.foreground;
    return false;
}

bool Reached(const std::vector<Shown>& list, const std::wstring& title,
             const std::vector<std::wstring>& states) {
    const bool gone = states.size() == 1 && states[0] == L"gone";
    for (const Shown& shown : list) {
        if (shown.title != title) continue;
        if (gone) return false;
        bool all = true;
        for (const std::wstring& state : states) all = all && Holds(shown, state);
        if (all) return true;
    }
    return gone;
}

HWND Find(HDESK desktop, const std::wstring& title) {
    for (const Shown& shown : Windows(desktop))
        if (shown.title == title) return shown.handle;
    return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const std::wstring command = argv[2];
    const bool waits = command == L"wait" && argc >= 5;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(waits ? _wtoi(argv[3]) : 0);
    // A wait may begin before the desktop's first program made it.
    HDESK desktop = nullptr;
    while ((desktop = OpenDesktopW(argv[1], 0, FALSE, GENERIC_ALL)) == nullptr &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (desktop == nullptr) {
        std::fprintf(stderr, "no desktop %s\n", Utf8(argv[1]).c_str());
        return 2;
    }
    // The foreground window is the one of this thread's desktop.
    SetThreadDesktop(desktop);
    if (command == L"list") {
        Print(Windows(desktop));
        return 0;
    }
    if (waits) {
        const std::vector<std::wstring> states(argv + 5, argv + argc);
        while (!Reached(Windows(desktop), argv[4], states)) {
            if (std::chrono::steady_clock::now() > until) {
                Print(Windows(desktop));
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }
    if ((command == L"minimise" || command == L"return") && argc == 4) {
        HWND window = Find(desktop, argv[3]);
        if (window == nullptr) {
            Print(Windows(desktop));
            return 1;
        }
        if (command == L"minimise") return ShowWindowAsync(window, SW_MINIMIZE) ? 0 : 1;
        const UINT scan = MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC);
        const bool posted = PostMessageW(window, WM_KEYDOWN, VK_RETURN, 1 | (scan << 16)) &&
                            PostMessageW(window, WM_KEYUP, VK_RETURN, 1 | (scan << 16) | (3u << 30));
        return posted ? 0 : 1;
    }
    return 2;
}
