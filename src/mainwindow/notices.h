#pragma once
// The scrolling notice line: the six notices in turn, each sliding 32 pixels down into place.
#include <QString>
#include <QStringList>

namespace mainwindow {

QStringList Notices();

// What the notice line says when the online check finds the service out of reach (it stays until
// the service answers again), and once it answers again.
inline const QString kServiceUnreachable =
    QStringLiteral("无法连接服务器，请检查网络；连接恢复后这里会提示。");
inline const QString kServiceBack = QStringLiteral("已重新连接到服务器。");

// The index after `index` (1-based, 0 before the first), back to 1 after the last.
int NextNoticeIndex(int index, int count);

// The slide: the label starts 32 pixels above its place and comes down 4 pixels per step.
inline constexpr int kSlideDistance = 32;
inline constexpr int kSlideSteps = 8;
inline constexpr int kSlideStepMs = 100;
inline constexpr int kNoticePeriodMs = 5000;

// The label's offset from its place after `step` of kSlideSteps steps (0: the start).
constexpr int SlideOffset(int step) {
    return -kSlideDistance + step * (kSlideDistance / kSlideSteps);
}

}  // namespace mainwindow
