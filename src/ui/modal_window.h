#pragma once
// A skinned window that is modal and destroyed when it closes: a prompt, or a window that a caller
// opens over its own for one piece of work.
#include "ui/skinned_window.h"

namespace ui {

class ModalWindow : public SkinnedWindow {
    Q_OBJECT
  public:
    ModalWindow(QWidget* owner, const QString& title, QSize designSize);

    // Shows it modal over the whole application and returns at once.
    void Open();
    // Shows it modal and returns its result once it has closed (a local event loop runs
    // meanwhile). The window is gone, or about to go, when this returns.
    int Exec();
    // Sets the result and closes.
    void Done(int result);
    int result() const { return result_; }

  signals:
    void finished(int result);

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The result a close that is not Done's reports.
    void SetResult(int result) { result_ = result; }

  private:
    int result_ = 0;
};

}  // namespace ui
