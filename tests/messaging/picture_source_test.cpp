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

}  // namespace
}  // namespace messaging
