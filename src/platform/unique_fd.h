#pragma once
// A POSIX file descriptor that closes itself: files, sockets, pipe ends, process descriptors (the
// Linux side of the file calls, the local service and its test fixture).
namespace platform {

class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    ~UniqueFd() { Close(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

    // Closes now; false when close reported an error (a write that did not reach the file).
    bool Close();
    // Gives up ownership: the caller closes the returned descriptor.
    int Release();

  private:
    int fd_ = -1;
};

}  // namespace platform
