#pragma once
// Skinned controls at their design places, named as the window's controls (member name and
// objectName alike), and the clickable picture box.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <type_traits>

namespace ui {

// A control constructed from its text (label, edit box, check box, radio button), at its design
// place and named.
template <typename T>
T* MakeTextControl(QWidget* parent, const QString& objectName, const QString& text, QRect geometry) {
    static_assert(!std::is_base_of_v<QLabel, T>, "a label comes from MakeLabel, which shows plain text");
    auto* control = new T(text, parent);
    control->setObjectName(objectName);
    control->setGeometry(geometry);
    return control;
}

QPushButton* MakeButton(QWidget* parent, const QString& objectName, const QString& caption, QRect geometry);
// A label shows its text as it stands, never as rich text: what it is given may come from the
// service or a peer, and Qt's guessing format would draw `<img src="/any/local/file">` (or read
// it until the program ends) and lay out any depth of tables.
QLabel* MakeLabel(QWidget* parent, const QString& objectName, const QString& text, QRect geometry);
QLineEdit* MakeEdit(QWidget* parent, const QString& objectName, const QString& text, QRect geometry);

// The file of a built-in picture for a screen of the given pixel ratio: "name@2x.png" beside
// "name.png" where the screen has more pixels than the design and that file is there, so the
// picture stays sharp at 200 % (Qt's icons and stylesheets choose the same way). Loaded, the @2x
// file reports its pixel ratio and keeps the design size on screen.
QString PictureFor(const QString& resource, qreal devicePixelRatio);

// A skinned picture box: shows one picture, sharp at the screen's scale, and reports left clicks.
class PictureBox : public QLabel {
    Q_OBJECT
  public:
    PictureBox(QWidget* parent, const QString& objectName, QRect geometry);

    void ShowPicture(const QString& resource);
    const QString& picture() const { return picture_; }

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString picture_;
};

}  // namespace ui
