#pragma once
// Reading every page of a list, for work over a whole list (the earnings chart, the export of
// every page). Plain C++: it runs on a worker thread with the page reader it is given, and the
// caller turns each reply into records its own way.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/http/request.h"
#include "core/protocol/reply.h"

namespace core {

// What one page gave: its records, or the text that came instead of a list.
struct ListPage {
    protocol::ReplyKind kind = protocol::ReplyKind::NoAnswer;
    std::string message;  // Message: the service's text
    int totalPages = 0;   // the page count this page gives
    std::vector<std::vector<std::string>> records;
};

struct AllPages {
    enum class Outcome {
        Complete,   // every page was read; `records` holds them all, in page order
        Message,    // page 1 was a message of the service (no records): `text`
        Failed,     // page `failedPage` could not be read: `text` is what came back (empty: nothing)
        Cancelled,  // stopped before the end
    };
    Outcome outcome = Outcome::Complete;
    std::string text;
    int failedPage = 0;
    int pages = 0;  // the page count the reading went by
    std::vector<std::vector<std::string>> records;
};

struct PageReading {
    std::function<ListPage(int page)> read;             // page 1, 2, ... in order
    int pages = 0;                                      // known beforehand; 0: page 1 gives it
    std::function<void(int read, int pages)> progress;  // after each page (optional)
    std::function<bool()> cancelled;                    // asked before and after each page (optional)
};

// Reads pages 1 to the page count in order: the count known beforehand, else the one page 1 gives
// (at least 1; what later pages say does not move it). A page that is no list stops the reading:
// on page 1 a message is the service's answer, anything else (no answer, a later page's message) is
// a failure of that page.
// Nothing read is kept unless every page was read.
AllPages ReadAllPages(const PageReading& reading);

// A page of a list reply ("L" shape): the records with at least `minFields` fields.
ListPage ListRecords(const http::Response& reply, std::size_t minFields);

}  // namespace core
