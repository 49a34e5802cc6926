#pragma once
// The pictures inside a rich-text view or composer: the document holds one frame of each, and the
// frames of an animation follow one another as a browser shows them, while the editor is shown.
#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QMovie>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <memory>
#include <optional>

#include "messaging/picture_budget.h"

class QTextEdit;

namespace messaging {

class AnimatedPictures : public QObject {
    Q_OBJECT
  public:
    // `width`: frames wider than this are shown narrower. `budgeted`: every page's pictures are
    // held to a PictureBudget (pictures others sent); without it nothing is refused (the agent's
    // own pictures in the composer).
    AnimatedPictures(QTextEdit* editor, int width, bool budgeted = false);

    // The picture of `bytes` for the document's resource `name`: its first frame when it is an
    // animation (later frames replace it in the document), the picture itself otherwise, a null
    // image when the bytes hold no picture or the page's budget has no room for it. Only the
    // header is read before the budget is asked.
    QImage Picture(const QUrl& name, const QByteArray& bytes);
    // Stops and forgets every picture, and starts a fresh budget: the document was replaced.
    void Clear();
    // Animations moving now; they pause while the editor is hidden.
    int Playing() const;
    int Animations() const { return static_cast<int>(animations_.size()); }
    // What the pictures of the page hold: their files, the decoded frames of the animations (the
    // reader's and the one shown: two each) and the still pictures as shown.
    qint64 HeldBytes() const;
    const PictureBudget& budget() const { return budget_; }
    // Frames of animations put into the document since the page began.
    qint64 FramesShown() const { return framesShown_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Animation {
        std::unique_ptr<QBuffer> bytes;
        std::unique_ptr<QMovie> movie;
        qint64 framePixels = 0;
        bool spent = false;  // played its rounds: it stays as it ended
    };
    QImage Still(const QString& key, const QByteArray& bytes, qint64 pixels);
    QImage Animate(const QUrl& name, const QByteArray& bytes, qint64 framePixels);
    void Pause(bool paused);

    QTextEdit* editor_;
    int width_;
    bool budgeted_;
    PictureBudget budget_;
    QHash<QString, std::shared_ptr<Animation>> animations_;
    QHash<QString, QImage> stills_;  // as shown
    QSet<QString> refused_;
    qint64 framesShown_ = 0;
};

}  // namespace messaging
