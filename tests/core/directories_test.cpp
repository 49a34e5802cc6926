/*
 * Checks the folder test and folder creation against real files in a temporary folder, made anew
 * for each test.
 */
#include "core/directories.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace core {
namespace {

using testing_support::TempFolder;

TEST(Directories, IsDirectoryTellsFoldersFromFilesAndNothing) {
    TempFolder folder;
    const std::string file = folder / "file.txt";
    std::ofstream(file) << "x";
    EXPECT_TRUE(IsDirectory(folder.path().string()));
    EXPECT_FALSE(IsDirectory(file));
    EXPECT_FALSE(IsDirectory(folder / "missing"));
    // An empty path is no folder; it does not stand for the current one.
    EXPECT_FALSE(IsDirectory(""));
}

TEST(Directories, EnsureDirectoryCreatesEveryMissingParent) {
    TempFolder folder;
    // Neither "liaotian" nor the levels below it exist yet, so one call has to create five
    // folders.
    const std::string deep = folder / "liaotian/jpg/a/b";
    EXPECT_TRUE(EnsureDirectory(deep));
    EXPECT_TRUE(IsDirectory(deep));
    EXPECT_TRUE(EnsureDirectory(deep)) << "an existing folder is fine";
    EXPECT_TRUE(EnsureDirectory(folder / "erwm/")) << "a trailing slash is fine";
    EXPECT_TRUE(IsDirectory(folder / "erwm"));
}

TEST(Directories, EnsureDirectoryFailsWhereAFileIsInTheWay) {
    TempFolder folder;
    const std::string file = folder / "file";
    std::ofstream(file) << "x";
    // A file cannot hold a subfolder, and in the next check a file at the path itself does not
    // pass for an existing folder.
    EXPECT_FALSE(EnsureDirectory(file + "/sub"));
    EXPECT_FALSE(EnsureDirectory(file));
    EXPECT_FALSE(EnsureDirectory(""));
}

}  // namespace
}  // namespace core
