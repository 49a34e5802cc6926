#pragma once
// Whether a library closed a stdio stream it opened and gave up: the stream's file is held open
// under a second descriptor of our own, so that its descriptor number being reused by another
// file (another thread may open one the moment the library closes) is never taken for the stream.
// POSIX descriptors on Linux (stream_watch_posix.cpp), CRT descriptors and file identities on
// Windows (stream_watch_windows.cpp).
#include <cstdio>

namespace platform {

class StreamWatch {
  public:
    StreamWatch() = default;
    ~StreamWatch();  // lets go of the second descriptor, never of the stream
    StreamWatch(const StreamWatch&) = delete;
    StreamWatch& operator=(const StreamWatch&) = delete;

    // Watches `stream` (nullptr: nothing) while the library still owns it; once.
    void Watch(std::FILE* stream);

    // Once the library is done with the stream: closes it if the library left it open. The
    // stream is closed only while its descriptor still leads to the watched file, which can only be
    // so when it was never closed (a closed stream's memory is gone, and is never touched).
    void CloseIfLeftOpen();

  private:
    std::FILE* stream_ = nullptr;
    int descriptor_ = -1;  // the stream's own
    int copy_ = -1;        // ours, on the same file
};

}  // namespace platform
