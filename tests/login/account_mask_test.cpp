// The masked display of a remembered account.
#include <QTest>

#include "login/account_mask.h"

// Compares the output of login::MaskAccount with exact expected text for a table of accounts. The
// mask shows the first three bytes, six stars and the last two bytes, with a Chinese character
// counted as two bytes.
class AccountMaskTest : public QObject {
    Q_OBJECT
  private slots:
    void mask_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("shown");
        QTest::newRow("mobile number") << "13800138000"
                                       << "138******00";
        QTest::newRow("five bytes") << "abcde"
                                    << "abc******de";
        // Head and tail are cut separately, so a short account repeats itself around the stars.
        QTest::newRow("two bytes overlap") << "ab"
                                           << "ab******ab";
        QTest::newRow("three bytes") << "abc"
                                     << "abc******bc";
        // A cut through a two-byte character keeps the whole character.
        QTest::newRow("chinese") << "张三丰"
                                 << "张三******丰";
        // The third byte ends 张 and the last two begin inside it, so both sides show it whole.
        QTest::newRow("mixed") << "a张b"
                               << "a张******张b";
        QTest::newRow("chinese at the end") << "agent张"
                                            << "age******张";
        QTest::newRow("ascii then chinese") << "ab张三"
                                            << "ab张******三";
    }
    void mask() {
        QFETCH(QString, account);
        QFETCH(QString, shown);
        QCOMPARE(login::MaskAccount(account), shown);
    }
};

QTEST_APPLESS_MAIN(AccountMaskTest)
#include "account_mask_test.moc"
