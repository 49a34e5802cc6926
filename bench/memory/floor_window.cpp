// The floor of the client's memory: what any Qt Widgets program showing the main window's text
// in the main window's size and face needs, with the HTTP library the client loads. A bare window
// of 1218 x 614 (frameless, as the client's skinned window), libcurl opened by name and set up with
// curl_global_init as the client's first request does, and one label holding the texts the main
// window shows after the login (toolbar, headers, the demo list's first page) in the client's one
// face: the "宋体" stand-in, its regular style, 12 pixels.
#include <curl/curl.h>
#include <dlfcn.h>

#include <QApplication>
#include <QLabel>
#include <cstdio>

namespace {

// The main window's texts after the login as daili001 against the demo data.
const char* const kMainWindowText =
    "佣金比例会根据用户推荐的数量而逐级提高，佣金比例提高后会收到系统短信通知\n"
    "查询收入 刷新(F5) 消息中心 3 个人中心 联系客服 推广连接 充值中心 查找用户 2027 推荐+子级代理\n"
    "序号 用户账号 状态 所属类型 累计佣金 用户手机号 注册时间 备注\n"
    "1 huang7709 正常 推荐代理 348.00元 18817246360 2026-11-12 13:16:44\n"
    "1(1) liu2912 正常 子级代理 10.00元 18691424831 2026-12-13 15:29:52\n"
    "1(2) huang2411 正常 子级代理 156.00元 2026-11-30 14:25:17\n"
    "1(3) 王强 冻结 子级代理 239.00元 18649870685 2026-11-25 12:29:58 同事\n"
    "2 13875818108 正常 推荐代理 50.00元 13875818108 2026-09-26 02:42:35\n"
    "3(1) 王艳 正常 子级代理 13.00元 18653336385 2026-10-11 23:12:44\n"
    "5 18635636597 正常 推荐代理 42.00元 18635636597 2026-04-26 02:45:40 老客户\n"
    "5(2) 周洋 冻结 子级代理 23.00元 15047963975 2026-09-09 03:10:28\n"
    "5(3) chen1881 wang4484 zhao4469 li8842 6(3) 7 朱桂英 已回访 1/3";

// libcurl as the client has it: opened by name at the first request, then set up once.
bool LoadCurl() {
    void* library = dlopen("libcurl.so.4", RTLD_NOW);
    if (library == nullptr) return false;
    using GlobalInit = CURLcode (*)(long);
    auto init = reinterpret_cast<GlobalInit>(dlsym(library, "curl_global_init"));
    return init != nullptr && init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (!LoadCurl()) std::fputs("memory_floor_window: libcurl could not be set up\n", stderr);
    QFont font;
    font.setFamilies({"SimSun", "宋体", "Noto Serif CJK SC", "Noto Sans CJK SC"});
    font.setPixelSize(12);
    font.setStyleName(QStringLiteral("Regular"));
    application.setFont(font);
    QWidget window;
    window.setWindowTitle(QStringLiteral("memory floor"));
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setFixedSize(1218, 614);
    QLabel label(QString::fromUtf8(kMainWindowText), &window);
    label.setGeometry(24, 8, 1168, 598);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.show();
    return QApplication::exec();
}
