#pragma once
// The animated loading picture shown while a list query runs. It keeps moving during blocking
// requests, since those keep the event loop (and so the movie's timer) running.
#include <QLabel>
#include <QMovie>

namespace ui {

class LoadingPicture : public QLabel {
    Q_OBJECT
  public:
    LoadingPicture(QWidget* parent, const QString& objectName, QRect geometry);

    void Start();  // show and animate
    void Stop();   // hide
    QMovie& movie() { return movie_; }

  private:
    QMovie movie_;
};

}  // namespace ui
