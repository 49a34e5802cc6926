/*
 * Ends the run through one shared state whose flags make the ending and the exit routine each
 * happen once. EndProgram runs the routine first, then hides the windows and stops the loops; a
 * test hook replaces those last two steps.
 */
#include "ui/program_end.h"

#include <QApplication>
#include <QWidget>

namespace ui {
namespace {

struct ProgramEndState {
    std::function<void()> exitRoutine;
    std::function<void()> endLoopsForTesting;
    bool ending = false;
    bool exitRoutineRan = false;
};

ProgramEndState& State() {
    static ProgramEndState state;
    return state;
}

}  // namespace

void SetExitRoutine(std::function<void()> routine) {
    State().exitRoutine = std::move(routine);
}

void EndProgram() {
    ProgramEndState& state = State();
    if (state.ending) return;
    // Set before the routine runs, so a nested EndProgram call returns at once.
    state.ending = true;
    RunExitRoutineOnce();
    if (state.endLoopsForTesting) {
        state.endLoopsForTesting();
        return;
    }
    // Nothing stays on screen while the loops unwind.
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    QCoreApplication::exit(0);
}

bool ProgramEnding() {
    return State().ending;
}

void RunExitRoutineOnce() {
    ProgramEndState& state = State();
    if (state.exitRoutineRan) return;
    // Marked first, so a routine that gets back here is not run twice.
    state.exitRoutineRan = true;
    if (state.exitRoutine) state.exitRoutine();
}

void SetEventLoopEndForTesting(std::function<void()> end) {
    State().endLoopsForTesting = std::move(end);
}

void ResetProgramEndForTesting() {
    // Clears the two flags only; the registered routine and test hook stay.
    ProgramEndState& state = State();
    state.ending = false;
    state.exitRoutineRan = false;
}

}  // namespace ui
