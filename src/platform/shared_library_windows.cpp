#include <windows.h>

#include <string>

#include "platform/shared_library.h"

namespace platform {

void* OpenSharedLibrary(std::string_view name, int version) {
    const std::wstring stem(name.begin(), name.end());  // library names are ASCII
    const std::wstring versioned = L"lib" + stem + L"-" + std::to_wstring(version);
    // OpenSSL names its 64-bit libraries "libcrypto-3-x64.dll".
    for (const std::wstring& file :
         {versioned + L".dll", versioned + L"-x64.dll", L"lib" + stem + L".dll", stem + L".dll"}) {
        // Beside the program and in the system folders, not the current folder.
        if (HMODULE module = LoadLibraryExW(
                file.c_str(), nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32))
            return reinterpret_cast<void*>(module);
    }
    return nullptr;
}

void* FindFunction(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

}  // namespace platform
