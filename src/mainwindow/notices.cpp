#include "mainwindow/notices.h"

namespace mainwindow {

QStringList Notices() {
    return {
        QStringLiteral("佣金比例会根据用户推荐的数量而逐级提高，佣金比例提高后会收到系统短信通知"),
        QStringLiteral(
            "子级代理是推荐代理的下属用户，用户A推荐用户B，用户B推荐了用户C，用户B属于A的推荐代理用户，"
            "用户C属于A的子级代理用户，最多只存在ABC三级关系"),
        QStringLiteral("用户获得的佣金会累计显示在可用资金，用户可用于开通自己或其它用户的软件权限等"),
        QStringLiteral("区域代理为商业代理，可联系客服获取区域代理权限"),
        QStringLiteral("独享区域代理单独拥有地区，不与其他代理商共享区域"),
        QStringLiteral("共享区域代理与其他代理商共同拥有地区"),
    };
}

int NextNoticeIndex(int index, int count) {
    const int next = index + 1;
    return next > count ? 1 : next;
}

}  // namespace mainwindow
