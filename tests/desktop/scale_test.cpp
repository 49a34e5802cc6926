// Every window of the program, opened as the agent opens it, and the pictures of the windows, at
// the scale of the run (ctest runs this at 100 % and at 200 %, offscreen and on an X server):
// design sizes scale, pictures come from their @2x files where pixels are doubled, and no caption,
// label, paragraph or box text is cut off. Screenshots of every window are saved for a person to
// look at.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include "export/export_progress_window.h"
#include "export/list_export.h"
#include "finance/consumption_query_window.h"
#include "finance/edit_identity_window.h"
#include "finance/follow_remark_window.h"
#include "finance/my_info_window.h"
#include "finance/overall_consumption_window.h"
#include "finance/product_query_window.h"
#include "finance/withdrawal_query_window.h"
#include "mainwindow/notices.h"
#include "messaging/chat_pictures.h"
#include "messaging/emoticon_picker_window.h"
#include "messaging/font_name_box.h"
#include "messaging/message_list_window.h"
#include "messaging/message_view_window.h"
#include "messaging/messenger.h"
#include "opened_windows.h"
#include "payment/add_user_time_window.h"
#include "payment/input_box_window.h"
#include "payment/sms_packages.h"
#include "payment/sms_top_up_window.h"
#include "program_windows.h"
#include "promotion/promotion_link_window.h"
#include "promotion/qr_picture.h"
#include "testing/gui_test_support.h"
#include "ui/controls.h"
#include "ui/file_dialog.h"
#include "ui/grid.h"
#include "ui/icon_menu.h"
#include "ui/loading_picture.h"
#include "ui/message_box_window.h"
#include "ui/system_message_box.h"
#include "ui/text.h"

using testing_support::Control;

namespace {

// One text that does not fit the room its control gives it: wider than the room, or with inked
// pixels above or below it where the text is placed (a painter clips there). Measured on the ink
// rather than the line height, so a short glyph like "<" fits a small button it is not cut in.
QString Clipped(const QString& name, const QFontMetrics& metrics, const QString& text, const QRect& room,
                Qt::Alignment alignment) {
    const int width = metrics.horizontalAdvance(text);
    const QRect line = metrics.boundingRect(room, int(alignment | Qt::TextSingleLine), text);
    const QRect ink = metrics.tightBoundingRect(text).translated(line.left(), line.top() + metrics.ascent());
    if (width <= room.width() && ink.top() >= room.top() && ink.bottom() <= room.bottom()) return {};
    return QStringLiteral("%1 \"%2\": %3 wide, ink %4 to %5; room %6 wide, %7 to %8")
        .arg(name, text)
        .arg(width)
        .arg(ink.top())
        .arg(ink.bottom())
        .arg(room.width())
        .arg(room.top())
        .arg(room.bottom());
}
QString Clipped(const QWidget* control, const QString& text, const QRect& room, Qt::Alignment alignment) {
    return Clipped(control->objectName(), control->fontMetrics(), text, room, alignment);
}

// A text broken into lines that does not fit its room: more lines than the room's height holds,
// or a run it cannot break that is wider than the room.
QString Overflowing(const QWidget* control, const QString& text, const QRect& room, Qt::Alignment alignment) {
    const QRect needed = control->fontMetrics().boundingRect(room, int(alignment | Qt::TextWordWrap), text);
    if (needed.width() <= room.width() && needed.height() <= room.height()) return {};
    return QStringLiteral("%1 \"%2\": %3x%4 in lines; room %5x%6")
        .arg(control->objectName(), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// What is wrong with the @2x drawing `sharper` of the picture `plain` (named `name`): empty when
// it has exactly twice the plain one's size.
QString NotDoubled(const QString& name, const QString& plain, const QString& sharper) {
    const QSize size = QImageReader(plain).size();
    const QSize doubled = QImageReader(sharper).size();
    if (size.isValid() && doubled == size * 2) return {};
    return QStringLiteral("%1: %2x%3, @2x %4x%5")
        .arg(name)
        .arg(size.width())
        .arg(size.height())
        .arg(doubled.width())
        .arg(doubled.height());
}

// Every visible text under `window` that is cut off: labels, button captions (the room inside
// the button's skin and beside its icon), tool button captions under their icons, text boxes, and
// every item of a combo box in its text field.
bool InsideCombo(const QWidget* widget) {
    return qobject_cast<const QComboBox*>(widget->parentWidget()) != nullptr;
}

struct TextCheck {
    QStringList clipped;
    int measured = 0;
};
TextCheck CheckTexts(const QWidget* window) {
    TextCheck check;
    const auto add = [&check](const QString& problem) {
        ++check.measured;
        if (!problem.isEmpty()) check.clipped << problem;
    };
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->text().isEmpty() || Qt::mightBeRichText(label->text())) continue;
            if (label->wordWrap())
                add(Overflowing(label, label->text(), label->contentsRect(), label->alignment()));
            else
                add(Clipped(label, label->text(), label->contentsRect(), label->alignment()));
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            if (button->text().isEmpty()) continue;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            option.icon = button->icon();
            option.iconSize = button->iconSize();
            QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            if (!button->icon().isNull()) room.setLeft(room.left() + button->iconSize().width() + 4);
            add(Clipped(button, QString(button->text()).remove('&'), room, Qt::AlignCenter));
        } else if (const auto* tool = qobject_cast<const QToolButton*>(widget)) {
            if (tool->text().isEmpty()) continue;
            QRect room = tool->contentsRect();
            if (tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
                room.setTop(room.top() + tool->iconSize().height());
            add(Clipped(tool, tool->text(), room, Qt::AlignCenter));
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            // A box's text (or, while it is empty, its placeholder) in the box's text area, inside
            // its skin, its margins and the two pixels Qt keeps on each side of the text.
            const QString shown = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
            if (shown.isEmpty() || (!edit->text().isEmpty() && edit->echoMode() != QLineEdit::Normal) ||
                InsideCombo(edit))
                continue;
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = edit->hasFrame()
                                   ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                                   : 0;
            const QRect room = edit->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                   .marginsRemoved(edit->textMargins())
                                   .adjusted(2, 0, -2, 0);
            add(Clipped(edit, shown, room, edit->alignment()));
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            option.frame = combo->hasFrame();
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            if (!combo->property("elidesCurrentText").toBool()) {
                for (int i = 0; i < combo->count(); ++i)
                    add(Clipped(combo, combo->itemText(i), field, Qt::AlignLeft | Qt::AlignVCenter));
                continue;
            }
            // A box that shortens its names with "…" must show each one whole in its open list:
            // in the item's row, inside the margins the item keeps.
            auto* box = const_cast<QComboBox*>(combo);
            box->showPopup();
            const QAbstractItemView* list = box->view();
            const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            for (int i = 0; i < combo->count(); ++i) {
                const QRect row =
                    list->visualRect(list->model()->index(i, 0)).adjusted(margin, 0, -margin, 0);
                const QString problem = Clipped(list, combo->itemText(i), row.translated(-row.topLeft()),
                                                Qt::AlignLeft | Qt::AlignVCenter);
                add(problem.isEmpty() ? problem : combo->objectName() + problem);
            }
            box->hidePopup();
        }
    }
    return check;
}

}  // namespace

class ScaleTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        scale_ = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
        QVERIFY(windows_.Open());
        // The regions of the kind box, loaded with the list, are texts to measure too.
        QTRY_VERIFY(Control<QComboBox>(windows_.main(), "组合框EX_持仓账户列表")->count() > 4);
    }

    void screenHasTheScale() {
        QCOMPARE(windows_.login()->devicePixelRatioF(), scale_);
        QCOMPARE(windows_.main()->devicePixelRatioF(), scale_);
    }

    void designSizesScale_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("design");
        for (const testing_support::ProgramWindow& window : testing_support::EveryProgramWindow())
            if (window.design.isValid()) QTest::newRow(window.name) << QString(window.name) << window.design;
    }
    void designSizesScale() {
        QFETCH(QString, window);
        QFETCH(QSize, design);
        QWidget* shown = Window(window);
        // Places and sizes stay in design pixels; the screen shows them with `scale_` times the pixels.
        QCOMPARE(shown->size(), design);
        const QPixmap picture = shown->grab();
        QCOMPARE(picture.devicePixelRatio(), scale_);
        QCOMPARE(picture.size(), design * scale_);
    }

    // The measure itself: a caption too wide for its label, a Chinese caption taller than the
    // room inside a small skinned button, a hint wider than its box; and texts where they fit.
    void theMeasureFindsCutText() {
        QWidget window;
        window.resize(600, 120);
        ui::MakeLabel(&window, "narrow", QStringLiteral("澜鹭代理系统"), QRect(0, 0, 40, 24));
        ui::MakeLabel(&window, "wide", QStringLiteral("澜鹭代理系统"), QRect(0, 30, 160, 24));
        ui::MakeButton(&window, "small", QStringLiteral("中"), QRect(0, 60, 24, 24));
        ui::MakeButton(&window, "arrow", QStringLiteral("<"), QRect(30, 60, 24, 24));
        ui::MakeEdit(&window, "short box", QStringLiteral("请输入澜鹭账号/手机号"), QRect(200, 0, 100, 44));
        ui::MakeEdit(&window, "long box", QStringLiteral("请输入澜鹭账号/手机号"), QRect(200, 50, 278, 44));
        // Wrapped: four lines where the room holds one, and the same text where all its lines fit.
        const QString paragraph =
            QStringLiteral("服务器已收到请求，但应答没有完整传回，无法确认短信余额是否已增加。");
        ui::MakeLabel(&window, "low paragraph", paragraph, QRect(60, 60, 120, 24))->setWordWrap(true);
        ui::MakeLabel(&window, "tall paragraph", paragraph, QRect(480, 0, 120, 100))->setWordWrap(true);
        // A box that shortens a long name in its field: its open list shows a name whole, and
        // cuts one wider than the screen it opens on.
        (new messaging::FontNameBox(&window, "font names", QRect(100, 90, 60, 24), "font names"))
            ->addItem(QStringLiteral("Noto Sans Mono CJK SC Bold"));
        auto* wider =
            new messaging::FontNameBox(&window, "wider than the screen", QRect(0, 90, 60, 24), "wider");
        wider->addItem(QString(300, QChar(0x5B57)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const TextCheck check = CheckTexts(&window);
        QCOMPARE(check.measured, 10);
        QStringList cut;
        for (const QString& problem : check.clipped) cut << problem.section(" \"", 0, 0);
        cut.sort();
        QCOMPARE(cut,
                 QStringList({"low paragraph", "narrow", "short box", "small", "wider than the screen"}));
    }

    // Every window of the program as the agent opens it, its lists loaded; each saved as a
    // screenshot beside the others.
    void noTextClipped_data() { EveryWindow(); }
    void noTextClipped() {
        QFETCH(QString, window);
        QFETCH(int, texts);
        QWidget* shown = Shown(window);
        QVERIFY2(shown, "the window did not open, or its lists did not come");
        const TextCheck check = CheckTexts(shown);
        SaveScreenshot(window, shown);
        opened_.PutAway(window);
        QVERIFY2(check.measured >= texts, qPrintable(QString::number(check.measured)));
        QVERIFY2(check.clipped.isEmpty(), qPrintable(check.clipped.join("\n")));
    }

    // On a screen too small for a window's design (200 % on 1600 x 1000), the window fits the
    // screen's available area with its title buttons in sight, and every button of it can be
    // scrolled into sight and then takes its click.
    void everyWindowFitsItsScreen_data() { EveryWindow(); }
    void everyWindowFitsItsScreen() {
        QFETCH(QString, window);
        QWidget* shown = Shown(window);
        QVERIFY2(shown, "the window did not open, or its lists did not come");
        const QRect available = shown->screen()->availableGeometry();
        const QRect frame = shown->frameGeometry();
        QStringList faults;
        if (!available.contains(frame))
            faults << QStringLiteral("the window at %1,%2 %3x%4 leaves the screen's %5x%6")
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(frame.width())
                          .arg(frame.height())
                          .arg(available.width())
                          .arg(available.height());
        if (shown->minimumWidth() > available.width() || shown->minimumHeight() > available.height())
            faults << QStringLiteral("its minimum size cannot fit");
        auto* scroll =
            shown->findChild<QScrollArea*>(QStringLiteral("windowScroll"), Qt::FindDirectChildrenOnly);
        for (QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(shown) || button->window() != shown) continue;
            if (button->property("titleButton").toBool() && button->parentWidget() == shown &&
                !shown->rect().contains(button->geometry()))
                faults << button->objectName() + " outside the window";
            if (scroll && scroll->isAncestorOf(button)) scroll->ensureWidgetVisible(button, 0, 0);
            const QWidget* reached = shown->childAt(button->mapTo(shown, button->rect().center()));
            if (reached != button && !button->isAncestorOf(reached))
                faults << QStringLiteral("%1 under %2 at %3,%4 in %5x%6")
                              .arg(button->objectName(), reached ? reached->objectName() : "nothing")
                              .arg(button->mapTo(shown, button->rect().center()).x())
                              .arg(button->mapTo(shown, button->rect().center()).y())
                              .arg(shown->width())
                              .arg(shown->height());
        }
        opened_.PutAway(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // A click on a button reaches it: no label or picture of the window lies over it.
    void everyButtonTakesItsClicks_data() { EveryWindow(); }
    void everyButtonTakesItsClicks() {
        QFETCH(QString, window);
        QWidget* shown = Shown(window);
        QVERIFY2(shown, "the window did not open, or its lists did not come");
        QStringList covered;
        for (QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(shown) || button->window() != shown) continue;
            const QWidget* reached = shown->childAt(button->mapTo(shown, button->rect().center()));
            if (reached != button && !button->isAncestorOf(reached))
                covered << QStringLiteral("%1 under %2")
                               .arg(button->objectName(), reached ? reached->objectName() : "nothing");
        }
        opened_.PutAway(window);
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join("\n")));
    }

    void everyNoticeFits() {
        auto* line = Control<QLabel>(windows_.main(), "标签_动态提示");
        QVERIFY(line);
        for (const QString& notice : mainwindow::Notices()) {
            const QString problem = Clipped(line, notice, line->contentsRect(), line->alignment());
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }

    // The message list's time column shows each time whole beside the list's scroll bar, and no
    // scroll bar under it: measured in the cell's part inside the list, less the margins it keeps.
    void messageTimesShowWhole() {
        QWidget* list = Shown("messages");
        QVERIFY2(list, "the window did not open, or its list did not come");
        auto* grid = Control<ui::Grid>(list, "超级列表框EX_权限列表");
        QTRY_VERIFY2(grid->verticalScrollBar()->isVisible(), qPrintable(QString::number(grid->RowCount())));
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        QStringList cut;
        for (int row = 0; row < grid->RowCount(); ++row) {
            const QModelIndex time = grid->model()->index(row, 2);
            // Across, the part inside the list; up and down the whole row, as the list scrolls.
            const QRect cell = grid->visualRect(time);
            const QRect across = cell & QRect(0, cell.top(), grid->viewport()->width(), cell.height());
            const QRect room = across.adjusted(margin, 0, -margin, 0).translated(-cell.topLeft());
            const QFontMetrics metrics(time.data(Qt::FontRole).value<QFont>(), grid);
            const QString problem = Clipped(QStringLiteral("row %1").arg(row + 1), metrics,
                                            time.data().toString(), room, Qt::AlignCenter);
            if (!problem.isEmpty()) cut << problem;
        }
        QVERIFY(grid->RowCount() > 0);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
    }

    void picturesFollowTheScale_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QSize>("design");
        QTest::newRow("remember toggle") << "login"
                                         << "图片框_编辑框提示" << QSize(15, 10);
        QTest::newRow("sort toggle") << "main"
                                     << "图片框_代理排序" << QSize(32, 32);
    }
    void picturesFollowTheScale() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QSize, design);
        const auto* picture = Control<ui::PictureBox>(Window(window), box);
        QVERIFY(picture);
        const QPixmap shown = picture->pixmap();
        QCOMPARE(shown.deviceIndependentSize().toSize(), design);
        QCOMPARE(shown.devicePixelRatio(), PictureRatio());
        QCOMPARE(shown.size(), design * PictureRatio());
    }

    void loadingPictureFollowsTheScale() {
        auto* loading = Control<ui::LoadingPicture>(windows_.main(), "图片框EX_代理加载");
        QVERIFY(loading);
        QVERIFY(loading->movie().jumpToFrame(0));
        const QPixmap frame = loading->movie().currentPixmap();
        QCOMPARE(frame.devicePixelRatio(), PictureRatio());
        QCOMPARE(frame.deviceIndependentSize().toSize(), QSize(168, 24));
    }

    void iconsFollowTheScale_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("login close") << "login"
                                     << "按钮_关闭";
        QTest::newRow("main minimise") << "main"
                                       << "按钮_最小化";
        QTest::newRow("export") << "main"
                                << "按钮EX_导出代理列表";
        QTest::newRow("toolbar 查询收入") << "main"
                                          << "按钮_工具条_1";
        QTest::newRow("toolbar 充值中心") << "main"
                                          << "按钮_工具条_13";
    }
    void iconsFollowTheScale() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        const auto* control = Control<QAbstractButton>(Window(window), button);
        QVERIFY(control);
        // The icon as the button paints it: all its pixels drawn, none stretched from a smaller picture.
        const QSize size = control->iconSize();
        const QPixmap painted = control->icon().pixmap(size, scale_);
        QCOMPARE(painted.size(), size * scale_);
        bool drawnLargeEnough = false;
        for (const QSize& available : control->icon().availableSizes())
            drawnLargeEnough |= available.width() >= size.width() * scale_;
        QVERIFY2(drawnLargeEnough, "the icon has no picture of the screen's pixel size");
    }

    // The finance, payment, promotion and messaging windows' pictures: at 200 % from their @2x
    // drawings (twice the design's pixels), at 100 % from the plain ones. `kind` says how the
    // window shows it: a label's pixmap, a button's or a combo item's icon, a menu item's icon, the
    // icons of a grid's rows, or the chat's mark for a picture that cannot be shown.
    void windowPicturesFollowTheScale_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("design");
        QTest::newRow("finance trial menu") << "products"
                                            << "菜单_开通体验"
                                            << "menu" << QSize(16, 16);
        QTest::newRow("payment account logo") << "payment"
                                              << "图片框EX1"
                                              << "pixmap" << QSize(132, 44);
        QTest::newRow("payment chat logo") << "payment"
                                           << "图片框EX2"
                                           << "pixmap" << QSize(132, 44);
        QTest::newRow("payment refresh") << "payment"
                                         << "按钮EX_刷新最新价格"
                                         << "button" << QSize(24, 24);
        QTest::newRow("payment duration item") << "payment"
                                               << "组合框EX_用户时长列表"
                                               << "combo" << QSize(16, 16);
        QTest::newRow("promotion link") << "promotion"
                                        << "图片框EX3"
                                        << "pixmap" << QSize(48, 48);
        QTest::newRow("messaging list icons") << "messages"
                                              << "超级列表框EX_权限列表"
                                              << "grid" << QSize(32, 32);
        QTest::newRow("messaging emoticon button") << "chat"
                                                   << "按钮_表情"
                                                   << "button" << QSize(20, 20);
        QTest::newRow("messaging picture button") << "chat"
                                                  << "按钮_图片"
                                                  << "button" << QSize(20, 20);
        QTest::newRow("messaging capture button") << "chat"
                                                  << "按钮_截图"
                                                  << "button" << QSize(20, 20);
        QTest::newRow("messaging contact card") << "chat"
                                                << "图片框_客服二维码"
                                                << "pixmap" << QSize(36, 36);
        QTest::newRow("messaging broken picture") << "chat"
                                                  << ""
                                                  << "broken" << QSize(24, 24);
    }
    void windowPicturesFollowTheScale() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, kind);
        QFETCH(QSize, design);
        QWidget* shown = opened_.OtherWindow(window);
        QVERIFY(shown);
        const QSize pixels = design * PictureRatio();
        if (kind == "pixmap") {
            const auto* label = Control<QLabel>(shown, control);
            QVERIFY(label);
            const QPixmap picture = label->pixmap();
            QCOMPARE(picture.deviceIndependentSize().toSize(), design);
            QCOMPARE(picture.devicePixelRatio(), PictureRatio());
            QCOMPARE(picture.size(), pixels);
        } else if (kind == "broken") {
            const QImage picture = messaging::BrokenPicture();
            QCOMPARE(picture.devicePixelRatio(), PictureRatio());
            QCOMPARE(picture.size(), pixels);
        } else {
            QList<QIcon> icons;
            if (kind == "button") {
                const auto* button = Control<QAbstractButton>(shown, control);
                QVERIFY(button);
                QCOMPARE(button->iconSize(), design);
                icons << button->icon();
            } else if (kind == "combo") {
                auto* combo = Control<QComboBox>(shown, control);
                QVERIFY(combo);
                // The durations are listed when the list opens, once the prices are in.
                const auto opened = [combo] {
                    combo->showPopup();
                    combo->hidePopup();
                    return combo->count() > 0;
                };
                QTRY_VERIFY_WITH_TIMEOUT(opened(), 15000);
                icons << combo->itemIcon(0);
            } else if (kind == "menu") {
                const auto* menu = Control<ui::IconMenu>(shown, control);
                QVERIFY(menu && !menu->actions().isEmpty());
                icons << menu->actions().first()->icon();
            } else if (kind == "grid") {
                const auto* grid = Control<ui::Grid>(shown, control);
                QVERIFY(grid);
                QTRY_VERIFY_WITH_TIMEOUT(grid->RowCount() > 0, 15000);
                for (const ui::GridRow& row : grid->Rows())
                    if (!row[0].icon.isNull()) icons << row[0].icon;
            }
            QVERIFY(!icons.isEmpty());
            for (const QIcon& icon : icons) {
                // The sharpest drawing the icon holds is the one for the screen's pixels.
                QSize sharpest;
                for (const QSize& available : icon.availableSizes())
                    if (available.width() > sharpest.width()) sharpest = available;
                QCOMPARE(sharpest, pixels);
                QCOMPARE(icon.pixmap(design, scale_).size(), design * scale_);
            }
        }
    }

    // Pictures a window's style sheet draws (the payment button skin, its check box tick) come
    // from the file for the screen: the control looks as it does drawn from that file alone, and
    // not as drawn from the other.
    void styledPicturesFollowTheScale_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("resource");
        QTest::newRow("accent button") << "按钮EX_跟随时间增加"
                                       << ":/lnldl/payment/accent_button.png";
        QTest::newRow("check box tick") << "选择框_使用余额支付"
                                        << ":/lnldl/payment/tick.png";
    }
    void styledPicturesFollowTheScale() {
        QFETCH(QString, control);
        QFETCH(QString, resource);
        QWidget* payment = opened_.OtherWindow("payment");
        QVERIFY(payment);
        auto* shown = Control<QWidget>(payment, control);
        QVERIFY(shown);
        if (auto* box = qobject_cast<QCheckBox*>(shown)) {
            const QSignalBlocker quiet(box);
            box->setChecked(true);
        }
        // The widget whose style sheet names the picture.
        QWidget* styled = shown;
        while (styled && !styled->styleSheet().contains(resource)) styled = styled->parentWidget();
        QVERIFY(styled);
        const QString sheet = styled->styleSheet();

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString plain = folder.filePath("plain.png");
        const QString sharp = folder.filePath("sharp@2x.png");  // its name gives its pixel ratio
        QVERIFY(QFile::copy(resource, plain));
        QVERIFY(QFile::copy(QString(resource).replace(".png", "@2x.png"), sharp));
        const auto drawnFrom = [&](const QString& file) {
            // Quoted: an "@" ends a bare address in a style sheet.
            styled->setStyleSheet(QString(sheet).replace(resource, '"' + file + '"'));
            const QImage image = shown->grab().toImage();
            styled->setStyleSheet(sheet);
            return image;
        };
        const QImage actual = shown->grab().toImage();
        const QImage fromPlain = drawnFrom(plain), fromSharp = drawnFrom(sharp);
        QCOMPARE(actual, scale_ > 1.0 ? fromSharp : fromPlain);
        QVERIFY(actual != (scale_ > 1.0 ? fromPlain : fromSharp));
    }

    // Every picture listed in the four windows' resource lists has its @2x drawing listed beside
    // it, at exactly twice its size.
    void resourceListsHoldDoubleSizes_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("finance") << "src/finance/finance.qrc";
        QTest::newRow("payment") << "src/payment/payment.qrc";
        QTest::newRow("promotion") << "src/promotion/promotion.qrc";
        QTest::newRow("messaging") << "src/messaging/resources/messaging.qrc";
    }
    void resourceListsHoldDoubleSizes() {
        QFETCH(QString, list);
        QFile file(QStringLiteral(LNLDL_SOURCE_DIR "/") + list);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString text = QString::fromUtf8(file.readAll());
        // Each entry: its name in the program (the alias, else the path) and the file on disk.
        QMap<QString, QString> files;
        static const QRegularExpression entry(QStringLiteral("<file(?: alias=\"([^\"]+)\")?>([^<]+)</file>"));
        for (auto it = entry.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString path = QFileInfo(file).dir().filePath(match.captured(2));
            files.insert(match.captured(1).isEmpty() ? match.captured(2) : match.captured(1), path);
        }
        QStringList missing;
        int pictures = 0;
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (!it.key().endsWith(".png") || it.key().contains("@2x")) continue;
            ++pictures;
            const QString sharper = QString(it.key()).replace(".png", "@2x.png");
            if (!files.contains(sharper)) {
                missing << it.key() + ": no " + sharper;
                continue;
            }
            if (const QString problem = NotDoubled(it.key(), it.value(), files.value(sharper));
                !problem.isEmpty())
                missing << problem;
        }
        QVERIFY(pictures > 0);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join("\n")));
    }

    // Every picture of the shared skin and of the main window has its @2x drawing at exactly
    // twice its size. (The subsystems' own folders come with their windows.)
    void everyPictureHasItsDoubleSize() {
        QStringList missing;
        int pictures = 0;
        for (const QString& folder :
             {QStringLiteral(":/lnldl/images"), QStringLiteral(":/lnldl/mainwindow")}) {
            for (QDirIterator it(folder, {"*.png", "*.gif"}, QDir::Files); it.hasNext();) {
                const QString path = it.next();
                if (path.contains("@2x")) continue;
                ++pictures;
                const QString sharper = ui::PictureFor(path, 2.0);
                if (sharper == path) {
                    missing << path + ": no @2x file";
                    continue;
                }
                if (const QString problem = NotDoubled(path, path, sharper); !problem.isEmpty())
                    missing << problem;
            }
        }
        QVERIFY(pictures >= 20);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join("\n")));
    }

    // The windows as a person would see them, saved for looking at: offscreen the window's own
    // rendering, on an X server also the screen as the server shows it.
    void screenshots() {
        QDir folder(QStringLiteral(LNLDL_SCREENSHOT_DIR));
        QVERIFY(folder.mkpath("."));
        const QString run = Run();
        for (const QString& window : {QStringLiteral("login"), QStringLiteral("main")}) {
            const QString file = SaveScreenshot(window, Window(window));
            QVERIFY(!file.isEmpty());
            QCOMPARE(QImageReader(file).size(), Window(window)->size() * scale_);
        }
        if (QGuiApplication::platformName() == "xcb") {
            // What the X server shows is what the window drew, at the screen's pixels.
            windows_.login()->hide();
            windows_.main()->raise();
            QTRY_VERIFY_WITH_TIMEOUT(ScreenShows(windows_.main()), 10000);
            const QString file = folder.filePath(QStringLiteral("screen_%1.png").arg(run));
            QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(file));
            windows_.login()->show();
        }
        qInfo("screenshots in %s", qPrintable(folder.absolutePath()));
    }

  private:
    // The rows of the tests that go over every window the agent opens, with the number of texts
    // each shows at least.
    static void EveryWindow() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("texts");
        for (const auto& [window, texts] : desktop_testing::EveryWindow())
            QTest::newRow(window) << QString(window) << texts;
    }
    QWidget* Shown(const QString& window) { return opened_.AnyWindow(window); }
    // The run's part of a screenshot's name: the platform and the scale.
    QString Run() const { return QStringLiteral("%1_%2x").arg(QGuiApplication::platformName()).arg(scale_); }
    // Saves the window's own rendering as "<window>_<run>.png"; the file, or empty when not saved.
    QString SaveScreenshot(const QString& name, QWidget* window) const {
        QDir folder(QStringLiteral(LNLDL_SCREENSHOT_DIR));
        const QString file =
            folder.filePath(QStringLiteral("%1_%2.png").arg(QString(name).replace(' ', '_'), Run()));
        return folder.mkpath(".") && window->grab().save(file) ? file : QString();
    }
    // The screen's pixels where `window` lies equal the window's own rendering.
    bool ScreenShows(QWidget* window) const {
        const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect place(window->geometry().topLeft() * scale_, drawn.size());
        const QImage shown =
            QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(place).convertToFormat(
                QImage::Format_RGB32);
        return shown == drawn;
    }
    QWidget* Window(const QString& name) const {
        return name == "login" ? static_cast<QWidget*>(windows_.login()) : windows_.main();
    }
    // The pixel ratio of the pictures shown: their @2x drawings on screens with more pixels.
    qreal PictureRatio() const { return scale_ > 1.0 ? 2.0 : 1.0; }

    desktop_testing::ProgramWindows windows_;
    desktop_testing::OpenedWindows opened_{windows_};
    qreal scale_ = 1.0;
};

QTEST_MAIN(ScaleTest)
#include "scale_test.moc"
