/*
 * Masks an account by cutting it into whole characters with their GBK byte positions, then keeping
 * those that touch the first 3 or the last 2 bytes.
 */
#include "login/account_mask.h"

#include <vector>

#include "core/gbk.h"

namespace login {

QString MaskAccount(const QString& account) {
    struct Piece {
        QString text;
        qsizetype start = 0;  // GBK byte offset
        qsizetype bytes = 0;
    };
    std::vector<Piece> pieces;
    qsizetype total = 0;
    for (qsizetype i = 0; i < account.size();) {
        // A surrogate pair is one character, so its halves are converted and kept together.
        const qsizetype length = account[i].isHighSurrogate() && i + 1 < account.size() ? 2 : 1;
        const QString character = account.mid(i, length);
        const auto bytes = static_cast<qsizetype>(core::Utf8ToGbk(character.toStdString()).size());
        pieces.push_back({character, total, bytes});
        total += bytes;
        i += length;
    }
    QString head, tail;
    // A second pass, since the tail needs the final total. "张三abc" has 7 bytes: 张 starts at 0 and
    // 三 at 2, b and c end past 5, giving "张三******bc".
    for (const Piece& piece : pieces) {
        if (piece.start < 3) head += piece.text;                        // begins within the first 3 bytes
        if (piece.start + piece.bytes > total - 2) tail += piece.text;  // ends within the last 2
    }
    return head + QStringLiteral("******") + tail;
}

}  // namespace login
