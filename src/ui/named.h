#pragma once
// Controls whose objectName is their member's name. In a constructor's initialiser list
//
//     UI_NAMED(按钮_关闭, ui::MakeButton, QStringLiteral("关闭"), QRect(1156, 32, 32, 32)),
//
// initialises the member 按钮_关闭 with make(this, "按钮_关闭", args...): the member and its
// objectName come from one token, so the two cannot drift.
#include <QString>
#include <utility>

namespace ui {

template <typename T>
struct MakeControl {
    template <typename Parent, typename... Args>
    T* operator()(Parent* parent, const QString& objectName, Args&&... args) const {
        return new T(parent, objectName, std::forward<Args>(args)...);
    }
};
// `make` for any control whose constructor takes (parent, objectName, args...):
//     UI_NAMED(超级列表框EX_消费列表, ui::Make<ui::Grid>, QRect(24, 88, 1128, 440)),
template <typename T>
inline constexpr MakeControl<T> Make{};

}  // namespace ui

#define UI_NAMED(member, make, ...) member(make(this, QStringLiteral(#member), __VA_ARGS__))
