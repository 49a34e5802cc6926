#include "messaging/animated_pictures.h"

#include <QTextDocument>
#include <QTextEdit>

#include "messaging/image_convert.h"

namespace messaging {

AnimatedPictures::AnimatedPictures(QTextEdit* editor, int width)
    : QObject(editor), editor_(editor), width_(width) {}

QImage AnimatedPictures::Picture(const QUrl& name, const QByteArray& bytes) {
    const QString key = name.toString();
    if (const auto found = animations_.constFind(key); found != animations_.constEnd())
        return FitWidth((*found)->movie->currentImage(), width_);

    auto animation = std::make_shared<Animation>();
    animation->bytes = std::make_unique<QBuffer>();
    animation->bytes->setData(bytes);
    animation->movie = std::make_unique<QMovie>(animation->bytes.get());
    if (!animation->movie->isValid() || animation->movie->frameCount() <= 1)
        return FitWidth(QImage::fromData(bytes), width_);

    QMovie* movie = animation->movie.get();
    connect(movie, &QMovie::frameChanged, this, [this, movie, name] {
        // The document may have been rewritten meanwhile; it shows the frame wherever the picture is.
        editor_->document()->addResource(QTextDocument::ImageResource, name,
                                         FitWidth(movie->currentImage(), width_));
        editor_->viewport()->update();
    });
    animations_.insert(key, animation);
    movie->start();
    return FitWidth(movie->currentImage(), width_);
}

}  // namespace messaging
