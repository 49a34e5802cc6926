// A module of the program is found in the first of its places that has it, and only a function it
// has is given.
#include <QTest>

#include "ui/program_module.h"

class ProgramModuleTest : public QObject {
    Q_OBJECT
  private slots:
    void functionsOfAModule_data() {
        QTest::addColumn<QByteArray>("built");
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<bool>("found");
        QTest::newRow("where the build put it")
            << QByteArray(LNLDL_TEST_MODULE) << QByteArray("lnldl_play_sound") << true;
        QTest::newRow("a function it lacks")
            << QByteArray(LNLDL_TEST_MODULE) << QByteArray("lnldl_no_such_function") << false;
        QTest::newRow("nowhere") << QByteArray("/nonexistent/liblnldl_sounds.so")
                                 << QByteArray("lnldl_play_sound") << false;
        QTest::newRow("not a module")
            << QByteArray(LNLDL_TEST_NOT_A_MODULE) << QByteArray("lnldl_play_sound") << false;
    }
    void functionsOfAModule() {
        QFETCH(QByteArray, built);
        QFETCH(QByteArray, function);
        QFETCH(bool, found);
        // Neither beside the test program nor where a package would put it: only `built` counts.
        const ui::ProgramModule module{"liblnldl_absent_module.so", "lib/lnldl/liblnldl_absent_module.so",
                                       built.constData()};
        QCOMPARE(ui::FindModuleFunction(module, function.constData()) != nullptr, found);
    }
};

QTEST_GUILESS_MAIN(ProgramModuleTest)
#include "program_module_test.moc"
