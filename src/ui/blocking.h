#pragma once
// Requests from the user-interface thread, and waiting there, without freezing the windows.
#include <string>

#include "core/protocol/endpoints.h"

namespace ui {

// Sends the call through core's one request routine on a worker thread and returns its reply
// bytes (empty on failure). Meanwhile the windows repaint and timers (the loading picture
// included) keep running, but no click or key is taken: user input is dropped until the reply
// is there, as the window is busy.
std::string SendBlocking(const core::protocol::Call& call);

// True while a SendBlocking call is waiting on this thread.
bool RequestRunning();

// Returns after `milliseconds`, letting every pending event run meanwhile (input included).
void Wait(int milliseconds);

}  // namespace ui
