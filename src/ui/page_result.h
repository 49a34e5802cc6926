#pragma once
// What one page of a list shows, as every row function returns it: rows with their colours,
// icons and keys, and the page count, or the service's message. Values only, no widget: a row
// function fills it on any thread and its tests read it directly.
#include <QString>
#include <vector>

#include "core/protocol/reply.h"
#include "ui/grid_model.h"

namespace ui {

// What one reply shows: rows and the page count, or a message for the hint label.
struct PageResult {
    // Value: the rows; Message: `message` is shown in the hint label; NoAnswer: kNoAnswer is.
    core::protocol::ReplyKind kind = core::protocol::ReplyKind::NoAnswer;
    QString message;
    int totalPages = 0;  // the list's page count, read from every list reply
    std::vector<GridRow> rows;
};

}  // namespace ui
