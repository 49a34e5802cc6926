/*
 * Checks typed fields against GBK and builds one notice from the failures, whose emptiness is what
 * SendableAsGbk takes as permission to send.
 */
#include "ui/gbk_check.h"

#include "core/gbk.h"
#include "ui/message_box_window.h"
#include "ui/system_message_box.h"
#include "ui/text.h"

namespace ui {

QStringList CharactersOutsideGbk(const QString& text) {
    QStringList characters;
    for (const std::string& character : core::CharactersOutsideGbk(text.toStdString()))
        characters.append(FromUtf8(character));
    return characters;
}

QString OutsideGbkNotice(const std::vector<TypedField>& fields) {
    QStringList lines;
    for (const TypedField& field : fields) {
        const QStringList outside = CharactersOutsideGbk(field.text);
        if (outside.isEmpty()) continue;
        // A secret field's line leaves the offending characters out, since listing them would put
        // part of a password on the screen.
        lines.append(field.secret
                         ? QStringLiteral("%1含有服务器无法接收的字符，请改用其他字符。").arg(field.caption)
                         : QStringLiteral("%1含有服务器无法接收的字符：%2，请删除或改用其他字符后再试。")
                               .arg(field.caption, outside.join(QLatin1Char(' '))));
    }
    // With no failing field there are no lines, and the join gives the empty string that means
    // sendable.
    return lines.join(QLatin1Char('\n'));
}

bool SendableAsGbk(QWidget* owner, const std::vector<TypedField>& fields) {
    const QString notice = OutsideGbkNotice(fields);
    if (notice.isEmpty()) return true;
    ShowSystemMessage(owner, QMessageBox::Warning, kNoticeTitle, notice);
    return false;
}

}  // namespace ui
