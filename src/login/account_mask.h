#pragma once
#include <QString>

namespace login {

// The remembered account as the login box shows it: its first 3 bytes, "******" and its last 2
// bytes, counted on the GBK form. Where a byte cut would split a Chinese character the whole
// character is kept, so the box never shows half a character. A short account shows overlapping
// ends ("ab" -> "ab******ab").
QString MaskAccount(const QString& account);

}  // namespace login
