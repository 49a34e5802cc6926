/*
 * Loads libraries with dlopen and looks up their functions with dlsym.
 */
#include <dlfcn.h>

#include <string>

#include "platform/shared_library.h"

namespace platform {

// Name "crypto" with version 3 asks for "libcrypto.so.3"; RTLD_LOCAL keeps its symbols private.
void* OpenSharedLibrary(std::string_view name, int version) {
    const std::string file = "lib" + std::string(name) + ".so." + std::to_string(version);
    return dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
}

void* FindFunction(void* library, const char* name) {
    return dlsym(library, name);
}

}  // namespace platform
