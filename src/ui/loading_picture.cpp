/*
 * Plays an animation in a label only while it is started and can be seen. Start, show and hide
 * events and window state changes all lead to Follow, which compares the current conditions with
 * the movie's state.
 */
#include "ui/loading_picture.h"

#include <QEvent>

#include "ui/controls.h"

namespace ui {

LoadingPicture::LoadingPicture(QWidget* parent, const QString& objectName, QRect geometry) : QLabel(parent) {
    setObjectName(objectName);
    setGeometry(geometry);
    movie_.setFileName(PictureFor(QStringLiteral(":/lnldl/images/loading.gif"), devicePixelRatioF()));
    setMovie(&movie_);
    hide();
    // A minimised window keeps its children visible: its state changes are watched instead.
    window()->installEventFilter(this);
}

void LoadingPicture::Start() {
    started_ = true;
    show();
    raise();
    // Needed when the label was already visible, since show() then sends no event.
    Follow();
}

void LoadingPicture::Stop() {
    started_ = false;
    // Stopped, not paused, so the next Start plays from the first frame.
    movie_.stop();
    hide();
}

void LoadingPicture::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    Follow();
}

void LoadingPicture::hideEvent(QHideEvent* event) {
    QLabel::hideEvent(event);
    Follow();
}

bool LoadingPicture::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::WindowStateChange) Follow();
    return QLabel::eventFilter(watched, event);
}

void LoadingPicture::Follow() {
    const bool inSight = started_ && isVisible() && !window()->isMinimized();
    if (!inSight) {
        if (movie_.state() == QMovie::Running) movie_.setPaused(true);
    } else if (movie_.state() == QMovie::Paused) {
        // Resumes at the frame where it was paused.
        movie_.setPaused(false);
    } else if (movie_.state() == QMovie::NotRunning) {
        movie_.start();
    }
}

}  // namespace ui
