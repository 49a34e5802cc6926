#pragma once
// "End the program": the one way the run ends. It runs the exit routine once, whatever the path,
// and ends the event loops with exit code 0.
#include <functional>

namespace ui {

// Start-up registers what the exit routine releases.
void SetExitRoutine(std::function<void()> routine);

void EndProgram();

// True once EndProgram has run; code after a call (a window being created) stops here.
bool ProgramEnding();

// Runs the exit routine unless it ran already (the end of main() calls this too).
void RunExitRoutineOnce();

// Tests: replace the end of the event loops, and start a fresh run.
void SetEventLoopEndForTesting(std::function<void()> end);
void ResetProgramEndForTesting();

}  // namespace ui
