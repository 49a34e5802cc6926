#pragma once
// What this process has loaded, as /proc/self/maps lists it: for the tests that a library is opened
// when its feature is first used, not before.
#include <QByteArray>
#include <QFile>

namespace testing_support {

// True when a file whose path holds `library` ("libQt6Multimedia") is mapped into this process.
inline bool Mapped(const QByteArray& library) {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

}  // namespace testing_support
