#include "core/digest.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/messaging_endpoints.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

class UploadsTest : public ServiceTest {
  protected:
    void SetUp() override { ASSERT_EQ(LoginAs(0), "登录成功daili001"); }
};

// The lengths are given because the bytes include zeros, at which a string built from the bare
// literal would end.
const std::string kJpeg =
    std::string("\xFF\xD8\xFF\xE0", 4) + std::string("\0\x10JFIF\0", 7) + "picture bytes";

TEST_F(UploadsTest, UploadedPictureIsServedUnderItsStoredName) {
    // The name sent is a path with a doubled extension; the stored one has no slash left in it.
    const std::string uploadName = core::ShortMd5("daili001") + "/home/u/liaotian/jpg/1700000000123.jpg.jpg";
    const std::string stored = SendText(protocol::UploadChatPicture(base(), uploadName, kJpeg));
    ASSERT_GE(stored.size(), 3u);
    EXPECT_EQ(stored.substr(stored.size() - 3), "jpg");
    EXPECT_EQ(stored.find('/'), std::string::npos);
    EXPECT_EQ(core::http::Request(protocol::ChatPictureAddress(base(), stored)), kJpeg);
}

// Whatever the name holds, the file lands inside the upload folder under a plain name.
TEST_F(UploadsTest, NamesAreReducedToASafeBaseName) {
    for (const std::string name : {"../../../etc/passwd", "..\\..\\x.jpg", ".hidden", "图片 1.jpg"}) {
        const std::string stored = SendText(protocol::UploadChatPicture(base(), name, kJpeg));
        ASSERT_EQ(stored.substr(stored.size() - 4), ".jpg") << name;
        EXPECT_EQ(stored.find_first_of("/\\ "), std::string::npos) << stored;
        EXPECT_NE(stored.front(), '.');
        EXPECT_TRUE(std::filesystem::exists(service().folder() / "uploads" / "chat" / stored)) << stored;
    }
    // The slashes are percent-encoded, so they reach the service as part of the name rather than
    // as path steps.
    const auto missing = core::http::Perform(protocol::ChatPictureAddress(base(), "..%2F..%2Fservice.db"));
    EXPECT_EQ(missing.status, 404);
}

TEST_F(UploadsTest, RefusesWhatIsNotAJpegPictureOrAnEmoticon) {
    // The name ends in .jpg in all three uploads, so only the content can cause the refusals; an
    // empty file has its own message.
    EXPECT_EQ(SendText(protocol::UploadChatPicture(base(), "a.jpg", "\x89PNG\r\n")),
              "上传失败：只能上传jpg图片或表情");
    EXPECT_EQ(SendText(protocol::UploadChatPicture(base(), "a.jpg", "GIF90a")),
              "上传失败：只能上传jpg图片或表情");
    EXPECT_EQ(SendText(protocol::UploadChatPicture(base(), "a.jpg", "")), "上传失败：文件为空");
}

// An emoticon of a message is uploaded as the GIF file it is, and served as one.
TEST_F(UploadsTest, EmoticonGifIsStoredAndServedAsGif) {
    const std::string gif = std::string("GIF89a\x01\0\x01\0\0\0\0;", 14);
    const std::string stored = SendText(protocol::UploadChatPicture(
        base(), core::ShortMd5("daili001") + "home/u/liaotian/face/5.GIF.jpg", gif));
    // The stored name ends in jpg for a GIF too, so the check of the type has to look at the
    // reply's headers.
    ASSERT_TRUE(stored.ends_with("jpg")) << stored;
    std::string head;
    core::http::RequestOptions options;
    options.headersOut = &head;
    EXPECT_EQ(core::http::Request(protocol::ChatPictureAddress(base(), stored), options), gif);
    EXPECT_NE(head.find("image/gif"), std::string::npos) << head;
}

TEST_F(UploadsTest, AvatarOnlyForTheAgentWhoHasOne) {
    const std::string address = protocol::Avatar(base(), core::ShortMd5("daili001")).address;
    core::http::RequestOptions head;
    head.method = core::http::Method::Head;
    EXPECT_EQ(core::http::Perform(address, head).status, 200);
    const std::string gif = core::http::Request(address);
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    EXPECT_EQ(gif.back(), ';');
    EXPECT_EQ(core::http::Perform(protocol::Avatar(base(), core::ShortMd5("daili002")).address, head).status,
              404);
}

}  // namespace
}  // namespace localservice_test
