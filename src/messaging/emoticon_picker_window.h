#pragma once
// EmoticonPickerWindow: 8 x 16 cells of animated emoticons above the composer's emoticon button;
// a click inserts one at the composer's caret. Created once per composer, hidden when it loses
// activation or is closed.
#include <QLabel>
#include <QMovie>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <vector>

#include "messaging/chat_folders.h"

namespace messaging {

class EmoticonCell : public QLabel {
    Q_OBJECT
  public:
    EmoticonCell(QWidget* parent, int row, int column);

    int row() const { return row_; }
    int column() const { return column_; }
    // "r,c", the cell's tag.
    QString tag() const;
    // The emoticon file shown, empty for an empty cell.
    const QString& file() const { return file_; }
    void ShowFile(const QString& file);
    void Clear();
    void SetAnimated(bool running);

  signals:
    void hovered(EmoticonCell* cell);
    void chosen(EmoticonCell* cell);

  protected:
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int row_;
    int column_;
    QString file_;
    std::unique_ptr<QMovie> movie_;
};

class EmoticonPickerWindow : public QWidget {
    Q_OBJECT
  public:
    // `insert` puts an HTML fragment at the composer's caret and gives the composer the focus.
    EmoticonPickerWindow(QWidget* owner, ChatFolders folders,
                         std::function<void(const QString& html)> insert);

    // Left edge at the pointer's x - 190, top at its y - 252, 380 x 232; shown and active.
    void ShowAtMouse();
    EmoticonCell* Cell(int row, int column) const;
    QLabel* preview() const { return 图片框2; }

    // The pointer entered a cell / the preview; a cell was clicked.
    void Hover(EmoticonCell* cell);
    void HoverPreview();
    void Choose(EmoticonCell* cell);

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ChatFolders folders_;
    std::function<void(const QString&)> insert_;
    QTabWidget* 高级选择夹1;
    QLabel* 图片框1;  // the template the cells copy
    QLabel* 图片框2;  // the preview
    QMovie previewMovie_;
    std::vector<EmoticonCell*> cells_;
};

}  // namespace messaging
