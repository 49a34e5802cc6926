// Texts stay readable under the program's skin: the main window's toolbar captions while the mouse
// is over a button, the system message box's text, and the file dialog's labels and file list.
// Each is measured on the pixels the widget draws, as the WCAG contrast ratio between the text
// and the ground it stands on.
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "export/export_job.h"
#include "export/export_progress_window.h"
#include "mainwindow/main_window.h"
#include "messaging/chat_page.h"
#include "messaging/chat_view.h"
#include "program_windows.h"
#include "testing/gui_test_support.h"
#include "testing/modal_dialog.h"
#include "ui/file_dialog.h"
#include "ui/system_message_box.h"

using testing_support::Control;

namespace {

// The relative luminance of a colour (sRGB).
double Luminance(QRgb colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double ContrastRatio(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A piece of a widget that shows only text: the ground is its most common colour, the text its
// colour furthest from the ground.
struct Contrast {
    QRgb ground = 0;
    QRgb text = 0;
    double ratio = 0;
    QString Describe() const {
        return QStringLiteral("text %1 on %2: %3")
            .arg(QColor(text).name(), QColor(ground).name())
            .arg(ratio, 0, 'f', 2);
    }
};
Contrast TextContrast(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    Contrast found;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), found.ground = it.key();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (const double ratio = ContrastRatio(it.key(), found.ground); ratio > found.ratio)
            found.ratio = ratio, found.text = it.key();
    return found;
}

// `part` as its window draws it (a child's ground is painted by the widgets under it).
QImage AsShown(QWidget* part, QRect area = {}) {
    if (area.isNull()) area = part->rect();
    return part->window()->grab(QRect(part->mapTo(part->window(), area.topLeft()), area.size())).toImage();
}

// How MeasureModal finds its dialog ready and measures it.
struct ModalMeasure {
    std::function<bool(QWidget*)> ready;
    std::function<Contrast(QWidget*)> measure;
};
std::optional<Contrast> MeasureModal(const std::function<void()>& open, const ModalMeasure& how) {
    std::optional<Contrast> result;
    testing_support::InspectModal(open, how.ready, [&](QWidget* dialog) { result = how.measure(dialog); });
    return result;
}

// The file dialog's view of the files (list or details, whichever it shows).
QAbstractItemView* FileView(QWidget* dialog) {
    for (auto* view : dialog->findChildren<QAbstractItemView*>())
        if ((view->objectName() == "listView" || view->objectName() == "treeView") && view->isVisible())
            return view;
    return nullptr;
}

}  // namespace

class ContrastTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(windows_.Open());
        QVERIFY(folder_.isValid());
        for (const QString& name : {QStringLiteral("代理列表.xlsx"), QStringLiteral("收入明细.xlsx")}) {
            QFile file(folder_.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(2048, 'x'));
        }
    }

    // The measure itself: dark on light and light on dark pass, white on a light grey does not.
    void theMeasureFindsFaintText_data() {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<bool>("readable");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << true;
        QTest::newRow("white on the skin") << QColor(Qt::white) << QColor(0x20, 0x28, 0x38) << true;
        QTest::newRow("white on light grey") << QColor(Qt::white) << QColor(0xef, 0xef, 0xef) << false;
        QTest::newRow("white on yellow") << QColor(Qt::white) << QColor(0xf2, 0xc1, 0x4e) << false;
    }
    void theMeasureFindsFaintText() {
        QFETCH(QColor, text);
        QFETCH(QColor, ground);
        QFETCH(bool, readable);
        QLabel label(QStringLiteral("澜鹭代理系统 Agent"));
        label.setStyleSheet(
            QStringLiteral("QLabel { color: %1; background: %2; }").arg(text.name(), ground.name()));
        label.resize(200, 30);
        const Contrast measured = TextContrast(label.grab().toImage());
        QCOMPARE(QColor(measured.ground), ground);
        QCOMPARE(measured.ratio >= 4.5, readable);
    }

    // Every toolbar caption, the mouse over its button.
    void toolbarCaptionOnHover() {
        mainwindow::MainWindow* main = windows_.main();
        const QList<QToolButton*> buttons =
            main->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^按钮_工具条_\\d+$")));
        QCOMPARE(buttons.size(), main->toolbarEntries().size());
        for (QToolButton* button : buttons) {
            // The state the mouse gives a button, set directly: the reminders that pop up over the
            // main window meanwhile would take the mouse.
            button->setAttribute(Qt::WA_UnderMouse, true);
            const QRect caption = button->rect().adjusted(0, button->iconSize().height() + 8, 0, -2);
            const QImage hovered = AsShown(button, caption);
            button->setAttribute(Qt::WA_UnderMouse, false);
            // The hover state was drawn: the ground differs from the button at rest.
            QVERIFY(TextContrast(hovered).ground != TextContrast(AsShown(button, caption)).ground);
            const Contrast measured = TextContrast(hovered);
            QVERIFY2(measured.ratio >= 4.5, qPrintable(button->text() + ": " + measured.Describe()));
        }
    }

    // A link in a message on the black page of the message view.
    void messageLinkOnTheBlackPage() {
        QTemporaryDir data;
        messaging::ChatView view(nullptr, QStringLiteral("聊天显示框"), QRect(0, 0, 424, 184),
                                 messaging::ChatFolders{data.path().toStdString()}, "http://127.0.0.1:9/");
        view.ShowPage(QString::fromStdString(
            messaging::ChatPageWith("<a href=\"https://www.example.com/price\">价格公告 price</a>")));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const Contrast measured = TextContrast(view.viewport()->grab().toImage());
        QCOMPARE(QColor(measured.ground), QColor(Qt::black));
        QVERIFY2(measured.ratio >= 4.5, qPrintable(measured.Describe()));
    }

    void systemMessageBoxText() {
        const auto measured = MeasureModal(
            [] {
                ui::ShowSystemMessage(nullptr, QMessageBox::Warning, QStringLiteral("提示"),
                                      QStringLiteral("导出失败：文件正被另一个程序使用。"));
            },
            {[](QWidget* dialog) {
                 return qobject_cast<ui::SystemMessageWindow*>(dialog) && dialog->isVisible();
             },
             [](QWidget* dialog) { return TextContrast(AsShown(Control<QLabel>(dialog, "标签_内容"))); }});
        QVERIFY(measured);
        QVERIFY2(measured->ratio >= 4.5, qPrintable(measured->Describe()));
    }

    // The dialog's captions ("文件名" and the like) and a file's row in its list.
    void fileDialogTexts_data() {
        QTest::addColumn<QString>("part");
        QTest::newRow("file name label") << "fileNameLabel";
        QTest::newRow("file type label") << "fileTypeLabel";
        QTest::newRow("look in label") << "lookInLabel";
        QTest::newRow("file list") << "";
    }
    void fileDialogTexts() {
        QFETCH(QString, part);
        const QString folder = folder_.path();
        const auto listed = [](QWidget* dialog) {
            QAbstractItemView* view = FileView(dialog);
            return view && view->model()->rowCount(view->rootIndex()) == 2;
        };
        const auto measured = MeasureModal(
            [folder] { ui::ChooseOpenFile(nullptr, QStringLiteral("选择文件"), folder, "*.xlsx"); },
            {[listed](QWidget* dialog) { return qobject_cast<QFileDialog*>(dialog) && listed(dialog); },
             [part](QWidget* dialog) {
                 if (!part.isEmpty()) return TextContrast(AsShown(Control<QLabel>(dialog, part)));
                 // The name of the first file, its icon left out.
                 QAbstractItemView* view = FileView(dialog);
                 const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
                 const QRect row = view->visualRect(first);
                 const int icon = std::max(view->iconSize().width(), 16);
                 const QRect name = row.adjusted(icon + 8, 1, 0, -1);
                 return TextContrast(AsShown(view->viewport(), name));
             }});
        QVERIFY(measured);
        QVERIFY2(measured->ratio >= 4.5, qPrintable(measured->Describe()));
    }

    // The export's percentage, over the unfilled groove (30 %) and over the filled part (70 %).
    void exportProgressFigures_data() {
        QTest::addColumn<int>("written");
        QTest::newRow("30 %, on the groove") << 30;
        QTest::newRow("70 %, on the filled part") << 70;
    }
    void exportProgressFigures() {
        QFETCH(int, written);
        auto job = std::make_shared<exporting::ExportJob>();
        job->rowCount = 100;
        job->rowsWritten = static_cast<std::size_t>(written);
        job->writing = true;
        exporting::ExportProgressWindow window(nullptr, job);
        window.show();
        auto* bar = Control<QProgressBar>(&window, "进度条1");
        QTRY_COMPARE(bar->value(), written);
        QCOMPARE(bar->text(), QString("%1%").arg(written));
        // The figures stand in the bar's middle: a strip around them, inside the border.
        const QRect middle(bar->width() / 2 - 20, 4, 40, bar->height() - 8);
        const QImage shown = AsShown(bar, middle);
        const Contrast measured = TextContrast(shown);
        QVERIFY2(measured.ratio >= 4.5, qPrintable(measured.Describe()));
        // The ground measured is the one under the figures: dark groove, or the blue of the filled part.
        const QRgb ground = measured.ground;
        QVERIFY2(Luminance(ground) < 0.2, qPrintable(QColor(ground).name()));
    }

  private:
    desktop_testing::ProgramWindows windows_;
    QTemporaryDir folder_;
};

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
