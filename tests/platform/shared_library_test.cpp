// Libraries opened at run time: one the system always has, its functions by name, and nothing for
// a library or a function that is not there; their function tables loaded once for every thread.
#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace platform {
namespace {

#ifdef _WIN32
// Calls a system string-length function found at run time, so a known text's length shows that
// library and pointer are real. The platform branch picks library, version, function name and
// signature together; they must match, since the cast to Length checks nothing. Later tests put
// the same lookup in a loader given to LoadOnce and count its runs in a static atomic, for a table
// that loads and one that cannot.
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
    // One branch returns int and the other std::size_t, so the cast gives the comparison a single
    // type.
    EXPECT_EQ(static_cast<int>(length("lnldl")), 5);
    EXPECT_EQ(FindFunction(library, "lnldl_no_such_function"), nullptr);
}

TEST(SharedLibrary, NothingForALibraryThatIsNotThere) {
    EXPECT_EQ(OpenSharedLibrary("lnldl_no_such_library", 1), nullptr);
}

struct LengthTable {
    Length length;
};

TEST(SharedLibrary, LoadsATableOnceForEveryThreadAndCaller) {
    static std::atomic<int> loads{0};
    const auto table = [] {
        return LoadOnce<LengthTable>([](LengthTable& functions) {
            ++loads;
            void* library = OpenSharedLibrary(kLibrary, kVersion);
            return library != nullptr && FindFunction(library, kFunction, functions.length);
        });
    };
    // Sized before the threads start: each thread writes its own element through a reference,
    // which a reallocation would break. The joins come before the reads.
    std::vector<const LengthTable*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&slot, &table] { slot = table(); });
    for (auto& thread : threads) thread.join();
    ASSERT_NE(seen[0], nullptr);
    for (const LengthTable* each : seen) EXPECT_EQ(each, seen[0]);
    EXPECT_EQ(table(), seen[0]);
    EXPECT_EQ(static_cast<int>(seen[0]->length("lnldl")), 5);
    // Eight threads and one later call make nine calls for one load.
    EXPECT_EQ(loads.load(), 1);
}

TEST(SharedLibrary, ATableWithAMissingFunctionIsNothingAtEveryCallAndNotLoadedAgain) {
    static std::atomic<int> loads{0};
    const auto table = [] {
        return LoadOnce<LengthTable>([](LengthTable& functions) {
            ++loads;
            void* library = OpenSharedLibrary(kLibrary, kVersion);
            return library != nullptr && FindFunction(library, "lnldl_no_such_function", functions.length);
        });
    };
    EXPECT_EQ(table(), nullptr);
    EXPECT_EQ(table(), nullptr);
    // The failure is remembered too, and kept apart from the table of the test above although both
    // use LengthTable.
    EXPECT_EQ(loads.load(), 1);
}

}  // namespace
}  // namespace platform
