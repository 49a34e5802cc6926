/*
 * Plays an animated picture in a label between Start and Stop and hides the label the rest of the
 * time.
 */
#include "ui/loading_picture.h"

#include "ui/controls.h"

namespace ui {

LoadingPicture::LoadingPicture(QWidget* parent, const QString& objectName, QRect geometry) : QLabel(parent) {
    setObjectName(objectName);
    setGeometry(geometry);
    movie_.setFileName(PictureFor(QStringLiteral(":/lnldl/images/loading.gif"), devicePixelRatioF()));
    setMovie(&movie_);
    hide();
}

void LoadingPicture::Start() {
    show();
    // Lifts it above sibling widgets that would cover it.
    raise();
    movie_.start();
}

void LoadingPicture::Stop() {
    movie_.stop();
    hide();
}

}  // namespace ui
