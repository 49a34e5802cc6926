#pragma once
// Text from the layers below (UTF-8 in a std::string_view: constants of core, the QR module and
// the subsystems' rules) as a window text.
#include <QString>
#include <string_view>

namespace ui {

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace ui
