#pragma once
// Animated GIF pictures inside a rich-text view or composer: the document holds one frame of each,
// and the frames follow one another as a browser shows them.
#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QMovie>
#include <QObject>
#include <QUrl>
#include <memory>

class QTextEdit;

namespace messaging {

class AnimatedPictures : public QObject {
    Q_OBJECT
  public:
    // `width`: frames wider than this are shown narrower.
    AnimatedPictures(QTextEdit* editor, int width);

    // The picture of `bytes` for the document's resource `name`: its first frame when it is an
    // animation (later frames replace it in the document), the picture itself otherwise, a null
    // image when the bytes hold no picture.
    QImage Picture(const QUrl& name, const QByteArray& bytes);
    // Stops and forgets every animation: the document they played in was replaced.
    void Clear() { animations_.clear(); }
    int Playing() const { return static_cast<int>(animations_.size()); }

  private:
    struct Animation {
        std::unique_ptr<QBuffer> bytes;
        std::unique_ptr<QMovie> movie;
    };
    QTextEdit* editor_;
    int width_;
    QHash<QString, std::shared_ptr<Animation>> animations_;
};

}  // namespace messaging
