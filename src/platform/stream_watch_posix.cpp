#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/stream_watch.h"

namespace platform {

void StreamWatch::Watch(std::FILE* stream) {
    if (stream == nullptr || stream_ != nullptr) return;
    const int descriptor = ::fileno(stream);
    if (descriptor < 0) return;
    copy_ = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (copy_ < 0) return;  // unwatched: left as the library leaves it
    stream_ = stream;
    descriptor_ = descriptor;
}

StreamWatch::~StreamWatch() {
    if (copy_ >= 0) ::close(copy_);
}

void StreamWatch::CloseIfLeftOpen() {
    if (stream_ == nullptr) return;
    struct stat own {
    }, held{};
    // Our copy keeps the file alive, so no other file can have its identity meanwhile.
    if (::fstat(descriptor_, &own) == 0 && ::fstat(copy_, &held) == 0 && own.st_dev == held.st_dev &&
        own.st_ino == held.st_ino)
        std::fclose(stream_);
    stream_ = nullptr;
}

}  // namespace platform
