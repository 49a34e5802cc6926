/*
 * Checks how SendChat turns a chat body into requests, with a Recorder in place of the network.
 * Each local picture is uploaded first, in the order of the body, and the name in the upload's
 * reply replaces the local address; the message itself goes out as the last call. Bad input is
 * refused before any call, and a failed upload stops the sending. The recipient id is passed in
 * and out: a plain name overwrites it, a masked one relies on the value already there. The last
 * tests cover the picture helpers on their own.
 */
#include "messaging/chat_send.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "core/clock.h"
#include "core/digest.h"
#include "core/gbk.h"
#include "core/protocol/form.h"
#include "file_address.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace messaging {
namespace {

namespace fs = std::filesystem;
using core::protocol::Call;

const std::string kBase = "http://127.0.0.1:18080/";
const std::string kAgent = "daili001";
const std::string kUploadAddress = kBase + "soft/lnl/lnl/lnlupload/upchat.asp";
const std::string kSendAddress = kBase + "soft/lnl/lnldl/send_message.asp";
// Two dashes longer than the boundary named in the upload's Content-Type header: multipart puts
// two dashes before the boundary on each delimiter line, so the two texts must change together.
const std::string kDelimiter = "------------Ef1ei4ae0ei4Ef1gL6Ef1cH2cH2gL6";

// The upload body written out by hand from the protocol's layout, every line ending in CR LF.
std::string ExpectedUploadBody(const std::string& gbkName, const std::string& bytes) {
    // The name goes in twice, as the Filename field and as the file part's filename. The picture
    // bytes are put in raw, and the two dashes after the last delimiter close the body.
    return kDelimiter + "\r\n" +                                                                    //
           "Content-Disposition: form-data; name=\"Filename\"\r\n" +                                //
           "\r\n" +                                                                                 //
           gbkName + "\r\n" +                                                                       //
           kDelimiter + "\r\n" +                                                                    //
           "Content-Disposition: form-data; name=\"filedata\"; filename=\"" + gbkName + "\"\r\n" +  //
           "Content-Type: application/octet-stream\r\n" +                                           //
           "\r\n" +                                                                                 //
           bytes + "\r\n" +                                                                         //
           kDelimiter + "--\r\n";
}

// Stands in for the request routine: records every call and answers by address.
struct Recorder {
    std::vector<Call> calls;
    std::vector<std::string> uploadReplies;  // one per upload, in order (GBK)
    std::string sendReply = "OK";
    // The returned function keeps a pointer to this Recorder, which must therefore outlive it.
    Transport transport() {
        return [this](const Call& call) {
            calls.push_back(call);
            std::string reply = sendReply;
            if (call.address == kUploadAddress) {
                // The current call is already recorded, so n is 1 for the first upload and picks
                // uploadReplies[0]. An upload beyond the list gets an empty reply.
                const std::size_t n = std::count_if(
                    calls.begin(), calls.end(), [](const Call& c) { return c.address == kUploadAddress; });
                reply = n <= uploadReplies.size() ? uploadReplies[n - 1] : std::string();
            }
            // An empty reply plays a request that failed: status 0 and an error text instead of
            // 200.
            return core::http::Response{reply, reply.empty() ? 0 : 200, reply.empty() ? "no answer" : ""};
        };
    }
};

class ChatSendTest : public testing::Test {
  protected:
    void SetUp() override {
        // Paths are UTF-8 text, as the program keeps them (a narrow path on Windows is the ANSI
        // code page's).
        folders.dataDirectory = platform::Utf8FromPath(temp.path()) + "/数据";
        // Picture writes straight into these folders, and a file stream does not create missing
        // ones.
        fs::create_directories(platform::PathFromUtf8(folders.Pictures()));
        fs::create_directories(platform::PathFromUtf8(folders.Emoticons()));
    }
    // A local picture file and the <IMG> the composer writes for it.
    std::string Picture(const std::string& file, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before SendChat reads the file.
        std::ofstream(platform::PathFromUtf8(file), std::ios::binary) << bytes;  // UTF-8 on Windows too
        return "<IMG src=\"" + LocalPictureSource(file) + "\">";
    }
    Outgoing Message(std::string body, std::string recipient = "澜鹭系统管理员") {
        return Outgoing{kBase, kAgent, std::move(recipient), std::move(body)};
    }

    core::testing_support::TempFolder temp;
    ChatFolders folders;
    Recorder service;
    // A leftover id from some earlier recipient; a plain recipient name must replace it.
    std::string recipientId = "300989062c94833f";
};

TEST_F(ChatSendTest, PlainTextTravelsWithEveryBytePercentEncoded) {
    const SendOutcome outcome = SendChat(Message("abc", "abc"), folders, recipientId, service.transport());
    EXPECT_TRUE(outcome.sent);
    ASSERT_EQ(service.calls.size(), 1u);
    EXPECT_EQ(service.calls[0].address, kSendAddress);
    EXPECT_EQ(service.calls[0].method, core::http::Method::Post);
    EXPECT_EQ(service.calls[0].body, "duixiang_md5=3cd24fb0d6963f7d&news_text=%61%62%63");
    // The id is the middle 16 of the 32 hex digits of the name's MD5: for abc,
    // 900150983cd24fb0d6963f7d28e17f72 gives 3cd24fb0d6963f7d.
    EXPECT_EQ(recipientId, "3cd24fb0d6963f7d");
}

TEST_F(ChatSendTest, ChineseAndMarkupAreEncodedFromTheirGbkBytes) {
    SendChat(Message("<b>好</b> &"), folders, recipientId, service.transport());
    ASSERT_EQ(service.calls.size(), 1u);
    // 好 is the two GBK bytes BA C3, not its three UTF-8 bytes. Plain letters are encoded too, so b
    // becomes %62.
    EXPECT_EQ(service.calls[0].body, "duixiang_md5=" + core::ShortMd5("澜鹭系统管理员") +
                                         "&news_text=%3C%62%3E%BA%C3%3C%2F%62%3E%20%26");
}

TEST_F(ChatSendTest, Refusals) {
    struct Case {
        const char* name;
        std::string body;
        std::string recipient;
        std::string recipientId;
        std::string title;
        std::string text;
    };
    // The literals are split after \xFF because a hex escape takes in every hex digit that
    // follows: the 1 or 2 would otherwise become part of the escape.
    const std::string pictures = Picture(folders.Pictures() + "/1.jpg",
                                         "\xFF\xD8\xFF"
                                         "1") +
                                 Picture(folders.Pictures() + "/2.jpg",
                                         "\xFF\xD8\xFF"
                                         "2") +
                                 Picture(folders.EmoticonFile(5), "GIF89a");
    for (const Case& c : {
             Case{"empty body", "", "abc", "x", "错误", "聊天信息不能为空！"},
             Case{"masked name without id", "hi", "138****5678", "", "错误", "接收用户名非法！"},
             Case{"three pictures (an emoticon counts)", "a" + pictures, "abc", "x", "错误",
                  "一次最多只能使用2张图片！"},
         }) {
        service.calls.clear();
        // Set afresh for each case, since SendChat may change it. The masked name is refused only
        // because the id is empty here; the next test sends to the same name with an id.
        recipientId = c.recipientId;
        const SendOutcome outcome =
            SendChat(Message(c.body, c.recipient), folders, recipientId, service.transport());
        EXPECT_FALSE(outcome.sent) << c.name;
        EXPECT_EQ(outcome.title, c.title) << c.name;
        EXPECT_EQ(outcome.text, c.text) << c.name;
        EXPECT_TRUE(service.calls.empty()) << c.name;
    }
}

TEST_F(ChatSendTest, MaskedNameKeepsTheIdOfTheMessageAnswered) {
    // A masked name cannot be hashed into the account's id, so the id already held must be used
    // and left unchanged.
    recipientId = "00112233445566aa";
    EXPECT_TRUE(SendChat(Message("hi", "138****5678"), folders, recipientId, service.transport()).sent);
    EXPECT_EQ(recipientId, "00112233445566aa");
    EXPECT_EQ(service.calls.at(0).body, "duixiang_md5=00112233445566aa&news_text=%68%69");
}

TEST_F(ChatSendTest, TwoPicturesAreUploadedByteForByteAndTheirAddressesReplaced) {
    // The explicit length of 16 keeps the zero bytes inside the literal. The line break and the
    // dashes resemble a delimiter line and must still pass through unaltered.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\r\n--x", 16) + "\x00\xFF\xD9";
    const std::string gif = std::string("GIF89a\x01\x00\x01\x00\x00\x00;", 13);
    const std::string first = folders.Pictures() + "/1700000000123.jpg";
    const std::string second = folders.EmoticonFile(99);
    // x.png has no file marker, so it is neither uploaded nor rewritten and the body yields two
    // uploads, not three.
    const std::string body =
        "看<IMG src=\"x.png\">" + Picture(first, jpeg) + "和" + Picture(second, gif) + "!";
    service.uploadReplies = {"a1b2c3d4_1700000000123.jpg.jpg", "e5f6a7b8_99.GIF.jpg"};

    const SendOutcome outcome = SendChat(Message(body), folders, recipientId, service.transport());
    ASSERT_TRUE(outcome.sent) << outcome.text;
    ASSERT_EQ(service.calls.size(), 3u);

    // The names carry the data folder's fixed part, never the agent's own folder.
    const std::string agentKey = core::ShortMd5(kAgent);
    const std::pair<std::string, std::string> uploads[] = {{"liaotian/jpg/1700000000123.jpg", jpeg},
                                                           {"liaotian/face/99.GIF", gif}};
    for (std::size_t i = 0; i < 2; ++i) {
        const Call& call = service.calls[i];
        EXPECT_EQ(call.address, kUploadAddress);
        EXPECT_EQ(call.method, core::http::Method::Post);
        EXPECT_EQ(call.extraHeaders,
                  "Content-Type: multipart/form-data; boundary=----------Ef1ei4ae0ei4Ef1gL6Ef1cH2cH2gL6 ");
        // The agent's hash is joined to the relative path without a separator, and .jpg is added
        // even after .GIF.
        const std::string gbkName = core::Utf8ToGbk(agentKey + uploads[i].first + ".jpg");
        EXPECT_EQ(call.byteBody, ExpectedUploadBody(gbkName, uploads[i].second)) << i;
    }
    // the data folder's name (Chinese, inside the test's folder) stays on the agent's machine
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(service.calls[i].byteBody.find(core::Utf8ToGbk("数据")), std::string::npos) << i;
        EXPECT_EQ(service.calls[i].byteBody.find(platform::Utf8FromPath(temp.path())), std::string::npos)
            << i;
    }

    const std::string sentBody =
        "看<IMG src=\"x.png\"><IMG src=\"" + kBase +
        "soft/lnl/lnl/lnlupload/chat/a1b2c3d4_1700000000123.jpg.jpg\">和<IMG src=\"" + kBase +
        "soft/lnl/lnl/lnlupload/chat/e5f6a7b8_99.GIF.jpg\">!";
    EXPECT_EQ(outcome.sentBody, sentBody);
    EXPECT_EQ(service.calls[2].address, kSendAddress);
    EXPECT_EQ(service.calls[2].body, "duixiang_md5=" + core::ShortMd5("澜鹭系统管理员") +
                                         "&news_text=" + core::protocol::EncodeEveryByte(sentBody));
}

TEST_F(ChatSendTest, SamePictureTwiceIsUploadedTwice) {
    // Both tags are identical, so each reply must replace one occurrence only; replacing every
    // match at once would give n1.jpg twice.
    const std::string picture = Picture(folders.Pictures() + "/1.jpg", "\xFF\xD8\xFF");
    service.uploadReplies = {"n1.jpg", "n2.jpg"};
    const SendOutcome outcome =
        SendChat(Message(picture + picture), folders, recipientId, service.transport());
    ASSERT_TRUE(outcome.sent);
    EXPECT_EQ(outcome.sentBody, "<IMG src=\"" + kBase + "soft/lnl/lnl/lnlupload/chat/n1.jpg\"><IMG src=\"" +
                                    kBase + "soft/lnl/lnl/lnlupload/chat/n2.jpg\">");
}

TEST_F(ChatSendTest, FailedUploadsAndSendsStopWithTheReply) {
    // calls tells how far the sending got: 0 when the file cannot be read, 1 when the upload is
    // turned down, 2 when the message itself is.
    struct Case {
        const char* name;
        bool fileThere;
        std::vector<std::string> uploadReplies;
        std::string sendReply;
        std::string text;
        std::size_t calls;
    };
    for (const Case& c : {
             Case{"missing file", false, {}, "OK", "Picture is not exist.", 0},
             Case{
                 "refused upload", true, {"上传失败：只能上传jpg图片"}, "OK", "上传失败：只能上传jpg图片", 1},
             Case{"failed upload request", true, {""}, "OK", "没有收到服务器的应答，请检查网络后重试。", 1},
             Case{"name not ending in jpg", true, {"abc.jpeg"}, "OK", "abc.jpeg", 1},
             Case{"send refused", true, {"n.jpg"}, core::Utf8ToGbk("接收用户不存在"), "接收用户不存在", 2},
             Case{"send failed", true, {"n.jpg"}, "", "没有收到服务器的应答，请检查网络后重试。", 2},
             Case{"OK is exact", true, {"n.jpg"}, "OK\r\n", "OK\r\n", 2},
         }) {
        const std::string file = folders.Pictures() + "/shot.jpg";
        // The cases share one file name, so the picture of the case before must go or the
        // missing-file case would find it.
        fs::remove(platform::PathFromUtf8(file));
        const std::string body =
            c.fileThere ? Picture(file, "\xFF\xD8\xFF") : "<IMG src=\"" + LocalPictureSource(file) + "\">";
        service = Recorder{};
        service.uploadReplies = c.uploadReplies;
        service.sendReply = c.sendReply;
        // The table holds UTF-8 and the service answers in GBK; the expected texts are UTF-8
        // again.
        for (auto& reply : service.uploadReplies) reply = core::Utf8ToGbk(reply);
        const SendOutcome outcome = SendChat(Message(body), folders, recipientId, service.transport());
        EXPECT_FALSE(outcome.sent) << c.name;
        EXPECT_EQ(outcome.title, "警告") << c.name;
        EXPECT_EQ(outcome.text, c.text) << c.name;
        EXPECT_EQ(service.calls.size(), c.calls) << c.name;
    }
}

TEST_F(ChatSendTest, PicturesOutsideTheChatFoldersAreRefusedBeforeAnyUpload) {
    const std::string outside = platform::Utf8FromPath(temp.path() / "secret.jpg");
    const std::string link = folders.Pictures() + "/link.jpg";
    std::ofstream(platform::PathFromUtf8(outside)) << "\xFF\xD8\xFF";
    // An acceptable picture stands first in the body: if files were checked one at a time while
    // uploading, it would already have been sent when the second is refused.
    const std::string inside = Picture(folders.Pictures() + "/1.jpg", "\xFF\xD8\xFF");
    // The jpgx folder begins with the same letters as the jpg folder, so comparing path prefixes
    // as bare text would let it through.
    std::vector<std::string> files = {outside, folders.Pictures() + "/../../secret.jpg",
                                      folders.dataDirectory + "/liaotian/jpgx/1.jpg", "/etc/passwd"};
    // A link inside the folder to a file outside it (where the system lets a test make one: the
    // Windows C++ library cannot).
    std::error_code noLinks;
    fs::create_symlink(platform::PathFromUtf8(outside), platform::PathFromUtf8(link), noLinks);
    if (!noLinks) files.push_back(link);
    for (const std::string& file : files) {
        service.calls.clear();
        const std::string body = inside + "<IMG src=\"" + LocalPictureSource(file) + "\">";
        const SendOutcome outcome = SendChat(Message(body), folders, recipientId, service.transport());
        EXPECT_FALSE(outcome.sent) << file;
        EXPECT_EQ(outcome.title, "警告") << file;
        // Index 1 is the refused picture, after the acceptable one; the warning must name its
        // path.
        EXPECT_NE(outcome.text.find(FileOfLocalPicture(LocalPictures(body)[1])), std::string::npos)
            << outcome.text;
        EXPECT_TRUE(service.calls.empty()) << file;
    }
}

TEST(ChatPictures, LocalPicturesAreTheTextsAfterTheFileMarker) {
    // c.jpg is left out because its tag is in lower case, d.jpg because it is not a local file,
    // and the last one because its quote never closes.
    EXPECT_EQ(
        LocalPictures("<IMG src=\"file:///a/b.jpg\">x<img src=\"file:///c.jpg\"><IMG src=\"http://h/d.jpg\">"
                      "<IMG src=\"file:///e f.GIF\"><IMG src=\"file:///open"),
        (std::vector<std::string>{"a/b.jpg", "e f.GIF"}));
}

TEST(ChatPictures, SourcesRoundTripThroughTheFragment) {
    // POSIX paths from the root, Windows paths by their drive (as the Windows client writes them).
    for (const std::string file :
         {"/home/a/x.jpg", "/home/a b/&<\">.jpg", "/数据/liaotian/jpg/1.jpg",
          "C:/Program Files/lnldl/liaotian/jpg/1.jpg", "d:/数据/liaotian/face/7.GIF"}) {
        const std::string source = LocalPictureSource(file);
        EXPECT_TRUE(source.starts_with("file:///")) << source;
        // A bare quote would end the src attribute early and cut the path short.
        EXPECT_EQ(source.find('"'), std::string::npos) << source;
        EXPECT_EQ(FileOfLocalPicture(source.substr(8)), file);
    }
    EXPECT_EQ(LocalPictureSource("/home/a/x.jpg"), "file:///home/a/x.jpg");
    EXPECT_EQ(LocalPictureSource("C:/lnldl/x.jpg"), "file:///C:/lnldl/x.jpg");
}

TEST(ChatPictures, UploadNameAndAcceptedReplies) {
    EXPECT_EQ(UploadName("abc", "liaotian/jpg/1.jpg"), "3cd24fb0d6963f7dliaotian/jpg/1.jpg.jpg");
    EXPECT_TRUE(UploadAccepted("ab_1.jpg"));
    // Only the last three letters count, in lower case: no dot or name is needed before them, and
    // a trailing space is enough to fail.
    EXPECT_TRUE(UploadAccepted("jpg"));
    EXPECT_FALSE(UploadAccepted("ab_1.JPG"));
    EXPECT_FALSE(UploadAccepted("ab_1.jpg "));
    EXPECT_FALSE(UploadAccepted(""));
}

TEST(ChatPictures, NewPicturesAreNamedByTheLongTimestamp) {
    // Holds the clock at a known moment, so the last three digits of the name must be its
    // milliseconds, 123.
    const core::ScopedClock clock(
        std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000123)));
    const std::string file = ChatFolders{"/d"}.NewPictureFile();
    ASSERT_TRUE(file.starts_with("/d/liaotian/jpg/")) << file;
    // The folder part /d/liaotian/jpg/ is 16 characters long. What remains is 13 digits and .jpg,
    // 17 in all, with the first non-digit, the dot, at index 13.
    const std::string name = file.substr(16);
    ASSERT_EQ(name.size(), 17u) << name;
    EXPECT_TRUE(name.ends_with("123.jpg")) << name;
    EXPECT_EQ(name.find_first_not_of("0123456789"), 13u);
}

}  // namespace
}  // namespace messaging
