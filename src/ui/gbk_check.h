#pragma once
// Text the agent typed that goes to the service as GBK (remarks, the identity, accounts,
// passwords), unlike a message, which is HTML and carries other characters as character
// references. GBK cannot hold every character: such text is refused before it is sent, naming
// what the service could not keep, never sent with "?" in its place.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace ui {

struct TypedField {
    QString caption;      // the field as the message names it: "备注"
    QString text;         // what the agent typed
    bool secret = false;  // a password: its characters are not shown
};

// The characters of `text` that GBK cannot hold, each once, in the order typed.
QStringList CharactersOutsideGbk(const QString& text);

// The refusal for the fields holding such characters, one line a field; empty when every field
// can be sent.
QString OutsideGbkNotice(const std::vector<TypedField>& fields);

// Called before every send of typed plain text: true when every field can be sent; otherwise the
// agent is told what to change in a system message box (over modal windows too) and nothing may
// be sent.
bool SendableAsGbk(QWidget* owner, const std::vector<TypedField>& fields);

}  // namespace ui
