#include "messaging/animated_pictures.h"

#include <QEvent>
#include <QImageReader>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

#include "messaging/image_convert.h"

namespace messaging {

AnimatedPictures::AnimatedPictures(QTextEdit* editor, int width, bool budgeted)
    : QObject(editor), editor_(editor), width_(width), budgeted_(budgeted) {
    editor_->installEventFilter(this);
}

void AnimatedPictures::Clear() {
    animations_.clear();
    stills_.clear();
    refused_.clear();
    budget_ = PictureBudget();
    framesShown_ = 0;
}

int AnimatedPictures::Playing() const {
    return static_cast<int>(std::count_if(animations_.begin(), animations_.end(), [](const auto& animation) {
        return animation->movie->state() == QMovie::Running;
    }));
}

qint64 AnimatedPictures::HeldBytes() const {
    qint64 held = 0;
    for (const auto& animation : animations_)
        held += animation->bytes->size() + 2 * 4 * animation->framePixels;
    for (const QImage& still : stills_) held += still.sizeInBytes();
    return held;
}

QImage AnimatedPictures::Picture(const QUrl& name, const QByteArray& bytes) {
    const QString key = name.toString();
    if (const auto found = animations_.constFind(key); found != animations_.constEnd())
        return FitWidth((*found)->movie->currentImage(), width_);
    if (const auto found = stills_.constFind(key); found != stills_.constEnd()) return *found;
    if (refused_.contains(key)) return {};

    // The header alone tells the size and the number of frames; nothing is decoded yet.
    QByteArray header = bytes;
    QBuffer buffer(&header);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const int frames = reader.supportsAnimation() ? std::max(1, reader.imageCount()) : 1;
    const qint64 framePixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
    if (framePixels <= 0 || (budgeted_ && !budget_.TakeBytes(bytes.size()))) {
        refused_.insert(key);
        return {};
    }
    if (frames > 1 && (!budgeted_ || budget_.TakeMoving(framePixels, frames)))
        return Animate(name, bytes, framePixels);
    // A still picture, or an animation too costly to move: its first frame.
    return Still(key, bytes, framePixels);
}

QImage AnimatedPictures::Still(const QString& key, const QByteArray& bytes, qint64 pixels) {
    if (budgeted_ && !budget_.TakePixels(pixels)) {
        refused_.insert(key);
        return {};
    }
    const QImage shown = FitWidth(QImage::fromData(bytes), width_);
    if (shown.isNull()) {
        refused_.insert(key);
        return {};
    }
    stills_.insert(key, shown);
    return shown;
}

QImage AnimatedPictures::Animate(const QUrl& name, const QByteArray& bytes, qint64 framePixels) {
    auto animation = std::make_shared<Animation>();
    animation->bytes = std::make_unique<QBuffer>();
    animation->bytes->setData(bytes);
    animation->movie = std::make_unique<QMovie>(animation->bytes.get());
    animation->framePixels = framePixels;
    QMovie* movie = animation->movie.get();
    Animation* self = animation.get();
    connect(movie, &QMovie::frameChanged, this, [this, movie, name] {
        ++framesShown_;
        // The document may have been rewritten meanwhile; it shows the frame wherever the picture is.
        editor_->document()->addResource(QTextDocument::ImageResource, name,
                                         FitWidth(movie->currentImage(), width_));
        editor_->viewport()->update();
    });
    // A picture that played its rounds stays as it ended, also once its window is shown again.
    connect(movie, &QMovie::finished, this, [self] { self->spent = true; });
    animations_.insert(name.toString(), animation);
    // Hidden, it shows its first frame and moves once the editor is shown.
    if (editor_->isVisible()) {
        movie->start();
    } else {
        movie->jumpToFrame(0);
    }
    return FitWidth(movie->currentImage(), width_);
}

void AnimatedPictures::Pause(bool paused) {
    for (const auto& animation : animations_) {
        QMovie* movie = animation->movie.get();
        if (paused && movie->state() == QMovie::Running) movie->setPaused(true);
        if (!paused && movie->state() == QMovie::Paused) movie->setPaused(false);
        if (!paused && movie->state() == QMovie::NotRunning && !animation->spent) movie->start();
    }
}

bool AnimatedPictures::eventFilter(QObject* watched, QEvent* event) {
    // Nothing is decoded for a window nobody sees (a closed message window is only hidden).
    if (watched == editor_ && event->type() == QEvent::Hide) Pause(true);
    if (watched == editor_ && event->type() == QEvent::Show) Pause(false);
    return QObject::eventFilter(watched, event);
}

}  // namespace messaging
