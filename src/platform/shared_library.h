#pragma once
// A shared library opened at run time, so the program does not pay for loading it before it is
// needed: dlopen on Linux (shared_library_posix.cpp), LoadLibraryW on Windows
// (shared_library_windows.cpp). Libraries opened here are never closed.
#include <string_view>
#include <type_traits>

namespace platform {

// Opens the library `name` of interface version `version` by the system's naming:
// "lib<name>.so.<version>" on Linux; "lib<name>-<version>.dll", "lib<name>-<version>-x64.dll",
// "lib<name>.dll" or "<name>.dll" on Windows. Its own dependencies stay out of the program's
// symbol lookups. nullptr when it is not there.
void* OpenSharedLibrary(std::string_view name, int version);

// A function of an opened library by name, nullptr when it has none.
void* FindFunction(void* library, const char* name);

// The same into a typed function pointer; false when the library has none.
template <typename Function>
bool FindFunction(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(FindFunction(library, name));
    return function != nullptr;
}

// The table of functions a part of the program calls in libraries opened at run time, filled by
// `load` (which opens them and answers whether every function was found) at the first call from any
// thread, and kept for the rest of the run; nullptr, at every call, when something was missing.
// `load` is a lambda written at the one place that asks for the table, so each place has its own.
// The table is never destroyed, as the libraries are never closed: threads may still call them
// while static objects are destroyed.
template <typename Table, typename Load>
const Table* LoadOnce(Load load) {
    static_assert(std::is_trivially_destructible_v<Table>, "a table of function pointers only");
    static Table table{};
    static const bool loaded = load(table);
    return loaded ? &table : nullptr;
}

}  // namespace platform
