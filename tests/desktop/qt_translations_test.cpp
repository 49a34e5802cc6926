// Qt's own texts in Chinese: the buttons of standard dialogs and the context menu of a text box,
// as the program loads them at start-up.
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/desktop_integration.h"

class QtTranslationsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // Before: Qt's English, so the checks below show the translation's effect.
        QMessageBox box;
        QCOMPARE(box.addButton(QMessageBox::Cancel)->text(), QString("Cancel"));
        QVERIFY2(app::InstallQtTranslations(*qApp),
                 "qtbase_zh_CN.qm not found (package qt6-translations-l10n)");
    }

    void standardButtons_data() {
        QTest::addColumn<QMessageBox::StandardButton>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("OK") << QMessageBox::Ok << "确定";
        QTest::newRow("Cancel") << QMessageBox::Cancel << "取消";
        QTest::newRow("Yes") << QMessageBox::Yes << "是(&Y)";
        QTest::newRow("No") << QMessageBox::No << "否(&N)";
        QTest::newRow("Close") << QMessageBox::Close << "关闭";
        QTest::newRow("Save") << QMessageBox::Save << "保存";
    }
    void standardButtons() {
        QFETCH(QMessageBox::StandardButton, button);
        QFETCH(QString, text);
        QMessageBox box;
        QCOMPARE(box.addButton(button)->text(), text);
    }

    void textBoxContextMenu() {
        QLineEdit edit;
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text().section('\t', 0, 0);
        QCOMPARE(texts,
                 QStringList({"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)", "删除", "全选"}));
    }

    void desktopIdentity() {
        app::SetDesktopIdentity(*qApp);
        QCOMPARE(QGuiApplication::desktopFileName(), QString("cn.lanlu.lnldl"));
        // The window icon has the program's picture at the sizes title bars and task bars draw; the
        // desktop takes the larger ones from the icon theme.
        const QIcon icon = QApplication::windowIcon();
        for (int size : {16, 32, 48}) QCOMPARE(icon.pixmap(QSize(size, size), 1.0).size(), QSize(size, size));
        QCOMPARE(icon.availableSizes().size(), 3);
    }

    // A Windows deployment puts the catalogue in translations/ beside the program, not in Qt's
    // folder: each folder is tried in turn.
    void translationFoldersTriedInTurn() {
        QCOMPARE(app::QtTranslationFolders().value(1),
                 QCoreApplication::applicationDirPath() + "/translations");
        const QTemporaryDir empty;
        const QTemporaryDir deployed;
        QVERIFY(QFile::copy(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm",
                            deployed.filePath("qtbase_zh_CN.qm")));
        QVERIFY(!app::InstallQtTranslations(*qApp, {empty.path()}));
        QVERIFY(app::InstallQtTranslations(*qApp, {empty.path(), deployed.path()}));
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
