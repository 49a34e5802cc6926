// Libraries opened at run time: one the system always has, its functions by name, and nothing for
// a library or a function that is not there.
#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <cstring>

namespace platform {
namespace {

#ifdef _WIN32
constexpr const char* kLibrary = "kernel32";
constexpr int kVersion = 0;
constexpr const char* kFunction = "lstrlenA";
using Length = int(__stdcall*)(const char*);
#else
constexpr const char* kLibrary = "c";
constexpr int kVersion = 6;
constexpr const char* kFunction = "strlen";
using Length = std::size_t (*)(const char*);
#endif

TEST(SharedLibrary, OpensASystemLibraryAndFindsItsFunctions) {
    void* library = OpenSharedLibrary(kLibrary, kVersion);
    ASSERT_NE(library, nullptr);
    const auto length = reinterpret_cast<Length>(FindFunction(library, kFunction));
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(static_cast<int>(length("lnldl")), 5);
    EXPECT_EQ(FindFunction(library, "lnldl_no_such_function"), nullptr);
}

TEST(SharedLibrary, NothingForALibraryThatIsNotThere) {
    EXPECT_EQ(OpenSharedLibrary("lnldl_no_such_library", 1), nullptr);
}

}  // namespace
}  // namespace platform
