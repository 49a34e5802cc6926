#include "mainwindow/entries.h"

#include <QDebug>
#include <algorithm>

namespace mainwindow {

Entries::Entries(QObject* parent, QString defaultIcon, std::function<bool(int)> takes)
    : QObject(parent), defaultIcon_(std::move(defaultIcon)), takes_(std::move(takes)) {}

bool Entries::Add(Entry entry) {
    const auto place = std::lower_bound(entries_.begin(), entries_.end(), entry.item,
                                        [](const Entry& e, int item) { return e.item < item; });
    if (!takes_(entry.item) || (place != entries_.end() && place->item == entry.item)) {
        // Two subsystems chose one number, or a number the list has no place for: the wiring is
        // wrong, and the entry that came first keeps its place.
        qWarning("entry %d (%s) not added: its number is taken or has no place", entry.item,
                 qUtf8Printable(entry.text));
        return false;
    }
    const int index = static_cast<int>(place - entries_.begin());
    entries_.insert(place, std::move(entry));
    emit added(index);
    return true;
}

void Entries::Run(int item) const {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [item](const Entry& e) { return e.item == item; });
    if (found == entries_.end() || !found->action) return;
    // A copy: what the action opens may wait while events run, and an entry added meanwhile moves
    // the list.
    const std::function<void()> action = found->action;
    action();
}

QString Entries::IconOf(const Entry& entry) const {
    return entry.icon.isEmpty() ? defaultIcon_ : entry.icon;
}

}  // namespace mainwindow
