"""Groups /proc/PID/smaps by what holds the memory: Qt's libraries, other libraries, fonts, the main
heap, malloc's arenas of other threads, thread stacks, X shared memory and the rest of the
anonymous memory. Figures in kB, as the kernel gives them."""

import re

_HEADER = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) (\S{4}) \S+ \S+ \S+\s*(.*)$")
# glibc gives each arena of a non-main thread a 64 MB aligned reservation (HEAP_MAX_SIZE).
_ARENA_ALIGN = 64 << 20


def read_mappings(pid):
    """Each mapping of `pid`: start, end, permissions, path, Rss, Pss, Private (kB)."""
    mappings = []
    current = None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            header = _HEADER.match(line)
            if header:
                current = {
                    "start": int(header.group(1), 16),
                    "end": int(header.group(2), 16),
                    "perms": header.group(3),
                    "path": header.group(4).strip(),
                    "Rss": 0,
                    "Pss": 0,
                    "Private": 0,
                }
                mappings.append(current)
                continue
            key, _, value = line.partition(":")
            if current is None or not value.strip().endswith("kB"):
                continue
            amount = int(value.split()[0])
            if key in ("Rss", "Pss"):
                current[key] = amount
            elif key in ("Private_Clean", "Private_Dirty"):
                current["Private"] += amount
    return mappings


def _library_group(path):
    name = path.rsplit("/", 1)[-1]
    if name.startswith("libQt6"):
        return "Qt libraries (libQt6*)"
    if "/qt6/plugins/" in path:
        return "Qt plugins"
    if name.startswith("libicu"):
        return "ICU libraries and data"
    if name.startswith(("libc.so", "libstdc++", "libm.so", "ld-linux", "libgcc_s")):
        return "C and C++ runtime"
    return "other shared libraries"


def classify(mappings, program):
    """A group name for each mapping, in order."""
    groups = []
    for index, m in enumerate(mappings):
        path = m["path"]
        if path == "[heap]":
            group = "[heap] (main arena)"
        elif path == "[stack]":
            group = "main thread stack"
        elif path.startswith("[") or path.startswith("/dev/") and "zero" not in path:
            group = "kernel ([vdso], [vvar], devices)"
        elif path.endswith((".ttf", ".ttc", ".otf", ".pfb")) or "/fonts/" in path:
            group = "font files"
        elif path.startswith("/SYSV") or path.startswith("/dev/shm") or path.startswith("/memfd:"):
            group = "shared memory (X window pictures)"
        elif path == program or path.endswith("/" + program.rsplit("/", 1)[-1]):
            group = "the program (code, resources)"
        elif ".so" in path:
            group = _library_group(path)
        elif path.endswith("locale-archive") or "/locale/" in path or path.endswith(".cache"):
            group = "locale and caches"
        elif path:
            group = "other files"
        elif m["start"] % _ARENA_ALIGN == 0 and _arena_like(mappings, index):
            group = "malloc arenas of other threads"
        elif _stack_like(mappings, index):
            group = "thread stacks"
        else:
            group = "other anonymous (large mallocs, pictures, Qt's caches)"
        groups.append(group)
    return groups


def _arena_like(mappings, index):
    """An arena: an aligned read-write piece, the rest of its 64 MB reserved without access."""
    m = mappings[index]
    if "rw" not in m["perms"]:
        return False
    size = m["end"] - m["start"]
    if size == _ARENA_ALIGN:
        return True
    if index + 1 < len(mappings):
        rest = mappings[index + 1]
        return rest["start"] == m["end"] and rest["perms"].startswith("---") and rest["end"] - m["start"] <= _ARENA_ALIGN
    return False


def _stack_like(mappings, index):
    """A thread stack: an anonymous read-write piece right above a guard page without access."""
    m = mappings[index]
    if "rw" not in m["perms"] or index == 0:
        return False
    guard = mappings[index - 1]
    return guard["end"] == m["start"] and guard["perms"].startswith("---") and not guard["path"] and guard["end"] - guard["start"] <= 64 << 10


def grouped(pid, program):
    """{group: {"Rss", "Pss", "Private"}} in kB, plus the total under "total"."""
    mappings = read_mappings(pid)
    totals = {}
    for m, group in zip(mappings, classify(mappings, program)):
        entry = totals.setdefault(group, {"Rss": 0, "Pss": 0, "Private": 0})
        for key in entry:
            entry[key] += m[key]
    totals["total"] = {key: sum(e[key] for e in totals.values()) for key in ("Rss", "Pss", "Private")}
    return totals


def largest_files(pid, program, count=25):
    """The `count` largest holders by path (anonymous pieces by group): [(kB, group, path)]."""
    mappings = read_mappings(pid)
    by_path = {}
    for m, group in zip(mappings, classify(mappings, program)):
        key = (group, m["path"] or "(anonymous)")
        by_path[key] = by_path.get(key, 0) + m["Rss"]
    ranked = sorted(by_path.items(), key=lambda item: -item[1])[:count]
    return [(kb, group, path) for (group, path), kb in ranked]


def status(pid, *keys):
    """Values of /proc/PID/status lines (first field as int)."""
    found = {}
    with open(f"/proc/{pid}/status") as text:
        for line in text:
            key, _, value = line.partition(":")
            if key in keys:
                found[key] = int(value.split()[0])
    return found


def context_switches(pid):
    """Voluntary context switches of the main thread, where the program's own timers run (the
    counts of worker threads that end are lost with them, so theirs are not summed)."""
    return status(pid, "voluntary_ctxt_switches")["voluntary_ctxt_switches"]
