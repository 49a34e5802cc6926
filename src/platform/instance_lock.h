#pragma once
// The lock of the single-instance rule: one process at a time holds a name, and the system itself
// lets go of it when the process ends, however it ends (a crash, kill -9, a power cut). Nothing of
// the holder is remembered (a process id would be reused by the next process, quickly on Windows
// and at once under wine). Linux: flock on a file in the user's private runtime folder
// (instance_lock_posix.cpp); Windows: a named mutex of the session (instance_lock_windows.cpp).
#include <memory>
#include <string>

namespace platform {

class InstanceLock {
  public:
    enum class Outcome {
        Taken,          // this process holds the name now, until the lock is destroyed
        HeldElsewhere,  // a running process holds it
        Failed,         // the system would not say (no folder, no rights)
    };

    // Tries at once, never waits. `name` is the instance's name: an absolute path (its lock file
    // is the path + ".lock"), or a bare name (the lock file then lives in the temporary folder;
    // on Windows the mutex carries the name).
    explicit InstanceLock(const std::string& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Outcome outcome() const { return outcome_; }

  private:
    struct Held;
    std::unique_ptr<Held> held_;
    Outcome outcome_ = Outcome::Failed;
};

}  // namespace platform
