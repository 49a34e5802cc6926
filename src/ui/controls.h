#pragma once
// Skinned controls at their design places, named as the window's controls (member name and
// objectName alike), and the clickable picture box.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

QPushButton* MakeButton(QWidget* parent, const QString& objectName, const QString& caption, QRect geometry);
QLabel* MakeLabel(QWidget* parent, const QString& objectName, const QString& text, QRect geometry);
QLineEdit* MakeEdit(QWidget* parent, const QString& objectName, const QString& text, QRect geometry);

// A skinned picture box: shows one picture and reports left clicks.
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
