/*
 * Checks how the address of a picture in a message is sorted into web picture, numbered emoticon
 * or neither. The address alone decides in the first test; in the second the service's base
 * address is passed too, which narrows what counts as a web picture on that host. The last test
 * covers the host extraction by itself.
 */
#include "messaging/picture_source.h"

#include <gtest/gtest.h>

namespace messaging {
namespace {

TEST(PictureSources, WebEmoticonOrNothing) {
    struct Case {
        const char* source;
        PictureKind kind;
        int emoticon;
    };
    // An emoticon needs a folder named face directly before a file numbered 1 to 99 without a
    // leading zero, so 07, 0 and 100 are refused. Slash direction, letter case and the scheme make
    // no difference: even the ftp address gives emoticon 1.
    for (const Case c : {
             Case{"http://127.0.0.1:18080/soft/lnl/lnl/lnlupload/chat/ab_1.jpg", PictureKind::Web, 0},
             Case{"HTTPS://example.com/a.gif", PictureKind::Web, 0},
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
         }) {
        const PictureSource source = ClassifyPicture(c.source);
        EXPECT_EQ(source.kind, c.kind) << c.source;
        EXPECT_EQ(source.emoticon, c.emoticon) << c.source;
    }
}

// On the service's own host only the stored pictures are fetched: the request carries the session.
TEST(PictureSources, ServicePagesAreNoPictures) {
    const std::string base = "http://127.0.0.1:18080/";
    struct Case {
        std::string source;
        PictureKind kind;
    };
    // The host is compared without port or user name, so another port on the service's host is
    // still the service, while a longer host name that merely begins the same is a different one.
    // Dot segments are refused, plain or percent-encoded, because a path that starts in the upload
    // folder could otherwise resolve to a page outside it.
    for (const Case& c : {
             Case{base + "soft/lnl/lnl/lnlupload/chat/ab_1.jpg", PictureKind::Web},
             Case{base + "soft/lnl/lnl/lnlupload/upload/0123456789abcdef.gif", PictureKind::Web},
             Case{"HTTP://127.0.0.1:18080/soft/lnl/lnl/lnlupload/chat/ab_1.jpg", PictureKind::Web},
             Case{base + "soft/lnl/lnldl/dqxx.asp?page=1&verson=1.1", PictureKind::Other},
             Case{"http://127.0.0.1:9999/soft/lnl/lnldl/dqxx.asp?page=1", PictureKind::Other},
             Case{"https://user@127.0.0.1/soft/lnl/lnldl/dxxnr.asp?bianhao=3", PictureKind::Other},
             Case{base + "soft/lnl/lnl/lnlupload/../../lnldl/dqxx.asp?page=1", PictureKind::Other},
             Case{base + "soft/lnl/lnl/lnlupload/%2E%2E/%2e%2e/lnldl/dqxx.asp", PictureKind::Other},
             Case{base + "soft/lnl/lnl/lnlupload/./x.jpg", PictureKind::Other},
             Case{"http://example.com/soft/lnl/lnldl/dqxx.asp?page=1", PictureKind::Web},
             Case{"http://127.0.0.1.example.com/a.jpg", PictureKind::Web},
         }) {
        EXPECT_EQ(ClassifyPicture(c.source, base).kind, c.kind) << c.source;
    }
    // a base under a folder: the picture folders are under it too
    EXPECT_EQ(ClassifyPicture("http://h/x/soft/lnl/lnl/lnlupload/chat/a.jpg", "http://h/x/").kind,
              PictureKind::Web);
    // Same host, but the path is not under the base's folder /x/, so it is not one of the stored
    // pictures.
    EXPECT_EQ(ClassifyPicture("http://h/soft/lnl/lnl/lnlupload/chat/a.jpg", "http://h/x/").kind,
              PictureKind::Other);
}

// The host comes back in lower case without user, password or port; an IPv6 host keeps its
// brackets. An address with no host or no scheme gives an empty string.
TEST(PictureSources, HostOfAnAddress) {
    EXPECT_EQ(HostOf("http://127.0.0.1:18080/a"), "127.0.0.1");
    EXPECT_EQ(HostOf("https://User:pw@Example.COM/a"), "example.com");
    EXPECT_EQ(HostOf("http://[::1]:8080/a"), "[::1]");
    EXPECT_EQ(HostOf("http://h?x"), "h");
    EXPECT_EQ(HostOf("file:///etc/passwd"), "");
    EXPECT_EQ(HostOf("no scheme"), "");
}

}  // namespace
}  // namespace messaging
