#include <io.h>
#include <windows.h>

#include "platform/stream_watch.h"

namespace platform {
namespace {

// The volume and the file's index: what tells two open files apart on Windows.
bool Identity(int descriptor, BY_HANDLE_FILE_INFORMATION& info) {
    const intptr_t handle = _get_osfhandle(descriptor);
    return handle != -1 && GetFileInformationByHandle(reinterpret_cast<HANDLE>(handle), &info) != 0;
}

}  // namespace

void StreamWatch::Watch(std::FILE* stream) {
    if (stream == nullptr || stream_ != nullptr) return;
    const int descriptor = _fileno(stream);
    if (descriptor < 0) return;
    copy_ = _dup(descriptor);
    if (copy_ < 0) return;
    stream_ = stream;
    descriptor_ = descriptor;
}

StreamWatch::~StreamWatch() {
    if (copy_ >= 0) _close(copy_);
}

void StreamWatch::CloseIfLeftOpen() {
    if (stream_ == nullptr) return;
    BY_HANDLE_FILE_INFORMATION own{}, held{};
    if (Identity(descriptor_, own) && Identity(copy_, held) &&
        own.dwVolumeSerialNumber == held.dwVolumeSerialNumber && own.nFileIndexHigh == held.nFileIndexHigh &&
        own.nFileIndexLow == held.nFileIndexLow)
        std::fclose(stream_);
    stream_ = nullptr;
}

}  // namespace platform
