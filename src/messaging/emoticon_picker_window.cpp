#include "messaging/emoticon_picker_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

#include "messaging/chat_pictures.h"
#include "messaging/emoticon_grid.h"

namespace messaging {
namespace {

// The preview shows an emoticon at this side inside its 70-pixel box.
constexpr int kPreviewSide = 64;

}  // namespace

EmoticonCell::EmoticonCell(QWidget* parent, int row, int column)
    : QLabel(parent), row_(row), column_(column) {
    setObjectName(QStringLiteral("图片框1_%1_%2").arg(row).arg(column));
    setProperty("tag", tag());
    const CellPlace place = EmoticonCellPlace(row, column);
    setGeometry(place.left, place.top, kEmoticonCellSize, kEmoticonCellSize);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
}

QString EmoticonCell::tag() const {
    return QStringLiteral("%1,%2").arg(row_).arg(column_);
}

void EmoticonCell::ShowFile(const QString& file) {
    // Clearing first means a missing file leaves an empty cell; its empty file() tells Hover and
    // Choose to do nothing with it.
    Clear();
    if (!QFileInfo::exists(file)) return;
    file_ = file;
    movie_ = std::make_unique<QMovie>(file);
    setMovie(movie_.get());
    // Gives the cell a still first frame until SetAnimated starts the movie.
    movie_->jumpToFrame(0);
    const int number = EmoticonNumber(row_, column_);
    setAccessibleName(QStringLiteral("表情%1").arg(number));
    setToolTip(accessibleName());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void EmoticonCell::Clear() {
    // The label lets go of the movie before the next line destroys it, since the cell and not the
    // label owns it.
    setMovie(nullptr);
    movie_.reset();
    file_.clear();
    QLabel::clear();
    setAccessibleName(QString());
    setFocusPolicy(Qt::NoFocus);
    unsetCursor();
}

void EmoticonCell::SetAnimated(bool running) {
    if (!movie_) return;
    if (running)
        movie_->start();
    else
        movie_->stop();
}

void EmoticonCell::enterEvent(QEnterEvent* event) {
    emit hovered(this);
    QLabel::enterEvent(event);
}

void EmoticonCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit chosen(this);
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void EmoticonCell::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit chosen(this);
        return;
    }
    QLabel::keyPressEvent(event);
}

EmoticonPickerWindow::EmoticonPickerWindow(QWidget* owner, ChatFolders folders,
                                           std::function<void(const QString& html)> insert)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint),
      folders_(std::move(folders)),
      insert_(std::move(insert)),
      高级选择夹1(new QTabWidget(this)),
      图片框1(new QLabel(高级选择夹1)),
      图片框2(new QLabel(高级选择夹1)) {
    setObjectName(QStringLiteral("EmoticonPickerWindow"));
    setWindowTitle(QStringLiteral("表情"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("messaging--EmoticonPickerWindow { background: #202838; border: 1px solid #4a5a78; }"
                       "QTabWidget::pane { background: #161b25; border: 1px solid #4a5a78; }"
                       "QTabWidget > QWidget { background: #161b25; }"
                       "QTabBar::tab { background: #2b3446; color: #ffffff; padding: 1px 12px; border: 1px "
                       "solid #4a5a78; }"));
    resize(380, 232);

    高级选择夹1->setObjectName(QStringLiteral("高级选择夹1"));
    高级选择夹1->setAccessibleName(QStringLiteral("表情"));
    高级选择夹1->setGeometry(3, 3, 374, 226);
    高级选择夹1->addTab(new QWidget, QStringLiteral("默认"));

    图片框1->setObjectName(QStringLiteral("图片框1"));
    图片框1->setGeometry(3, 24, kEmoticonCellSize, kEmoticonCellSize);
    图片框1->hide();
    图片框2->setObjectName(QStringLiteral("图片框2"));
    图片框2->setGeometry(kPreviewLeftSide, 24, 70, 70);
    图片框2->setAlignment(Qt::AlignCenter);
    图片框2->setStyleSheet(QStringLiteral("QLabel { background: #000000; border: 1px solid #006699; }"));
    图片框2->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    图片框2->installEventFilter(this);
    图片框2->hide();
    // Each frame is scaled smoothly: the movie's own scaling draws a small emoticon in blocks.
    connect(&previewMovie_, &QMovie::frameChanged, 图片框2, [this] {
        const qreal ratio = 图片框2->devicePixelRatioF();
        const int side = qRound(kPreviewSide * ratio);
        QPixmap frame = QPixmap::fromImage(
            previewMovie_.currentImage().scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        frame.setDevicePixelRatio(ratio);
        图片框2->setPixmap(frame);
    });

    // The cells copy the template box, in row order; emoticon n sits in cell n.
    for (int r = 1; r <= kEmoticonRows; ++r) {
        for (int c = 1; c <= kEmoticonColumns; ++c) {
            auto* cell = new EmoticonCell(高级选择夹1, r, c);
            cell->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #2b3446; }"));
            cell->Clear();
            const int number = EmoticonNumber(r, c);
            if (number <= kEmoticonCount)
                cell->ShowFile(QString::fromStdString(folders_.EmoticonFile(number)));
            connect(cell, &EmoticonCell::hovered, this, &EmoticonPickerWindow::Hover);
            connect(cell, &EmoticonCell::chosen, this, &EmoticonPickerWindow::Choose);
            cells_.push_back(cell);
        }
    }
    图片框2->raise();
}

void EmoticonPickerWindow::ShowAtMouse() {
    const QPoint mouse = QCursor::pos();
    // Half the width of 380 is 190, which centres the window on the pointer; 252 is the height of
    // 232 plus 20, so the window ends 20 pixels above it.
    setGeometry(mouse.x() - 190, mouse.y() - 252, 380, 232);
    show();
    raise();
    activateWindow();
    if (EmoticonCell* first = Cell(1, 1)) first->setFocus();
}

EmoticonCell* EmoticonPickerWindow::Cell(int row, int column) const {
    if (row < 1 || row > kEmoticonRows || column < 1 || column > kEmoticonColumns) return nullptr;
    // Relies on the constructor's row order: cell (2, 1) is at index 16.
    return cells_[static_cast<std::size_t>((row - 1) * kEmoticonColumns + column - 1)];
}

void EmoticonPickerWindow::Hover(EmoticonCell* cell) {
    if (cell->file().isEmpty()) {
        图片框2->hide();
        return;
    }
    // The 70-pixel preview covers columns 1-4 at left edge 3 and columns 13-16 at 302, so only
    // these columns make it move. Entering column 2 with the preview at 3 sends it to 302; column
    // 8 leaves it where it is.
    图片框2->move(PreviewLeftFor(cell->column(), 图片框2->x()), 24);
    previewMovie_.stop();
    previewMovie_.setFileName(cell->file());
    previewMovie_.start();
    图片框2->show();
}

void EmoticonPickerWindow::HoverPreview() {
    图片框2->move(PreviewLeftAway(图片框2->x()), 24);
}

void EmoticonPickerWindow::Choose(EmoticonCell* cell) {
    if (cell->file().isEmpty()) return;
    const int number = EmoticonNumber(cell->row(), cell->column());
    const QString file = QString::fromStdString(folders_.EmoticonFile(number));
    // The callback may already move the activation to the composer, and changeEvent then hides the
    // window; the hide() below does no harm in that case.
    if (insert_) insert_(PictureHtml(file));
    // The composer takes the focus; the picker goes with the activation.
    hide();
}

void EmoticonPickerWindow::changeEvent(QEvent* event) {
    // This event comes when activation is gained as well as lost, so isActiveWindow() tells the
    // two apart.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) hide();
    QWidget::changeEvent(event);
}

void EmoticonPickerWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EmoticonPickerWindow::closeEvent(QCloseEvent* event) {
    hide();
    // Refusing the close leaves the window merely hidden, so ShowAtMouse can bring the same cells
    // back.
    event->ignore();
}

void EmoticonPickerWindow::showEvent(QShowEvent* event) {
    // Cells without a movie ignore the call.
    for (EmoticonCell* cell : cells_) cell->SetAnimated(true);
    QWidget::showEvent(event);
}

void EmoticonPickerWindow::hideEvent(QHideEvent* event) {
    for (EmoticonCell* cell : cells_) cell->SetAnimated(false);
    previewMovie_.stop();
    QWidget::hideEvent(event);
}

bool EmoticonPickerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == 图片框2 && event->type() == QEvent::Enter) HoverPreview();
    return QWidget::eventFilter(watched, event);
}

}  // namespace messaging
