// Under the skin one CJK face draws the whole program: the controls, the grids, their headers (which
// Qt measures in bold), bold headings, and rich text that names "宋体" or "SimSun" itself. A second
// face is a font file whose tables and glyph pages stay in memory.
#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "ui/skin.h"

class SkinFontsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ui::ApplySkin(*qApp); }

    void everyTextIsDrawnFromTheOneRegularFace_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("bold");
        QFont bold = QApplication::font();
        bold.setBold(true);
        QFont heading = ui::CjkFont(18);
        heading.setBold(true);
        QTest::newRow("controls") << QApplication::font() << false;
        QTest::newRow("controls in bold") << bold << true;
        QTest::newRow("grid") << ui::CjkFont(16) << false;
        QTest::newRow("heading") << heading << true;
    }
    void everyTextIsDrawnFromTheOneRegularFace() {
        QFETCH(QFont, font);
        QFETCH(bool, bold);
        const QFontInfo controls(QApplication::font());
        const QFontInfo shown(font);
        QCOMPARE(shown.family(), controls.family());
        QCOMPARE(shown.styleName(), controls.styleName());
        QCOMPARE(shown.bold(), bold);
    }

    // The chat page's HTML names its fonts itself, and messages carry bold from the composer.
    void richTextNamingItsFontIsDrawnFromTheSameFace_data() {
        QTest::addColumn<QString>("html");
        QTest::newRow("宋体") << QStringLiteral(
            "<FONT style=\"FONT-SIZE: 12px; FONT-FAMILY: 宋体\"color=#FFFF00>系统消息</FONT>"
            "<br>请在<STRONG>收支明细</STRONG>中查看");
        QTest::newRow("SimSun") << QStringLiteral(
            "<span style=\"font-family: SimSun\">佣金<b>已结算</b></span>");
    }
    void richTextNamingItsFontIsDrawnFromTheSameFace() {
        QFETCH(QString, html);
        QTextBrowser browser;
        browser.setHtml(html);
        const QFontInfo controls(QApplication::font());
        int boldFragments = 0;
        for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QFontInfo shown(it.fragment().charFormat().font());
                QCOMPARE(shown.family(), controls.family());
                QCOMPARE(shown.styleName(), controls.styleName());
                if (shown.bold()) ++boldFragments;
            }
        }
        QCOMPARE(boldFragments, 1);
    }
};

QTEST_MAIN(SkinFontsTest)
#include "skin_fonts_test.moc"
