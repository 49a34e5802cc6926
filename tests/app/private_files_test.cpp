// Every file the program writes is the agent's alone (0600) in folders of his alone (0700), under
// the usual umask and a strict one, and a file or folder an earlier version left open is closed.
// Each kind is written by the routine its window calls.
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>

#include "core/directories.h"
#include "core/ini_file.h"
#include "export/workbook.h"
#include "login/remembered_account.h"
#include "messaging/chat_folders.h"
#include "messaging/chat_pictures.h"
#include "messaging/chat_settings.h"
#include "promotion/qr_picture.h"
#include "ui/settings.h"

namespace {

// The mode bits of a path, -1 where there is nothing.
int ModeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    return static_cast<int>(info.st_mode & 07777);
}

// The umask of the test's process for one scope.
class ScopedUmask {
  public:
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

  private:
    mode_t previous_;
};

QByteArray Jpeg() {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
}

struct Kind {
    QString file;  // relative to the data folder; a folder ("/" at the end) where each file is new
    std::function<bool(const ui::Settings&, const messaging::ChatFolders&)> write;
};

const std::map<QString, Kind>& Kinds() {
    static const std::map<QString, Kind> kinds = {
        {"remembered account",
         {"lnldl.ini",
          [](const ui::Settings& settings, const messaging::ChatFolders&) {
              const login::RememberedAccount account(settings.DataFile("lnldl.ini"));
              account.setUser("13800138000");
              return account.user() == "13800138000";
          }}},
        {"chat settings",
         {"liaotian/chatroom.ini",
          [](const ui::Settings&, const messaging::ChatFolders& folders) {
              // The composer's folder is made when the window is; the settings follow.
              if (!folders.Ensure(folders.Pictures())) return false;
              const core::IniFile file(folders.SettingsFile());
              messaging::StoreFontSize(file, 4);
              return messaging::ReadChatSettings(file).fontSize == 4;
          }}},
        {"chat picture or capture",
         {"liaotian/jpg/",
          [](const ui::Settings&, const messaging::ChatFolders& folders) {
              return messaging::StorePicture(folders, Jpeg()).written;
          }}},
        {"emoticon",
         {"liaotian/face/1.GIF",
          [](const ui::Settings&, const messaging::ChatFolders& folders) {
              return messaging::InstallEmoticons(folders) == messaging::kEmoticonCount;
          }}},
        {"QR picture",
         {"erwm/我的推广二维码.jpg",
          [](const ui::Settings& settings, const messaging::ChatFolders&) {
              QImage picture(promotion::kQrPictureSize, promotion::kQrPictureSize, QImage::Format_RGB32);
              picture.fill(Qt::white);
              return promotion::SaveJpeg(picture, settings.DataFile("erwm/我的推广二维码.jpg")).saved;
          }}},
        {"workbook",
         {"users.xlsx",
          [](const ui::Settings& settings, const messaging::ChatFolders&) {
              const exporting::Table table{{"账号"}, {{"13800138000"}}};
              return exporting::WriteWorkbook(settings.DataFile("users.xlsx").toStdString(), table).written();
          }}},
    };
    return kinds;
}

// The one file of a picture folder ("/" at the end), or the path itself.
QString WrittenFile(const QString& path) {
    if (!path.endsWith('/')) return path;
    const QDir folder(path);
    const QStringList files = folder.entryList(QDir::Files);
    return files.size() == 1 ? folder.filePath(files[0]) : QString();
}

}  // namespace

class PrivateFilesTest : public QObject {
    Q_OBJECT
  private slots:
    void everyFileIsTheAgentsAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("leftOpenBefore");  // an earlier version's 0644 file and 0755 folders
        for (const auto& [kind, unused] : Kinds()) {
            for (const int mask : {022, 077}) {
                QTest::addRow("%s, umask %03o", qPrintable(kind), mask) << kind << mask << false;
            }
            QTest::addRow("%s, left open before", qPrintable(kind)) << kind << 022 << true;
        }
    }
    void everyFileIsTheAgentsAlone() {
        QFETCH(QString, kind);
        QFETCH(int, mask);
        QFETCH(bool, leftOpenBefore);
        const Kind& how = Kinds().at(kind);
        QTemporaryDir home;
        ui::Settings settings;
        settings.dataDirectory = home.filePath("数据/lnldl");
        const messaging::ChatFolders folders{settings.dataDirectory.toStdString()};
        const QString target = settings.DataFile(how.file);
        const bool newFile = how.file.endsWith('/');
        const QString targetFolder = QFileInfo(target).absolutePath();
        if (leftOpenBefore) {
            QVERIFY(QDir().mkpath(targetFolder));
            for (QString folder = targetFolder; folder != home.path();
                 folder = QFileInfo(folder).absolutePath())
                QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7755)));
            // The emoticons that are there are the agent's and stay; their folder is closed.
            if (!newFile && kind != "emoticon") {
                QFile old(target);
                QVERIFY(old.open(QIODevice::WriteOnly));
                old.close();
                QVERIFY(QFile::setPermissions(target, QFileDevice::Permissions(0x6644)));
                QCOMPARE(ModeOf(target), 0644);
            }
        }

        {
            const ScopedUmask umask(static_cast<mode_t>(mask));
            // As the start-up does, before any window.
            QVERIFY(core::EnsureDirectory(settings.dataDirectory.toStdString()));
            QVERIFY2(how.write(settings, folders), qPrintable(target));
        }

        const QString file = WrittenFile(target);
        QVERIFY2(!file.isEmpty(), qPrintable(target));
        QCOMPARE(ModeOf(file), 0600);
        QVERIFY(!QFile::exists(file + ".tmp"));
        // Every folder from the data folder down to the file's own.
        for (QString folder = QFileInfo(file).absolutePath(); folder.startsWith(settings.dataDirectory);
             folder = QFileInfo(folder).absolutePath())
            QCOMPARE(ModeOf(folder), 0700);
        // A folder above the data folder that the program made is the agent's too.
        if (!leftOpenBefore) QCOMPARE(ModeOf(home.filePath("数据")), 0700);
    }
};

QTEST_MAIN(PrivateFilesTest)
#include "private_files_test.moc"
