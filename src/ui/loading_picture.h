#pragma once
// The animated loading picture shown while a list query runs. It keeps moving during blocking
// requests, since those keep the event loop (and so the movie's timer) running. While nobody can
// see it (its window hidden or minimised) the movie is paused, so an idle program does not wake for it.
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

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Runs the movie while started and in sight, pauses it otherwise.
    void Follow();

    QMovie movie_;
    bool started_ = false;
};

}  // namespace ui
