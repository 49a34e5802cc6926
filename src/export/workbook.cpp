#include "export/workbook.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "core/ascii_text.h"
#include "core/hex.h"
#include "platform/files.h"
#include "platform/shared_library.h"
#include "platform/stream_watch.h"

namespace exporting {
namespace {

// Excel's sheet limits.
constexpr std::size_t kMaxSheetRows = 1048576;
constexpr std::size_t kMaxSheetColumns = 16384;

// libxlsxwriter, opened with the first export rather than linked: with the zip library it brings it
// costs the start-up more than any window of the program does, for a file most runs never write.
struct XlsxLibrary {
    decltype(&workbook_new_opt) newWorkbook;
    decltype(&workbook_add_worksheet) addWorksheet;
    decltype(&workbook_add_format) addFormat;
    decltype(&format_set_num_format) setNumberFormat;
    decltype(&worksheet_write_string) writeString;
    decltype(&lxw_worksheet_write_single_row) flushRow;
    decltype(&workbook_close) close;
    decltype(&lxw_workbook_free) free;
    decltype(&lxw_strerror) errorText;
};

// The interface version of libxlsxwriter 1.x, whose headers these are.
constexpr int kXlsxVersion = 4;

const XlsxLibrary* Xlsx() {
    return platform::LoadOnce<XlsxLibrary>([](XlsxLibrary& xlsx) {
        using platform::FindFunction;
        void* library = platform::OpenSharedLibrary("xlsxwriter", kXlsxVersion);
        return library != nullptr && FindFunction(library, "workbook_new_opt", xlsx.newWorkbook) &&
               FindFunction(library, "workbook_add_worksheet", xlsx.addWorksheet) &&
               FindFunction(library, "workbook_add_format", xlsx.addFormat) &&
               FindFunction(library, "format_set_num_format", xlsx.setNumberFormat) &&
               FindFunction(library, "worksheet_write_string", xlsx.writeString) &&
               FindFunction(library, "lxw_worksheet_write_single_row", xlsx.flushRow) &&
               FindFunction(library, "workbook_close", xlsx.close) &&
               FindFunction(library, "lxw_workbook_free", xlsx.free) &&
               FindFunction(library, "lxw_strerror", xlsx.errorText);
    });
}

// A workbook in constant-memory mode and the temporary file of its one sheet. libxlsxwriter 1.1.4
// closes that file only when it writes the sheet out: a workbook freed unwritten (a cancel) or
// whose writing fails keeps it open after the workbook is gone, a descriptor lost for each such
// export. Whichever way the workbook ends, a sheet file the library left open is closed here.
class Workbook {
  public:
    // Both names as the library takes them (platform::LibraryFileName).
    Workbook(const std::string& name, const std::string& temporaryFolder) : folder_(temporaryFolder) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        // Beside the workbook rather than in the system's temporary folder, which may be memory.
        options.tmpdir = folder_.data();
        workbook_ = Xlsx()->newWorkbook(name.c_str(), &options);
    }
    ~Workbook() {
        if (workbook_ != nullptr) Xlsx()->free(workbook_);
        sheetFile_.CloseIfLeftOpen();
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return workbook_; }

    // The sheet's rows are all in its temporary file, or the error that kept one out. The library
    // does not look at the results of its writes there: a full disk would give a workbook cut short.
    std::error_code FlushSheet(lxw_worksheet* sheet) {
        Xlsx()->flushRow(sheet);  // the last row, which the library holds until the file is written
        errno = 0;
        if (std::fflush(sheet->optimize_tmpfile) == 0 && !std::ferror(sheet->optimize_tmpfile)) return {};
        return {errno != 0 ? errno : EIO, std::generic_category()};
    }

    lxw_worksheet* AddSheet() {
        lxw_worksheet* sheet = Xlsx()->addWorksheet(workbook_, nullptr);
        if (sheet != nullptr) sheetFile_.Watch(sheet->optimize_tmpfile);
        return sheet;
    }

    // Writes the file; the workbook is gone afterwards whatever the result.
    lxw_error Close() {
        const lxw_error result = Xlsx()->close(std::exchange(workbook_, nullptr));
        sheetFile_.CloseIfLeftOpen();
        return result;
    }

  private:
    std::string folder_;  // as libxlsxwriter takes names (platform::LibraryFileName)
    lxw_workbook* workbook_ = nullptr;
    platform::StreamWatch sheetFile_;
};

std::string SystemError(int error) {
    return std::strerror(error);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           core::EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// The length of the valid UTF-8 sequence at text[i], or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char min = 0x80, max = 0xBF;  // range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) min = 0xA0;
        if (lead == 0xED) max = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) min = 0x90;
        if (lead == 0xF4) max = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < min || byte(i + 1) > max) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

// The workbook's XML must be valid UTF-8: a byte that starts no UTF-8 character becomes U+FFFD and
// the rest of the text is kept. Valid text (every QString gives it) is passed through untouched.
const char* ValidUtf8(const std::string& text, std::string& repaired) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = Utf8SequenceLength(text, i);
        if (n == 0) break;
        i += n;
    }
    if (i == text.size()) return text.c_str();
    repaired.assign(text, 0, i);
    while (i < text.size()) {
        const std::size_t n = Utf8SequenceLength(text, i);
        if (n == 0) {
            repaired += "\xEF\xBF\xBD";
            ++i;
        } else {
            repaired.append(text, i, n);
            i += n;
        }
    }
    return repaired.c_str();
}

std::string FolderOf(const std::string& file) {
    const std::filesystem::path folder = platform::PathFromUtf8(file).parent_path();
    return folder.empty() ? "." : platform::Utf8FromPath(folder);
}

std::string InFolder(const std::string& folder, const std::string& name) {
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return separated ? folder + name : folder + "/" + name;
}

// Where the workbook is written before it takes its name, by its UTF-8 name and by the name
// libxlsxwriter is handed: the target's folder, or, where the library cannot reach that folder by
// any narrow name (Windows: a name outside the ANSI code page on a volume without short names),
// the system's temporary folder, from which the workbook is then moved.
struct WorkFolder {
    std::string path;
    std::string libraryName;
};

std::optional<WorkFolder> ChooseWorkFolder(const std::string& targetFolder) {
    for (const std::string& folder : {targetFolder, platform::TemporaryFolder()})
        if (std::optional<std::string> name = platform::LibraryFileName(folder))
            return WorkFolder{folder, *name};
    return std::nullopt;
}

// A new, empty file in the work folder, under a hidden name no other writer uses, in ASCII so
// that the library reaches it by the same name the folder is reached by. The file is the agent's
// alone (0600), as the workbook will keep it: it lists his users and their accounts.
bool CreateTemporaryFile(const WorkFolder& folder, std::string& name, std::error_code& error) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::uint64_t value = random();
        name = ".lnldl-export-" +
               core::HexText(std::string_view(reinterpret_cast<const char*>(&value), sizeof value)) + ".tmp";
        error = platform::CreateNewFile(InFolder(folder.path, name));
        if (!error) return true;
        if (error != std::errc::file_exists) return false;
    }
    return false;
}

Outcome Failed(std::string reason) {
    return {Outcome::Status::Failed, {}, std::move(reason)};
}

std::string LibraryError(lxw_error error) {
    return Xlsx()->errorText(error);
}

}  // namespace

std::string WorkbookFileName(const std::string& chosen) {
    if (EndsWithNoCase(chosen, ".xlsx")) return chosen;
    if (EndsWithNoCase(chosen, ".xls")) return chosen.substr(0, chosen.size() - 4) + ".xlsx";
    return chosen + ".xlsx";
}

Outcome WriteWorkbook(const std::string& path, const Table& table, const Progress& progress) {
    const XlsxLibrary* xlsx = Xlsx();
    if (xlsx == nullptr) return Failed("无法载入表格组件 libxlsxwriter，请重新安装本程序");
    if (platform::PathFromUtf8(path).filename().empty()) return Failed("没有文件名：" + path);
    if (table.rows.size() + 1 > kMaxSheetRows)
        return Failed("行数超过了工作表的上限（" + std::to_string(kMaxSheetRows - 1) + " 行）");
    std::size_t columns = table.titles.size();
    for (const auto& row : table.rows) columns = std::max(columns, row.size());
    if (columns > kMaxSheetColumns)
        return Failed("列数超过了工作表的上限（" + std::to_string(kMaxSheetColumns) + " 列）");

    const std::string targetFolder = FolderOf(path);
    const std::optional<WorkFolder> work = ChooseWorkFolder(targetFolder);
    if (!work) return Failed("程序无法写入文件夹“" + targetFolder + "”，请选择其他文件夹");
    std::string name;
    std::error_code error;
    if (!CreateTemporaryFile(*work, name, error))
        return Failed("无法在文件夹“" + work->path + "”中创建文件：" + error.message());
    const std::string temporary = InFolder(work->path, name);
    // From here on every way out that is not success removes the temporary file.
    struct TemporaryGuard {
        std::string path;
        bool keep = false;
        ~TemporaryGuard() {
            if (!keep) platform::RemoveFile(path);
        }
    } guard{temporary};

    Workbook workbook(InFolder(work->libraryName, name), work->libraryName);
    if (workbook.get() == nullptr) return Failed("无法创建工作簿（内存不足）");
    lxw_worksheet* sheet = workbook.AddSheet();
    if (sheet == nullptr)
        return Failed("无法在文件夹“" + work->path + "”中创建工作表：" + SystemError(errno));
    lxw_format* text = xlsx->addFormat(workbook.get());
    if (text == nullptr) return Failed("无法创建工作簿（内存不足）");
    xlsx->setNumberFormat(text, "@");

    std::string repaired;
    const auto writeRow = [&](std::size_t sheetRow, const std::vector<std::string>& cells) -> lxw_error {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const lxw_error result =
                xlsx->writeString(sheet, static_cast<lxw_row_t>(sheetRow), static_cast<lxw_col_t>(c),
                                  ValidUtf8(cells[c], repaired), text);
            if (result != LXW_NO_ERROR) return result;
        }
        return LXW_NO_ERROR;
    };

    const std::size_t rowCount = table.rows.size();
    if (const lxw_error result = writeRow(0, table.titles); result != LXW_NO_ERROR)
        return Failed("写入标题失败：" + LibraryError(result));
    for (std::size_t r = 0; r < rowCount; ++r) {
        if (const lxw_error result = writeRow(r + 1, table.rows[r]); result != LXW_NO_ERROR)
            return Failed("写入第 " + std::to_string(r + 1) + " 行失败：" + LibraryError(result));
        if (progress && !progress(r + 1, rowCount)) return {Outcome::Status::Cancelled, {}, {}};
    }

    if (const std::error_code flushed = workbook.FlushSheet(sheet))
        return Failed("保存工作簿失败：" + flushed.message());
    errno = 0;
    const lxw_error closed = workbook.Close();
    if (closed != LXW_NO_ERROR) {
        const int systemError = errno;
        std::string reason = "保存工作簿失败：" + LibraryError(closed);
        if (systemError != 0) reason += "（" + SystemError(systemError) + "）";
        return Failed(reason);
    }
    // A cancel that came while the file was being written still leaves nothing behind.
    if (progress && !progress(rowCount, rowCount)) return {Outcome::Status::Cancelled, {}, {}};

    // The library wrote the file it was handed, or the temporary is still as it was made: empty.
    const std::optional<std::uint64_t> size = platform::FileSize(temporary);
    if (!size || *size == 0) return Failed("保存工作簿失败：写出的文件是空的");
    // On disk before it takes the name, so a crash right after leaves the old file or the new one.
    if (const std::error_code synced = platform::SyncFile(temporary))
        return Failed("保存工作簿失败：" + synced.message());

    if (const std::error_code moved = platform::MoveFileReplacing(temporary, path))
        return Failed("无法保存为“" + path + "”：" + moved.message());
    guard.keep = true;
    // What carries the name now is the whole workbook, or the export did not happen.
    const std::optional<std::uint64_t> placed = platform::FileSize(path);
    if (placed != size) {
        if (placed == std::uint64_t{0}) platform::RemoveFile(path);
        return Failed("保存为“" + path + "”后文件不完整");
    }
    return {Outcome::Status::Written, path, {}};
}

}  // namespace exporting
