#pragma once
// The program's own modules: shared objects it loads when a feature is first used, so that the
// libraries behind the feature (Qt Multimedia for the sounds) are not loaded at start-up. CMake's
// lnldl_program_module() builds one and gives its user the three places below as <TARGET>_FILE,
// <TARGET>_INSTALLED and <TARGET>_BUILT.
#include <QFunctionPointer>

namespace ui {

struct ProgramModule {
    const char* fileName;   // beside the program
    const char* installed;  // where the package puts it, from the program's folder's parent
    const char* built;      // where the build put it
};

// The places of the module that CMake target `target` (upper case) builds.
#define LNLDL_PROGRAM_MODULE(TARGET)                      \
    ::ui::ProgramModule {                                 \
        TARGET##_FILE, TARGET##_INSTALLED, TARGET##_BUILT \
    }

// The function `name` of the module, from the first of its places that has it; the module stays
// loaded for the rest of the run. nullptr when no place has it.
QFunctionPointer FindModuleFunction(const ProgramModule& module, const char* name);

}  // namespace ui
