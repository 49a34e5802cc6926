#include "messaging/picture_source.h"

#include <gtest/gtest.h>

namespace messaging {
namespace {

TEST(PictureSources, EmoticonsComeFromTheLocalFolder) {
    struct Case {
        const char* source;
        PictureKind kind;
        int emoticon;
    };
    for (const Case c : {
             Case{"file:///C:/Program Files/lnldl/liaotian/face/12.GIF", PictureKind::Emoticon, 12},
             Case{"C:\\lnldl\\liaotian\\face\\99.gif", PictureKind::Emoticon, 99},
             Case{"file:///home/a/.local/share/lnldl/liaotian/FACE/1.Gif", PictureKind::Emoticon, 1},
             Case{"file:///C:/lnldl/liaotian/face/100.GIF", PictureKind::Other, 0},
             Case{"file:///C:/lnldl/liaotian/face/0.GIF", PictureKind::Other, 0},
             Case{"file:///C:/lnldl/liaotian/face/07.GIF", PictureKind::Other, 0},
             Case{"file:///C:/lnldl/liaotian/jpg/1.GIF", PictureKind::Other, 0},
             Case{"file:///etc/passwd", PictureKind::Other, 0},
             Case{"ftp://host/face/1.GIF", PictureKind::Emoticon, 1},
             Case{"face/x.GIF", PictureKind::Other, 0},
             Case{"", PictureKind::Other, 0},
             // without a service (the composer) no web picture is fetched
             Case{"http://127.0.0.1:18080/soft/lnl/lnl/lnlupload/chat/ab_1.jpg", PictureKind::Other, 0},
         }) {
        const PictureSource source = ClassifyPicture(c.source);
        EXPECT_EQ(source.kind, c.kind) << c.source;
        EXPECT_EQ(source.emoticon, c.emoticon) << c.source;
    }
}

// Only the service's own picture folders are fetched: the request carries the session, and a
// picture anywhere else tells its host when and where the agent reads.
TEST(PictureSources, OnlyTheServicesPictureFoldersAreFetched) {
    const std::string base = "http://127.0.0.1:18080/";
    const std::string chat = base + "soft/lnl/lnl/lnlupload/chat/";
    struct Case {
        std::string source;
        PictureKind kind;
    };
    for (const Case& c : {
             Case{chat + "ab_1.jpg", PictureKind::Service},
             Case{chat + "0a1b2c3d_5.GIF.jpg", PictureKind::Service},
             Case{base + "soft/lnl/lnl/lnlupload/upload/0123456789abcdef.gif", PictureKind::Service},
             Case{"HTTP://127.0.0.1:18080/soft/lnl/lnl/lnlupload/chat/ab_1.jpg", PictureKind::Service},
             // other hosts: another port is another host
             Case{"http://127.0.0.1:9999/soft/lnl/lnl/lnlupload/chat/ab_1.jpg", PictureKind::Other},
             Case{"http://127.0.0.1/soft/lnl/lnl/lnlupload/chat/ab_1.jpg", PictureKind::Other},
             Case{"https://127.0.0.1:18080/soft/lnl/lnl/lnlupload/chat/ab_1.jpg", PictureKind::Other},
             Case{"http://example.com/soft/lnl/lnl/lnlupload/chat/ab_1.jpg", PictureKind::Other},
             Case{"HTTPS://example.com/a.gif", PictureKind::Other},
             Case{"http://127.0.0.1:18080.example.com/soft/lnl/lnl/lnlupload/chat/a.jpg", PictureKind::Other},
             Case{"http://127.0.0.1:18080@example.com/soft/lnl/lnl/lnlupload/chat/a.jpg", PictureKind::Other},
             Case{"http://user@127.0.0.1:18080/soft/lnl/lnl/lnlupload/chat/a.jpg", PictureKind::Other},
             Case{"http://192.168.1.1/cgi-bin/reboot", PictureKind::Other},
             // other folders and pages of the service
             Case{base + "soft/lnl/lnldl/dqxx.asp?page=1&verson=1.1", PictureKind::Other},
             Case{base + "soft/lnl/lnldl/dxxnr.asp?history_time=1&bianhao=3", PictureKind::Other},
             Case{base + "soft/lnl/lnl/lnlupload/upchat.asp", PictureKind::Other},
             Case{base + "soft/lnl/lnl/lnlupload/a.jpg", PictureKind::Other},
             Case{chat, PictureKind::Other},
             Case{chat + "sub/a.jpg", PictureKind::Other},
             Case{chat + "a.jpg?x=1", PictureKind::Other},
             Case{chat + "a.jpg#top", PictureKind::Other},
             Case{chat + "a.jpg/", PictureKind::Other},
             Case{chat + "图.jpg", PictureKind::Other},
             // backslashes, encoded bytes and dot segments however spelled
             Case{chat + "..\\..\\..\\lnldl\\dqxx.asp", PictureKind::Other},
             Case{chat + "a\\b.jpg", PictureKind::Other},
             Case{base + "soft/lnl/lnl/lnlupload/chat\\..\\..\\lnldl\\dqxx.asp", PictureKind::Other},
             Case{base + "soft/lnl/lnl/lnlupload/chat%5C..%5C..%5Clnldl%5Cdqxx.asp", PictureKind::Other},
             Case{base + "soft/lnl/lnl/lnlupload/chat%5c..%5c..%5clnldl%5cdqxx.asp", PictureKind::Other},
             Case{chat + "..%5C..%5Clnldl%5Cdqxx.asp", PictureKind::Other},
             Case{chat + "..%5c..%5clnldl%5cdqxx.asp", PictureKind::Other},
             Case{chat + "%2e%2e/%2e%2e/%2e%2e/lnldl/dqxx.asp", PictureKind::Other},
             Case{chat + "%2E%2E/x.jpg", PictureKind::Other},
             Case{chat + ".%2e/x.jpg", PictureKind::Other},
             Case{chat + "../../../lnldl/dqxx.asp", PictureKind::Other},
             Case{chat + "./a.jpg", PictureKind::Other},
             Case{chat + "..", PictureKind::Other},
             Case{chat + ".hidden.jpg", PictureKind::Other},
             Case{chat + "a%2Ejpg", PictureKind::Other},
             Case{base + "soft/lnl/lnl/lnlupload/chat/../chat/a.jpg", PictureKind::Other},
             Case{base + "soft/lnl/lnl/lnlupload/./chat/a.jpg", PictureKind::Other},
             Case{base + "soft/lnl/lnl/lnlupload\\chat\\a.jpg", PictureKind::Other},
             Case{base + "soft/lnl/lnl/lnlupload%2Fchat%2Fa.jpg", PictureKind::Other},
             // local files and bare paths are never read
             Case{"file:///etc/passwd", PictureKind::Other},
             Case{"file://127.0.0.1:18080/soft/lnl/lnl/lnlupload/chat/ab_1.jpg", PictureKind::Other},
             Case{"/soft/lnl/lnl/lnlupload/chat/ab_1.jpg", PictureKind::Other},
             Case{"soft/lnl/lnl/lnlupload/chat/ab_1.jpg", PictureKind::Other},
             Case{"//127.0.0.1:18080/soft/lnl/lnl/lnlupload/chat/ab_1.jpg", PictureKind::Other},
             Case{"C:\\Windows\\win.ini", PictureKind::Other},
             Case{"javascript:alert(1)", PictureKind::Other},
         }) {
        EXPECT_EQ(ClassifyPicture(c.source, base).kind, c.kind) << c.source;
    }
    // a base under a folder: the picture folders are under it too
    EXPECT_EQ(ClassifyPicture("http://h/x/soft/lnl/lnl/lnlupload/chat/a.jpg", "http://h/x/").kind,
              PictureKind::Service);
    EXPECT_EQ(ClassifyPicture("http://h/soft/lnl/lnl/lnlupload/chat/a.jpg", "http://h/x/").kind,
              PictureKind::Other);
    EXPECT_EQ(ClassifyPicture("http://h/X/soft/lnl/lnl/lnlupload/chat/a.jpg", "http://h/x/").kind,
              PictureKind::Other);
}

}  // namespace
}  // namespace messaging
