#include "core/digest.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(Digest, KnownDigests) {
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ShortMd5("abc"), "3cd24fb0d6963f7d");
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ShortMd5(""), "8f00b204e9800998");
    EXPECT_EQ(Sha256HexOfBytes("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Digest, TakesTheGbkBytesOfTheText) {
    // The digest of "张三" is that of its GBK bytes D5 C5 C8 FD, not of its UTF-8 bytes.
    EXPECT_EQ(Md5Hex("张三"), Md5HexOfBytes("\xD5\xC5\xC8\xFD"));
    EXPECT_NE(Md5Hex("张三"), Md5HexOfBytes("张三"));
    EXPECT_EQ(ShortMd5("张三"), Md5Hex("张三").substr(8, 16));
}

}  // namespace
}  // namespace core
