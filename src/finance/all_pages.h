#pragma once
// Reading every page of a list, for work over a whole range (the earnings chart). Plain C++: it
// runs on a worker thread with the fetch it is given.
#include <functional>
#include <string>
#include <vector>

#include "core/protocol/replies.h"

namespace finance {

struct AllPages {
    enum class Outcome {
        Complete,   // every page was read; `records` holds them all
        Message,    // the first page was a message of the service (no records): `text`
        Failed,     // page `failedPage` could not be read: `text` is what came back (empty: nothing)
        Cancelled,  // stopped before the end
    };
    Outcome outcome = Outcome::Complete;
    std::string text;
    int failedPage = 0;
    int pages = 0;  // the page count the first page gave
    std::vector<core::protocol::Fields> records;
};

struct PageReading {
    std::function<std::string(int page)> fetch;         // the reply bytes of a page
    std::size_t minFields = 1;                          // what counts as a record
    std::function<void(int read, int pages)> progress;  // after each page (optional)
    std::function<bool()> cancelled;                    // asked before each page (optional)
};

// Page 1 gives the page count; pages 2 to that count follow in order. A page that is no list
// stops the reading: on page 1 a non-empty message is the service's answer for the range,
// anything else is a failure.
AllPages ReadAllPages(const PageReading& reading);

}  // namespace finance
