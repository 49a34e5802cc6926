#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace core {

// Objects that are costly to make and serve one thread at a time (a libcurl easy handle, a code
// page converter), lent to whichever thread asks and taken back when it is done, so that each is
// made once and kept for the next user.
//
// Not one per thread in thread-local storage: a thread's thread-local destructors run while it
// ends, and with mingw-w64's threads library several threads ending at once (a thread pool
// stopping) can leave its key lock taken, so that the program then hangs in its exit.
//
// A pool is made once, with new, and never destroyed: a pool thread may still hand an object back
// after static destruction has begun.
template <typename T>
class ReusePool {
  public:
    // One object, the holder's alone until the lease ends; null when it could not be made.
    class Lease {
      public:
        Lease(ReusePool& pool, std::unique_ptr<T> object) : pool_(&pool), object_(std::move(object)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (object_) pool_->Return(std::move(object_));
        }

        T* get() const { return object_.get(); }
        T* operator->() const { return object_.get(); }
        T& operator*() const { return *object_; }

      private:
        ReusePool* pool_;
        std::unique_ptr<T> object_;
    };

    // An idle object, or a new one from make() (a std::unique_ptr<T>, null when it failed).
    template <typename Make>
    Lease Take(Make&& make) {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                std::unique_ptr<T> object = std::move(idle_.back());
                idle_.pop_back();
                return Lease(*this, std::move(object));
            }
        }
        return Lease(*this, std::forward<Make>(make)());
    }

    std::size_t IdleCount() const {
        std::lock_guard lock(mutex_);
        return idle_.size();
    }

  private:
    void Return(std::unique_ptr<T> object) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(object));
    }

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<T>> idle_;
};

}  // namespace core
