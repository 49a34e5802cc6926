// Composing against the local service: the initialisation, the formatting and its settings file,
// the recipient rules, sending with 0, 2 and 3 pictures (emoticons count), refusals that keep the
// text, pictures outside the chat folders, the picture button, emoticon cells and the capture.
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QMimeData>
#include <QMovie>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "core/ini_file.h"
#include "file_address.h"
#include "messaging/chat_pictures.h"
#include "messaging/chat_send.h"
#include "messaging/chat_settings.h"
#include "messaging/messenger.h"
#include "support/messaging_fixture.h"
#include "testing/accessibility.h"
#include "testing/gui_test_support.h"
#include "testing/modal_dialog.h"
#include "ui/file_dialog.h"
#include "ui/skin.h"

using messaging::FileBytes;
using testing_support::Control;
using testing_support::TypeText;

namespace {

// Four coloured quarters, so a cut-out rectangle shows where it came from.
QImage Quarters() {
    // Red is top left, green top right, blue bottom left and yellow bottom right, each 100 by 50
    // pixels. The capture rows take their expected colours from this layout.
    QImage image(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            image.setPixel(x, y,
                           x < 100 ? (y < 50 ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
                                   : (y < 50 ? qRgb(0, 255, 0) : qRgb(255, 255, 0)));
    return image;
}

// A baseline JPEG (SOF0, no progressive SOF2) whose quantisation tables are all 1 (quality 100).
bool IsBaselineQuality100(const QByteArray& jpeg) {
    if (!jpeg.startsWith("\xFF\xD8")) return false;
    bool baseline = false, allOnes = true, sawTable = false;
    // Walks the JPEG segments: 0xFF, a marker byte, then a two-byte big-endian length that counts
    // itself but not the marker. The next segment therefore starts at `at + 2 + length`; a length
    // of 67 moves on by 69 bytes.
    for (int at = 2; at + 4 <= jpeg.size();) {
        if (static_cast<unsigned char>(jpeg[at]) != 0xFF) return false;
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        const int length =
            (static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]);
        if (marker == 0xC2) return false;
        if (marker == 0xC0) baseline = true;
        if (marker == 0xDB) {
            sawTable = true;
            // One segment can hold several tables, each an identifying byte followed by 64
            // one-byte values, hence the step of 65. With two tables the length is 132, so i takes
            // at + 4 and at + 69 and stops at at + 134.
            for (int i = at + 4; i < at + 2 + length; i += 65)
                for (int k = 1; k <= 64; ++k) allOnes &= jpeg[i + k] == 1;
        }
        // Compressed image data follows this marker and is not divided into segments of this form,
        // so the walk has to end here.
        if (marker == 0xDA) break;
        at += 2 + length;
    }
    // allOnes starts out true, so without sawTable a file that has no table at all would pass.
    return baseline && sawTable && allOnes;
}

// A one-colour picture file in `folder`; empty when it could not be written.
QString PictureFile(const QTemporaryDir& folder, const QString& name, QSize size, QColor colour) {
    // save() picks the format from the suffix of the name, so the caller decides between PNG and
    // JPEG by what it passes.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = folder.filePath(name);
    return picture.save(path) ? path : QString();
}

// Gives bare file names, so callers put the folder in front again to read a file. A folder that
// does not exist gives an empty list, which lets tests use this to show that nothing was written.
QStringList JpegFiles(const messaging::ChatFolders& folders) {
    return QDir(QString::fromStdString(folders.Pictures())).entryList({"*.jpg"}, QDir::Files);
}

}  // namespace

// Tests act on the real windows: controls are found by object name, clicked and typed into, and
// the outcome is read from the composer's HTML fragment, the settings file, the pictures folder or
// the service's store. Opened and ToSelf bring the composer to a known state first. The checks
// return from the test function when they fail, so anything to be undone belongs in cleanup or in
// a scope guard.
class ComposingTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before the tests. If it fails, Qt Test runs none of them, so no test has to check
    // that the service is up.
    void initTestCase() { QVERIFY(fixture_.Start()); }
    // Runs before each test function and again before each data row, so rows do not build on one
    // another. The messenger pointer is taken after Fresh so that it matches the fixture's present
    // state.
    void init() {
        fixture_.Fresh();
        messenger_ = fixture_.messenger;
    }
    // Qt Test calls this after a failed check too, so the fixture is finished even when a test
    // returned early.
    void cleanup() { fixture_.Finish(); }

    void startsDisabledUntilTheSettingsAreApplied() {
        messaging::SendMessageWindow* window = messenger_->OpenComposer({}, "x");
        // These checks come straight after opening, before the test hands control to the event
        // loop. QTRY_VERIFY then processes events until the initialisation is done, so a wait
        // placed earlier could miss the initial state.
        QVERIFY(window->isVisible());
        QVERIFY(window->Initialising());
        QVERIFY(Control<QWidget>(window, "图片框EX_加载配置")->isVisible());
        QTRY_VERIFY(!window->Initialising());
        // The cover is waited for separately from the flag, because its removal may need a further
        // turn of the event loop. Hiding it would not be enough: it must no longer be a child of
        // the window.
        QTRY_VERIFY(!window->findChild<QWidget*>("图片框EX_加载配置"));
        QVERIFY(!window->findChild<QObject*>("时钟_初始化聊天"));
        QCOMPARE(Control<QLineEdit>(window, "编辑框_接收对象")->text(), QString("澜鹭系统管理员"));
        QVERIFY(Control<QComboBox>(window, "组合框_字体名称")->count() > 0);
        QCOMPARE(Control<QComboBox>(window, "组合框_字体大小")->count(), 7);
        // The list index is one below the size: index 6 is size 7, and index 4, used further down,
        // is size 5.
        QCOMPARE(Control<QComboBox>(window, "组合框_字体大小")->itemText(6), QString("7号字"));
        QCOMPARE(window->parentWidget(), fixture_.main.get());
        QVERIFY2(testing_support::UnnamedControls(window).isEmpty(),
                 qPrintable(testing_support::UnnamedControls(window).join(", ")));
    }

    void toolbarAddressesTheAdministrator() {
        messenger_->ContactService();
        messaging::SendMessageWindow* window = messenger_->composer();
        QCOMPARE(Control<QLineEdit>(window, "编辑框_接收对象")->text(), QString("澜鹭系统管理员"));
        // Opening for the administrator already puts the recipient id into the session, before
        // anything is sent.
        QCOMPARE(fixture_.session.recipientId, std::string("300989062c94833f"));
        // opened again: the same window
        messenger_->ContactService();
        QCOMPARE(messenger_->composer(), window);
    }

    // No settings file: no size chosen, no font chosen, the page's own colour; nothing written.
    void noSettingsFileGivesNoFormatting() {
        messaging::SendMessageWindow* window = Opened();
        QCOMPARE(Control<QComboBox>(window, "组合框_字体大小")->currentIndex(), -1);
        QCOMPARE(Control<QComboBox>(window, "组合框_字体名称")->currentIndex(), -1);
        QCOMPARE(window->composer()->CurrentStyle(), messaging::TextStyle{});
        QTest::keyClicks(window->composer(), "abc");
        // Plain letters with no FONT element around them show that an unset size, font and colour
        // add no markup.
        QCOMPARE(window->composer()->Fragment(), std::string("abc"));
        // Checked last, so it covers opening, initialising and typing together.
        QVERIFY(!QFile::exists(QString::fromStdString(fixture_.folders.SettingsFile())));
    }

    void formattingIsAppliedAtOnceAndStored() {
        messaging::SendMessageWindow* window = Opened();
        auto* names = Control<QComboBox>(window, "组合框_字体名称");
        auto* sizes = Control<QComboBox>(window, "组合框_字体大小");
        // The last entry is used because the installed fonts differ between machines, and the list
        // is only known not to be empty.
        const int nameIndex = names->count() - 1;
        const QString face = names->itemText(nameIndex);
        names->setCurrentIndex(nameIndex);
        // setCurrentIndex does not emit activated, which Qt sends for a choice made by the user.
        // The test emits it by hand so that the window reacts as it would to a click in the list.
        emit names->activated(nameIndex);
        QCOMPARE(names->toolTip(), face);  // the whole name, however narrow the box
        sizes->setCurrentIndex(4);
        emit sizes->activated(4);
        Control<messaging::ColourPicker>(window, "颜色选择器1")->Choose(QColor(255, 0, 0));
        for (const char* button : {"按钮_加粗", "按钮_倾斜", "按钮_下划线"})
            QTest::mouseClick(Control<QPushButton>(window, button), Qt::LeftButton);
        QVERIFY(Control<QPushButton>(window, "按钮_加粗")->isChecked());
        TypeText(window->composer(), "你好");
        // The comparison is exact, so it also fixes the order of the attributes and the nesting:
        // FONT outside, then STRONG, EM and U around the text.
        const std::string expected =
            "<FONT face=\"" + face.toStdString() +
            "\" size=\"5\" color=\"#ff0000\"><STRONG><EM><U>你好</U></EM></STRONG></FONT>";
        QCOMPARE(window->composer()->Fragment(), expected);
        // HTML size 5 is shown at 24 pixels in the editor, while the fragment keeps the number 5.
        QCOMPARE(window->composer()->currentCharFormat().property(QTextFormat::FontPixelSize).toInt(), 24);

        // Read while the window is still open and before any send, so the choices must have been
        // saved as they were made.
        const core::IniFile file(fixture_.folders.SettingsFile());
        QCOMPARE(file.ReadText("pz", "字体名称"), face.toStdString());
        QCOMPARE(file.ReadText("pz", "字体大小"), std::string("5"));
        QCOMPARE(file.ReadText("pz", "文本颜色"), std::string("255"));  // 0x00BBGGRR
        for (const char* key : {"加粗", "倾斜", "下划线"})
            QCOMPARE(file.ReadText("pz", key), std::string("真"));

        // Closing resets the composer and applies the saved format again; so does the next opening.
        QTest::mouseClick(Control<QPushButton>(window, "按钮_消息提醒关闭"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->composer()->Fragment(), std::string());
        messenger_->ContactService();
        TypeText(window->composer(), "再");
        // The expected text is the earlier fragment with its inner words exchanged: everything
        // before 你好, then 再, then the closing tags. The length is taken from std::string because
        // it counts UTF-8 bytes, and the two characters take 6.
        QCOMPARE(window->composer()->Fragment(),
                 expected.substr(0, expected.find("你好")) + "再" +
                     expected.substr(expected.find("你好") + std::string("你好").size()));

        // A new window reads the file: its lists show the saved choices.
        delete window;
        // With the old window gone, opening has to build another one, so the choices below can
        // come only from the file and not from controls that were kept.
        window = Opened();
        QCOMPARE(Control<QComboBox>(window, "组合框_字体大小")->currentIndex(), 4);
        QCOMPARE(Control<QComboBox>(window, "组合框_字体名称")->currentText(), face);
        QCOMPARE(Control<messaging::ColourPicker>(window, "颜色选择器1")->colour(), QColor(255, 0, 0));
        QVERIFY(window->composer()->CurrentStyle().bold);
    }

    void boldPressedTwiceIsAsBefore_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("bold") << "真";
        QTest::newRow("not bold") << "假";
    }
    void boldPressedTwiceIsAsBefore() {
        QFETCH(QString, before);
        // mkpath also succeeds when the folder is already there, so the write below does not
        // depend on what made it earlier.
        QDir().mkpath(QString::fromStdString(fixture_.folders.dataDirectory + "/liaotian"));
        const core::IniFile file(fixture_.folders.SettingsFile());
        // The value has to be in the file before the window opens, because the window reads its
        // settings while initialising.
        file.WriteText("pz", "加粗", before.toStdString());
        messaging::SendMessageWindow* window = Opened();
        const bool bold = window->composer()->CurrentStyle().bold;
        QCOMPARE(bold, before == "真");
        auto* button = Control<QPushButton>(window, "按钮_加粗");
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(window->composer()->CurrentStyle().bold, !bold);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(window->composer()->CurrentStyle().bold, bold);
        QCOMPARE(button->isChecked(), bold);
        // For the row 真, bold goes from true to false and back to true, and the file must end with
        // 真 again. The row 假 runs the other way round, so a press that could only switch bold on
        // would fail.
        QCOMPARE(QString::fromStdString(file.ReadText("pz", "加粗")), before);
    }

    // The buttons show the editor's state, and the file keeps what they show: bold on, the text
    // cleared (the format falls back to plain), B again, typed: bold text and "加粗=真".
    void togglesShowAndStoreWhatTheTextGets() {
        // The program's skin draws the pressed look; other tests here run without it.
        ui::ApplySkin(*qApp);
        // The style sheet belongs to the whole application. The guard takes it off even when a
        // check below returns early, so the tests that follow run without the skin.
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        messaging::SendMessageWindow* window = Opened();
        auto* bold = Control<QPushButton>(window, "按钮_加粗");
        QVERIFY(!bold->isChecked());
        // The state is checked twice throughout: isChecked gives the logical state, and the
        // grabbed picture shows whether the user can see it.
        QVERIFY(!HasLitCaption(bold));
        QTest::mouseClick(bold, Qt::LeftButton);
        QVERIFY(bold->isChecked());
        QVERIFY(HasLitCaption(bold));
        const core::IniFile file(fixture_.folders.SettingsFile());
        QCOMPARE(file.ReadText("pz", "加粗"), std::string("真"));

        TypeText(window->composer(), "粗");
        // Selecting everything and deleting it goes through the keyboard path, where the editor
        // itself decides which format the emptied text has.
        QTest::keyClick(window->composer(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window->composer(), Qt::Key_Backspace);
        QCOMPARE(window->composer()->Fragment(), std::string());
        QCOMPARE(bold->isChecked(), window->composer()->CurrentStyle().bold);
        QVERIFY(!bold->isChecked());  // cleared: the format is plain again, and the button says so
        QVERIFY(!HasLitCaption(bold));

        QTest::mouseClick(bold, Qt::LeftButton);
        TypeText(window->composer(), "粗");
        QCOMPARE(window->composer()->Fragment(), std::string("<STRONG>粗</STRONG>"));
        QVERIFY(bold->isChecked());
        // The first press stored 真. A second press that merely inverted the stored word would
        // leave 假 here, although the text just typed is bold; storing the button's new state keeps
        // the two in step.
        QCOMPARE(file.ReadText("pz", "加粗"), std::string("真"));
    }

    void plainTextIsSentAndTheWindowEmptied() {
        messaging::SendMessageWindow* window = Opened();
        Control<QLineEdit>(window, "编辑框_接收对象")
            ->setText(QString::fromStdString(fixture_.session.agentName));
        QTest::keyClicks(window->composer(), "abc");
        QTest::mouseClick(Control<QPushButton>(window, "按钮EX_发送消息"), Qt::LeftButton);
        // There is no wait after the click, so the send must be complete by the time the click
        // returns.
        QVERIFY(!window->isVisible());
        QCOMPARE(window->composer()->Fragment(), std::string());
        // The box held only a name. After the send the session carries the id derived from it,
        // replacing the administrator's id that was set on opening.
        QCOMPARE(fixture_.session.recipientId, core::ShortMd5(fixture_.session.agentName));
        const auto stored = fixture_.TakeNewest();
        // The size is checked before indexing, since reading past the end would be undefined.
        // Entry 3 is the message's content.
        QVERIFY(stored.size() >= 4);
        QCOMPARE(stored[3], std::string("abc"));
    }

    // A picture from disk and an emoticon: both uploaded, their addresses in the message stored.
    void twoPicturesAreUploadedAndSent() {
        messaging::SendMessageWindow* window = ToSelf();
        // The source picture lies outside the chat folders, so a picture that appears in them must
        // have been put there by the button.
        QTemporaryDir outside;
        const QString png = PictureFile(outside, "photo.png", QSize(64, 48), QColor(10, 200, 30));
        QVERIFY(!png.isEmpty());
        ui::ScriptedFileDialogs dialogs;
        // The answer has to be queued before the click, because the dialog is asked and answered
        // within the click.
        dialogs.Answer(png);
        TypeText(window->composer(), "图");
        QTest::mouseClick(Control<QPushButton>(window, "按钮_图片"), Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), 1u);
        QVERIFY(dialogs.shown[0].filter.startsWith("JPG图片（*.jpg）"));
        const QStringList jpegs = JpegFiles(fixture_.folders);
        QCOMPARE(jpegs.size(), 1);
        QVERIFY2(QRegularExpression("^\\d{13}\\.jpg$").match(jpegs[0]).hasMatch(), qPrintable(jpegs[0]));
        const QByteArray jpeg =
            FileBytes(QString::fromStdString(fixture_.folders.Pictures()) + "/" + jpegs[0]);
        // The PNG becomes a JPEG when it is inserted, not when it is sent: the converted file is
        // already on disk here, with its size unchanged.
        QVERIFY(IsBaselineQuality100(jpeg));
        QCOMPARE(QImage::fromData(jpeg).size(), QSize(64, 48));

        window->OpenEmoticons();
        // Cells are numbered along the rows, 16 to a row, so row 1, column 5 is emoticon 5, the
        // same number as in the file name checked below.
        QTest::mouseClick(window->emoticons()->Cell(1, 5), Qt::LeftButton);
        TypeText(window->composer(), "!");
        const std::string fragment = window->composer()->Fragment();
        // An emoticon counts as a local picture like one from disk, so this message is exactly at
        // the limit of 2.
        QCOMPARE(messaging::LocalPictures(fragment).size(), 2u);

        QTest::mouseClick(Control<QPushButton>(window, "按钮EX_发送消息"), Qt::LeftButton);
        QVERIFY2(!window->isVisible(), qPrintable(BoxText()));
        const auto stored = fixture_.TakeNewest();
        QVERIFY(stored.size() >= 4);
        const std::string& content = stored[3];
        // A file address left in the message would point to the sender's own disk, where the
        // recipient could not load it.
        QVERIFY2(content.find("file:///") == std::string::npos, content.c_str());
        const std::string chat = fixture_.base() + "soft/lnl/lnl/lnlupload/chat/";
        std::vector<std::string> addresses;
        // Collects the uploaded addresses in the order they stand in the message. Each ends at the
        // closing quote of its src attribute, and searching on from at + 1 keeps the loop from
        // finding the same one again.
        for (std::size_t at = content.find(chat); at != std::string::npos; at = content.find(chat, at + 1))
            addresses.push_back(content.substr(at, content.find('"', at) - at));
        QCOMPARE(addresses.size(), 2u);
        // Fetching the addresses shows that the files arrived byte for byte. The order matters:
        // the JPEG was inserted first and the GIF second.
        QCOMPARE(QByteArray::fromStdString(core::http::Request(addresses[0])), jpeg);
        QCOMPARE(QByteArray::fromStdString(core::http::Request(addresses[1])),
                 FileBytes(QString::fromStdString(fixture_.folders.EmoticonFile(5))));
        // Only the addresses are exchanged; the text before and after the pictures and their order
        // stay as written.
        QVERIFY(
            content.starts_with("图<IMG src=\"" + addresses[0] + "\"><IMG src=\"" + addresses[1] + "\">!"));

        // The upload's name as it reached the service: the data folder's fixed part, nothing of
        // the agent's own folder (which holds his user name).
        const std::string upload = fixture_.LastBody("soft/lnl/lnl/lnlupload/upchat.asp");
        // The hash of the agent's name stands directly before the path inside the data folder, and
        // .jpg is added even to a GIF, giving 5.GIF.jpg at the end.
        const std::string name = core::ShortMd5(fixture_.session.agentName) + "liaotian/face/5.GIF.jpg";
        const std::string gif =
            std::to_string(FileBytes(QString::fromStdString(fixture_.folders.EmoticonFile(5))).size());
        QCOMPARE(upload, "Filename=" + name + "\nfiledata=file \"" + name + "\" of " + gif + " bytes\n");
        // (the composer writes the path without its leading "/")
        QVERIFY(upload.find(fixture_.folders.dataDirectory.substr(1)) == std::string::npos);
    }

    // Refusals show their box and keep what the agent wrote; nothing reaches the service.
    void refusalsKeepTheText_data() {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // One picture more than the limit of 2, all of them emoticons.
        QTest::newRow("three pictures") << "" << 3 << false << ""
                                        << "错误"
                                        << "一次最多只能使用2张图片！";
        QTest::newRow("unknown recipient") << "没有这个人" << 0 << false << ""
                                           << "警告"
                                           << "接收用户不存在";
        // The stars hide part of the name, so without an id in the session there is nothing to
        // identify the recipient by.
        QTest::newRow("masked name without id") << "138****5678" << 0 << false << ""
                                                << "错误"
                                                << "接收用户名非法！";
        // One emoticon and the outside picture make 2, which is within the limit, so the refusal
        // can only come from where the file lies.
        QTest::newRow("picture outside the chat folders") << "" << 1 << true << ""
                                                          << "警告"
                                                          << "这张图片不在其中";
        // Needs one picture, since a message without any would not use the upload page.
        QTest::newRow("upload fails") << "" << 1 << false << "soft/lnl/lnl/lnlupload/upchat.asp"
                                      << "警告"
                                      << "没有收到服务器的应答，请检查网络后重试。";
        QTest::newRow("send fails") << "" << 0 << false << "soft/lnl/lnldl/send_message.asp"
                                    << "警告"
                                    << "没有收到服务器的应答，请检查网络后重试。";
    }
    void refusalsKeepTheText() {
        QFETCH(QString, recipient);
        QFETCH(int, pictures);
        QFETCH(bool, outside);
        QFETCH(QString, fault);
        QFETCH(QString, title);
        QFETCH(QString, text);
        messaging::SendMessageWindow* window = ToSelf();
        if (!recipient.isEmpty()) Control<QLineEdit>(window, "编辑框_接收对象")->setText(recipient);
        // Opening set the administrator's id. Left in place, it could let the masked name through
        // in the row that expects it to be refused.
        fixture_.session.recipientId.clear();
        // Set after the composer has opened, so the fault meets the send and not the
        // initialisation.
        if (!fault.isEmpty()) QVERIFY(fixture_.service().SetFault(fault.toStdString(), "drop"));
        TypeText(window->composer(), "留着");
        window->OpenEmoticons();
        // Clicking a cell hides the picker, but the click events go directly to the cell widgets,
        // so opening it once serves all the pictures. With 0 pictures the loop does nothing.
        for (int i = 1; i <= pictures; ++i)
            QTest::mouseClick(window->emoticons()->Cell(1, i), Qt::LeftButton);
        // Declared outside the if so that the folder outlives the send. Otherwise the file would
        // be gone by then, and the refusal could come from its absence instead of its place.
        QTemporaryDir elsewhere;
        if (outside) {
            const QString file = elsewhere.filePath("secret.jpg");
            QVERIFY(Quarters().save(file, "JPEG"));
            // Inserting the markup directly leaves the address pointing outside. The picture
            // button would have put a JPEG copy into the chat folder.
            window->InsertHtml(QStringLiteral("<IMG src=\"%1\">").arg(file));
        }
        // Taken after the last insertion, so the comparison covers the pictures as well as the
        // typed words.
        const std::string before = window->composer()->Fragment();
        QTest::mouseClick(Control<QPushButton>(window, "按钮EX_发送消息"), Qt::LeftButton);

        QVERIFY(window->isVisible());
        QCOMPARE(window->composer()->Fragment(), before);
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->title(), title);
        QVERIFY2(box->content().contains(text), qPrintable(box->content()));
        // Faults are lifted before the unread count is asked for, so a dropped page cannot
        // influence it.
        QVERIFY(fixture_.service().ClearFaults());
        QCOMPARE(fixture_.Unread(), 0L);
    }

    void maskedRecipientIsReplacedNotEdited() {
        fixture_.session.replyName = "138****5678";
        fixture_.session.replyId = "0011223344556677";
        messenger_->Reply();
        messaging::SendMessageWindow* window = messenger_->composer();
        // Reply is called here instead of Opened, so the test does its own waiting for the
        // initialisation.
        QTRY_VERIFY(!window->Initialising());
        auto* box = Control<QLineEdit>(window, "编辑框_接收对象");
        QCOMPARE(box->text(), QString("138****5678"));
        QCOMPARE(fixture_.session.recipientId, std::string("0011223344556677"));
        box->setFocus();
        // A modifier on its own types nothing and must leave the masked name alone.
        QTest::keyClick(box, Qt::Key_Shift);
        QCOMPARE(box->text(), QString("138****5678"));
        // The first letter replaces the whole masked name and the second is appended to it.
        // Editing inside the mask would give a mixture of stars and letters instead of ab.
        QTest::keyClicks(box, "ab");
        QCOMPARE(box->text(), QString("ab"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(window->composer()->hasFocus());
        QTest::mouseClick(Control<QPushButton>(window, "按钮EX_管理员"), Qt::LeftButton);
        QCOMPARE(box->text(), QString("澜鹭系统管理员"));
    }

    void altFHidesWithTheTextKept() {
        messaging::SendMessageWindow* window = Opened();
        // Focus and shortcuts follow the active window, so it is activated before the key
        // combination is sent.
        window->activateWindow();
        QTest::keyClicks(window->composer(), "xyz");
        QTest::keyClick(window->composer(), Qt::Key_F, Qt::AltModifier);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->composer()->Fragment(), std::string("xyz"));
        // close() returns false because the window refuses to be closed and hides instead. Unlike
        // Alt+F, this way out empties the composer.
        QVERIFY(!window->close());
        QCOMPARE(window->composer()->Fragment(), std::string());
    }

    void composerMenuCopiesCutsAndPastes() {
        messaging::SendMessageWindow* window = Opened();
        ui::IconMenu* menu = window->composer()->menu();
        QCOMPARE(menu->objectName(), QString("消息菜单"));
        QStringList items;
        for (const QAction* action : menu->actions()) items << action->text();
        QCOMPARE(items, (QStringList{"复制", "剪切", "粘贴"}));
        QTest::keyClicks(window->composer(), "abc");
        window->composer()->selectAll();
        // The actions are addressed by position, in the order checked just above: 0 copies, 1 cuts
        // and 2 pastes.
        menu->actions()[1]->trigger();
        QCOMPARE(window->composer()->Fragment(), std::string());
        menu->actions()[2]->trigger();
        // Pasting twice shows that the cut text reached the clipboard and that the caret moves on
        // behind each paste, giving abcabc.
        menu->actions()[2]->trigger();
        QCOMPARE(window->composer()->Fragment(), std::string("abcabc"));
        window->composer()->selectAll();
        menu->actions()[0]->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("abcabc"));
    }

    // The colour button's dialog: every acting control named, the window by its title;
    // cancelled, it leaves the colour as it was.
    void colourDialogNamesEveryControl() {
        messaging::SendMessageWindow* window = Opened();
        auto* picker = Control<messaging::ColourPicker>(window, "颜色选择器1");
        const QColor before = picker->colour();
        QString name;
        QStringList unnamed, codeBoxes;
        // The click does not return while the modal dialog is open, so the dialog is looked at
        // from callbacks. They only collect values, and the checks follow outside, since a failed
        // check inside a callback would return from the callback and not from the test.
        QVERIFY(testing_support::InspectModal(
            [&] { QTest::mouseClick(picker, Qt::LeftButton); },
            [](QWidget* dialog) { return qobject_cast<QColorDialog*>(dialog) && dialog->isVisible(); },
            [&](QWidget* dialog) {
                name = dialog->accessibleName();
                unnamed = testing_support::UnnamedControls(dialog);
                for (const QLineEdit* box : dialog->findChildren<QLineEdit*>())
                    if (box->accessibleName() == "颜色代码") codeBoxes << box->text();
            }));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        QCOMPARE(name, QString("文字颜色"));
        // Comparing lists requires exactly one code box, and its text must be the present colour
        // in the form #rrggbb.
        QCOMPARE(codeBoxes, QStringList{before.name()});
        QCOMPARE(picker->colour(), before);
    }

    void emoticonCellsInsertTheirNumber() {
        messaging::SendMessageWindow* window = Opened();
        window->OpenEmoticons();
        messaging::EmoticonPickerWindow* picker = window->emoticons();
        QVERIFY(picker->isVisible());
        QCOMPARE(picker->size(), QSize(380, 232));
        QCOMPARE(picker->parentWidget(), window);
        QVERIFY2(testing_support::UnnamedControls(picker).isEmpty(),
                 qPrintable(testing_support::UnnamedControls(picker).join(", ")));
        QCOMPARE(picker->Cell(2, 5)->property("tag").toString(), QString("2,5"));
        QCOMPARE(picker->Cell(2, 5)->geometry(), QRect(95, 47, 24, 24));

        // Row 7, column 4 would be number 100, one past the last emoticon. The click inserts
        // nothing and leaves the picker open.
        QTest::mouseClick(picker->Cell(7, 4), Qt::LeftButton);
        QCOMPARE(window->composer()->Fragment(), std::string());
        QVERIFY(picker->isVisible());
        // 6 full rows of 16 plus column 3 give 99, the last emoticon.
        QTest::mouseClick(picker->Cell(7, 3), Qt::LeftButton);
        QCOMPARE(
            window->composer()->Fragment(),
            "<IMG src=\"" +
                messaging_testing::FileAddress(fixture_.folders.dataDirectory + "/liaotian/face/99.GIF") +
                "\">");
        QVERIFY(!picker->isVisible());
        window->OpenEmoticons();
        // The picker is kept and shown again, not built anew. Its close() below is refused in the
        // same way as the composer's: it hides and stays usable.
        QCOMPARE(window->emoticons(), picker);
        QVERIFY(picker->isVisible());
        QVERIFY(!picker->close());
        QVERIFY(!picker->isVisible());
    }

    void previewStandsAwayFromThePointer() {
        messaging::SendMessageWindow* window = Opened();
        window->OpenEmoticons();
        messaging::EmoticonPickerWindow* picker = window->emoticons();
        QLabel* preview = picker->preview();
        struct Step {
            int row, column, left;
            bool visible;
        };
        // The order of the steps matters, because column 8 keeps the side the preview is already
        // on. After column 15 it stands at 3 and stays there for row 2, column 8; after column 1
        // it stands at 302 and stays there for row 4, column 8. Row 8, column 1 would be number
        // 113, which has no emoticon, so the preview is hidden.
        for (const Step step : {Step{1, 2, 302, true}, Step{3, 15, 3, true}, Step{2, 8, 3, true},
                                Step{1, 1, 302, true}, Step{4, 8, 302, true}, Step{8, 1, 302, false}}) {
            picker->Hover(picker->Cell(step.row, step.column));
            QCOMPARE(preview->isVisible(), step.visible);
            // A hidden preview has no position worth checking, so the 302 in the last step is not
            // used.
            if (step.visible) QCOMPARE(preview->x(), step.left);
        }
        picker->Hover(picker->Cell(1, 1));
        // A pointer that reaches the preview itself sends it to the other side: from 302 to 3, and
        // at the next touch back to 302.
        picker->HoverPreview();
        QCOMPARE(preview->x(), 3);
        picker->HoverPreview();
        QCOMPARE(preview->x(), 302);
    }

    // The preview is the emoticon scaled smoothly: blended edges hold colours its own palette lacks,
    // where a blocky enlargement would repeat its pixels.
    void previewIsScaledSmoothly() {
        messaging::SendMessageWindow* window = Opened();
        window->OpenEmoticons();
        messaging::EmoticonPickerWindow* picker = window->emoticons();
        picker->Hover(picker->Cell(1, 2));
        QLabel* preview = picker->preview();
        // The picture may arrive after the hover, so the test waits for it before grabbing it.
        QTRY_VERIFY(!preview->pixmap().isNull());
        const QImage shown = preview->pixmap().toImage();
        QCOMPARE(shown.size(), QSize(64, 64));
        const QImage source(QString::fromStdString(fixture_.folders.EmoticonFile(2)));
        QVERIFY(!source.isNull());
        // The comparison means something only for an enlargement, so the source has to be narrower
        // than the 64 pixels shown.
        QVERIFY(source.width() < 64);
        QVERIFY2(
            Colours(shown) > Colours(source),
            qPrintable(
                QString("%1 colours shown, %2 in the emoticon").arg(Colours(shown)).arg(Colours(source))));
    }

    void emoticonsAreInstalledWhenMissing() {
        // the messenger installed them at its start
        messaging::ChatFolders folders = fixture_.folders;
        QVERIFY(QFile::exists(QString::fromStdString(folders.EmoticonFile(1))));
        // The return value counts the files written. All of them are present already, so it is 0.
        QCOMPARE(messaging::InstallEmoticons(folders), 0);
        QTemporaryDir fresh;
        // folders is a copy, so pointing it at an empty directory leaves the fixture's own folders
        // as they are. All 99 emoticons are then written.
        folders.dataDirectory = fresh.path().toStdString();
        QCOMPARE(messaging::InstallEmoticons(folders), 99);
        QCOMPARE(FileBytes(QString::fromStdString(folders.EmoticonFile(42))),
                 FileBytes(messaging::EmoticonResource(42)));
        QVERIFY(FileBytes(QString::fromStdString(folders.EmoticonFile(99))).startsWith("GIF89a"));
        // More than one frame shows that the installed file is still an animation and not a single
        // still picture.
        QVERIFY(QMovie(QString::fromStdString(folders.EmoticonFile(7))).frameCount() > 1);
        // a file the agent replaced stays; a missing one comes back
        QFile(QString::fromStdString(folders.EmoticonFile(3))).remove();
        QFile mine(QString::fromStdString(folders.EmoticonFile(4)));
        QVERIFY(mine.open(QIODevice::WriteOnly | QIODevice::Truncate));
        mine.write("GIF89a mine");
        mine.close();
        // Emoticon 3 is missing and emoticon 4 has foreign content. The result 1 shows that the
        // file's presence is what counts, not whether it matches the resource.
        QCOMPARE(messaging::InstallEmoticons(folders), 1);
        QCOMPARE(FileBytes(QString::fromStdString(folders.EmoticonFile(4))), QByteArray("GIF89a mine"));
    }

    void captureCutsTheRectangleFromEitherCorner_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("ratio");  // screen pixels per window point (2 at 200 %)
        // This rectangle lies in the green quarter and the other one in the blue quarter, both at
        // least 10 points from the neighbouring colours. A mix-up of the corners would therefore
        // show as a wrong colour or size at the centre.
        QTest::newRow("top left to bottom right")
            << QPoint(110, 10) << QPoint(190, 40) << qRgb(0, 255, 0) << 1;
        QTest::newRow("bottom right to top left")
            << QPoint(190, 40) << QPoint(110, 10) << qRgb(0, 255, 0) << 1;
        QTest::newRow("bottom left to top right") << QPoint(10, 90) << QPoint(90, 60) << qRgb(0, 0, 255) << 1;
        QTest::newRow("top right to bottom left") << QPoint(90, 60) << QPoint(10, 90) << qRgb(0, 0, 255) << 1;
        // At 200 % the capture keeps every screen pixel: twice the points each way.
        QTest::newRow("at 200 %") << QPoint(110, 10) << QPoint(190, 40) << qRgb(0, 255, 0) << 2;
        QTest::newRow("at 200 %, from the bottom left")
            << QPoint(10, 90) << QPoint(90, 60) << qRgb(0, 0, 255) << 2;
    }
    void captureCutsTheRectangleFromEitherCorner() {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(QRgb, colour);
        QFETCH(int, ratio);
        messaging::SendMessageWindow* window = Opened();
        // At ratio 2 the image has 400 by 200 pixels but still measures 200 by 100 points, so the
        // window's geometry and the mouse positions are the same in all rows.
        window->SetScreenSource([ratio] {
            QImage screen = Quarters().scaled(Quarters().size() * ratio);
            screen.setDevicePixelRatio(ratio);
            return messaging::FrozenScreen{screen, QPoint(0, 0)};
        });
        QTest::mouseClick(Control<QPushButton>(window, "按钮_截图"), Qt::LeftButton);
        // QPointer turns null when the window is deleted, which is what the wait after the release
        // looks for. A plain pointer would be left dangling.
        QPointer<messaging::ScreenshotWindow> shot = window->screenshot();
        QVERIFY(shot && shot->isVisible());
        QVERIFY(shot->isModal());
        QCOMPARE(shot->geometry(), QRect(0, 0, 200, 100));
        QVERIFY2(testing_support::UnnamedControls(shot).isEmpty(),
                 qPrintable(testing_support::UnnamedControls(shot).join(", ")));
        QWidget* canvas = Control<QWidget>(shot, "画板1");
        QTest::mousePress(canvas, Qt::LeftButton, {}, press);
        // A stop halfway makes sure that the rectangle follows the latest position and not the
        // first move.
        QTest::mouseMove(canvas, (press + release) / 2);
        QTest::mouseMove(canvas, release);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, release);
        QTRY_VERIFY(!shot);

        const QStringList jpegs = JpegFiles(fixture_.folders);
        QCOMPARE(jpegs.size(), 1);
        const QString path = QString::fromStdString(fixture_.folders.Pictures()) + "/" + jpegs[0];
        const QByteArray jpeg = FileBytes(path);
        QVERIFY(IsBaselineQuality100(jpeg));
#ifndef _WIN32
        // the agent's alone (app_private_files_test runs every kind of file under two umasks)
        const QFileDevice::Permissions own = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // Qt reports the current user's rights beside the owner's, so those bits are masked out
        // first. What remains must be exactly the owner's read and write, which rules out any
        // right for the group or others.
        QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), own);
#endif
        const QImage cut = QImage::fromData(jpeg);
        // From (110, 10) to (190, 40) is 80 by 30 points; at ratio 2 the file holds 160 by 60
        // pixels.
        QCOMPARE(cut.size(), QSize(80, 30) * ratio);
        const QColor centre = cut.pixelColor(40 * ratio, 15 * ratio), expected(colour);
        // JPEG rounds colours even at quality 100, so each channel may be off by up to 7.
        QVERIFY(qAbs(centre.red() - expected.red()) < 8 && qAbs(centre.green() - expected.green()) < 8 &&
                qAbs(centre.blue() - expected.blue()) < 8);
        QCOMPARE(window->composer()->Fragment(),
                 "<IMG src=\"" + messaging_testing::FileAddress(path.toStdString()) + "\">");
    }

    void captureWithoutARectangleInsertsNothing_data() {
        // The numbers select the matching case in the switch of the test below.
        QTest::addColumn<int>("way");
        QTest::newRow("click without a move") << 0;
        QTest::newRow("flat line") << 1;
        QTest::newRow("right button") << 2;
        QTest::newRow("escape") << 3;
    }
    void captureWithoutARectangleInsertsNothing() {
        QFETCH(int, way);
        messaging::SendMessageWindow* window = Opened();
        window->SetScreenSource([] { return messaging::FrozenScreen{Quarters(), QPoint(0, 0)}; });
        // an earlier capture leaves its end point behind
        window->Capture();
        QWidget* canvas = Control<QWidget>(window->screenshot(), "画板1");
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(canvas, QPoint(60, 60));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(60, 60));
        QTRY_VERIFY(!window->screenshot());
        // The earlier capture left its picture in the composer and a file in the folder. The
        // composer is emptied and the file list noted, so both comparisons at the end see only the
        // second capture.
        window->composer()->Reset();
        const QStringList before = JpegFiles(fixture_.folders);

        window->Capture();
        QPointer<messaging::ScreenshotWindow> shot = window->screenshot();
        canvas = Control<QWidget>(shot, "画板1");
        switch (way) {
            // No move is sent, so the end point must not come from the earlier capture: from (150,
            // 80) to a leftover (60, 60) would cut 90 by 20 pixels out of nothing more than a
            // click.
            case 0:
                QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(150, 80));
                QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(150, 80));
                break;
            // Both ends have y = 30, so the rectangle is 100 wide but has no height, and there is
            // nothing to save.
            case 1:
                QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 30));
                QTest::mouseMove(canvas, QPoint(120, 30));
                QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(120, 30));
                break;
            // The left button is still down with a real rectangle drawn, so the right click has to
            // abandon a drag in progress.
            case 2:
                QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 30));
                QTest::mouseMove(canvas, QPoint(120, 90));
                QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(120, 90));
                break;
            case 3:
                // The key goes to the window itself and not to the canvas that takes the mouse.
                QTest::keyClick(shot, Qt::Key_Escape);
                break;
        }
        QTRY_VERIFY(!shot);
        QCOMPARE(window->composer()->Fragment(), std::string());
        QCOMPARE(JpegFiles(fixture_.folders), before);
    }

    void captureIsRefusedWhereTheScreenCannotBeRead() {
        // The platform name is passed in, so the answer for each platform can be tested on
        // whichever one the test runs. The second name shows that variants of the Wayland plugin
        // are refused as well.
        QVERIFY(!messaging::ScreenCaptureAvailable("wayland"));
        QVERIFY(!messaging::ScreenCaptureAvailable("wayland-egl"));
        QVERIFY(messaging::ScreenCaptureAvailable("xcb"));
        QVERIFY(messaging::ScreenCaptureAvailable("offscreen"));
        // a screen that gives no picture: a clear notice instead of a black capture
        messaging::SendMessageWindow* window = Opened();
        // A default FrozenScreen holds no image, as if the screen could not be grabbed.
        window->SetScreenSource([] { return messaging::FrozenScreen{}; });
        window->Capture();
        QVERIFY(!window->screenshot());
        QCOMPARE(ui::MessageBoxWindow::Instance()->title(), QString("提示"));
        QVERIFY(ui::MessageBoxWindow::Instance()->content().contains("截图"));
    }

    // A phone photo stored sideways with an EXIF orientation goes into the message upright, by the
    // picture button and when its file is pasted or dropped on the composer alike.
    void photosGoInUpright_data() {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("picture button") << true;
        QTest::newRow("file pasted or dropped") << false;
    }
    void photosGoInUpright() {
        QFETCH(bool, byButton);
        messaging::SendMessageWindow* window = Opened();
        QTemporaryDir outside;
        const QString photo = outside.filePath("sideways.jpg");
        QImage stored(64, 48, QImage::Format_RGB32);
        stored.fill(QColor(10, 200, 30));
        QImageWriter writer(photo);
        // This writes the turn into the file as an orientation tag and leaves the pixels at 64 by
        // 48. A viewer that honours the tag shows 48 by 64.
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        QVERIFY(writer.write(stored));

        if (byButton) {
            ui::ScriptedFileDialogs dialogs;
            dialogs.Answer(photo);
            QTest::mouseClick(Control<QPushButton>(window, "按钮_图片"), Qt::LeftButton);
        } else {
            auto* files = new QMimeData;
            files->setUrls({QUrl::fromLocalFile(photo)});
            // The clipboard takes ownership of the mime data, so it must not be deleted here.
            QGuiApplication::clipboard()->setMimeData(files);
            window->composer()->paste();
        }
        const QStringList jpegs = JpegFiles(fixture_.folders);
        QCOMPARE(jpegs.size(), 1);
        const QString inserted = QString::fromStdString(fixture_.folders.Pictures()) + "/" + jpegs[0];
        // By default fromData does not apply an orientation tag. The swapped sides therefore show
        // that the pixels themselves were turned when the picture was inserted.
        QCOMPARE(QImage::fromData(FileBytes(inserted)).size(), QSize(48, 64));
        QCOMPARE(messaging::LocalPictures(window->composer()->Fragment()).size(), 1u);
    }

    // After a screenful of lines, a picture from disk is scrolled to: its bottom and the caret after
    // it are in view.
    void anInsertedPictureIsScrolledTo() {
        messaging::SendMessageWindow* window = Opened();
        messaging::ChatComposer* composer = window->composer();
        for (int line = 0; line < 12; ++line) {
            QTest::keyClicks(composer, "line");
            QTest::keyClick(composer, Qt::Key_Return);
        }
        QTemporaryDir outside;
        const QString file = PictureFile(outside, "tall.png", QSize(80, 120), QColor(200, 40, 40));
        QVERIFY(!file.isEmpty());
        ui::ScriptedFileDialogs dialogs;
        dialogs.Answer(file);
        QTest::mouseClick(Control<QPushButton>(window, "按钮_图片"), Qt::LeftButton);
        QCOMPARE(messaging::LocalPictures(composer->Fragment()).size(), 1u);
        QScrollBar* bar = composer->verticalScrollBar();
        // Shows that the text really is longer than the view. Without scrolling, the caret check
        // below would pass without proving anything.
        QVERIFY(bar->value() > 0);
        QVERIFY(composer->viewport()->rect().contains(composer->cursorRect()));
    }

    void unreadablePictureFileIsRefused() {
        messaging::SendMessageWindow* window = Opened();
        QTemporaryDir folder;
        const QString file = folder.filePath("not-a-picture.png");
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        // The name ends in .png but the content is no picture, so the refusal must come from
        // reading the file and not from its suffix.
        text.write("just text");
        text.close();
        ui::ScriptedFileDialogs dialogs;
        dialogs.Answer(file);
        QTest::mouseClick(Control<QPushButton>(window, "按钮_图片"), Qt::LeftButton);
        QCOMPARE(window->composer()->Fragment(), std::string());
        // A refused file must not leave a half-made JPEG behind either.
        QVERIFY(JpegFiles(fixture_.folders).isEmpty());
        QCOMPARE(ui::MessageBoxWindow::Instance()->title(), QString("提示"));
        // cancelled: nothing at all
        ui::MessageBoxWindow::Instance()->hide();
        // No second answer was queued, which counts as a cancelled dialog. The box was hidden just
        // before, so a visible one afterwards would have to be new.
        QTest::mouseClick(Control<QPushButton>(window, "按钮_图片"), Qt::LeftButton);
        QCOMPARE(window->composer()->Fragment(), std::string());
        QVERIFY(!ui::MessageBoxWindow::Instance()->isVisible());
    }

  private:
    // The composer, initialised.
    messaging::SendMessageWindow* Opened() {
        // The window opens with the administrator as recipient; a test that needs someone else
        // changes the box afterwards.
        messenger_->ContactService();
        messaging::SendMessageWindow* window = messenger_->composer();
        // Waits at most 5 seconds. A failed check macro returns without a value, which a function
        // returning a pointer cannot do, so a timeout is only logged and the window is returned as
        // it is.
        if (!QTest::qWaitFor([&] { return !window->Initialising(); }, 5000)) qWarning("not initialised");
        return window;
    }
    // The composer addressed to the agent himself, so the service's store can be read back.
    messaging::SendMessageWindow* ToSelf() {
        // The name is filled in after the initialisation, which sets a recipient of its own. Only
        // the box is changed here.
        messaging::SendMessageWindow* window = Opened();
        Control<QLineEdit>(window, "编辑框_接收对象")
            ->setText(QString::fromStdString(fixture_.session.agentName));
        return window;
    }
    // The checked look: the caption is drawn in the lit colour of a pressed toggle.
    static bool HasLitCaption(QWidget* button) {
        const QImage image = button->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Red and green must be strong while blue is weak, so white, with blue at 255,
                // does not count. One such pixel is enough, because the caption's thin strokes may
                // have few at full strength.
                if (c.red() > 200 && c.green() > 150 && c.blue() < 140) return true;
            }
        return false;
    }
    static int Colours(const QImage& picture) {
        // Brings an indexed emoticon and a full-colour preview to the same 32-bit form, so the two
        // counts can be compared. Alpha is part of the value, so the same colour at another
        // opacity counts separately.
        const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
        return static_cast<int>(colours.size());
    }
    static QString BoxText() {
        // The instance is null as long as no box exists. An empty string then keeps the failure
        // message usable.
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        return box ? box->title() + ": " + box->content() : QString();
    }

    messaging_test::MessagingFixture fixture_;
    // Not owned here: it points to the fixture's messenger and is set again in init.
    messaging::Messenger* messenger_ = nullptr;
};

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots. The include after
// it is required because a class with Q_OBJECT declared in a .cpp file has its generated code
// compiled into that same file.
QTEST_MAIN(ComposingTest)
#include "composing_test.moc"
