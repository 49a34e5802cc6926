#include "platform/unique_fd.h"

#include <unistd.h>

#include <utility>

namespace platform {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

bool UniqueFd::Close() {
    if (fd_ < 0) return true;
    // The descriptor is gone after close whatever it returns, EINTR included: never retried.
    const bool ok = ::close(std::exchange(fd_, -1)) == 0;
    return ok;
}

int UniqueFd::Release() {
    return std::exchange(fd_, -1);
}

}  // namespace platform
