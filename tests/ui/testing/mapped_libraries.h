#pragma once
// What this process has loaded, as the system lists it (/proc/self/maps on Linux, the module list
// on Windows): for the tests that a library is opened when its feature is first used, not before.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which defines the types tlhelp32.h uses.
#include <tlhelp32.h>
#endif

namespace testing_support {

// The files mapped into this process, with '/' between folders.
inline QStringList MappedFiles() {
    QStringList files;
#ifdef _WIN32
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return files;
    MODULEENTRY32W module{};
    module.dwSize = sizeof module;
    for (BOOL more = Module32FirstW(snapshot, &module); more; more = Module32NextW(snapshot, &module))
        files << QDir::fromNativeSeparators(QString::fromWCharArray(module.szExePath));
    CloseHandle(snapshot);
#else
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) return files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int path = line.indexOf('/');
        if (path >= 0 && !files.contains(QString::fromLocal8Bit(line.mid(path))))
            files << QString::fromLocal8Bit(line.mid(path));
    }
#endif
    return files;
}

// True when a file whose path holds `library` ("libQt6Multimedia") is mapped into this process.
inline bool Mapped(const QByteArray& library) {
    return MappedFiles().join('\n').contains(QString::fromUtf8(library));
}

}  // namespace testing_support
