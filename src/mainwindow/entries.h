#pragma once
// The entries of the main window's toolbar and of the user list's row menu. Each subsystem adds its
// own from its wiring (src/app/wire_<subsystem>.cpp); the main window shows them in the order of
// their numbers, so that a new entry changes no file of the main window.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace mainwindow {

struct Entry {
    // Its place in the order: the toolbar counts its items separators included (the button of item
    // n is 按钮_工具条_n), the menu from 1.
    int item = 0;
    QString text;
    QString icon;  // a picture of the resources; empty: the list's default picture
    std::function<void()> action;
};

class Entries : public QObject {
    Q_OBJECT
  public:
    // `takes` says which numbers the list has places for.
    Entries(QObject* parent, QString defaultIcon, std::function<bool(int)> takes);

    // Adds `entry` in the order of the numbers. A number already taken, or one without a place,
    // adds nothing: false.
    bool Add(Entry entry);
    // The action of `item`; nothing for a number without an entry or an entry without an action.
    void Run(int item) const;

    const std::vector<Entry>& list() const { return entries_; }
    int size() const { return static_cast<int>(entries_.size()); }
    // The picture an entry shows: its own, else the default.
    QString IconOf(const Entry& entry) const;

  signals:
    // An entry went in at `index` of list().
    void added(int index);

  private:
    QString defaultIcon_;
    std::function<bool(int)> takes_;
    std::vector<Entry> entries_;
};

}  // namespace mainwindow
