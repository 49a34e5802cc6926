#include "ui/loading_picture.h"

namespace ui {

LoadingPicture::LoadingPicture(QWidget* parent, const QString& objectName, QRect geometry)
    : QLabel(parent), movie_(":/lnldl/images/loading.gif") {
    setObjectName(objectName);
    setGeometry(geometry);
    setMovie(&movie_);
    hide();
}

void LoadingPicture::Start() {
    show();
    raise();
    movie_.start();
}

void LoadingPicture::Stop() {
    movie_.stop();
    hide();
}

}  // namespace ui
