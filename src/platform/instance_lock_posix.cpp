#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/instance_lock.h"
#include "platform/unique_fd.h"

namespace platform {

struct InstanceLock::Held {
    UniqueFd fd;  // the lock lasts as long as it is open
};

InstanceLock::InstanceLock(const std::string& name) {
    const std::filesystem::path base(name);
    const std::filesystem::path path =
        (base.is_absolute() ? base : std::filesystem::temp_directory_path() / base).string() + ".lock";
    // The file only carries the lock: what it holds does not matter, so one left behind by a
    // crash is simply locked again. Never followed through a link; closed in the programs this
    // one starts (a browser), which would otherwise keep the lock after this process ended.
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.valid()) return;
    struct stat file {};
    if (::fstat(fd.get(), &file) != 0 || !S_ISREG(file.st_mode)) return;
    int locked;
    while ((locked = ::flock(fd.get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        if (errno == EWOULDBLOCK) outcome_ = Outcome::HeldElsewhere;
        return;
    }
    held_ = std::make_unique<Held>();
    held_->fd = std::move(fd);
    outcome_ = Outcome::Taken;
}

InstanceLock::~InstanceLock() = default;

}  // namespace platform
