#pragma once
// A label whose text changes (a page count, a hint, a result, a count, a balance): a screen reader
// hears "<role>：<text>", kept in step with every setText, so a fixed name never hides what it
// shows. A label whose text carries its own caption ("可用余额：80.00元") takes an empty role.
#include <QLabel>

namespace ui {

// The role of a window's loading and message line.
inline const QString kHintRole = QStringLiteral("提示");

class SpokenLabel : public QLabel {
    Q_OBJECT
  public:
    SpokenLabel(QWidget* parent, const QString& objectName, const QString& role, const QString& text,
                QRect geometry);

    // Hide QLabel's: the accessible name follows the text (Qt then sends NameChanged).
    void setText(const QString& text);
    void clear();

    const QString& role() const { return role_; }

  signals:
    // After every setText and clear, so that what follows the label (a tray icon's count) keeps up.
    void textChanged(const QString& text);

  private:
    QString role_;
};

// The accessible name of a label with `role` showing `text`: "<role>：<text>", the role alone while
// it shows nothing, the text alone without a role. Markup is read as its plain text.
QString SpokenName(const QString& role, const QString& text, bool markup);

}  // namespace ui
