#pragma once
// The module's one error report. Every failure inside the module goes through Report(); it calls the
// handler the program installed, which is expected never to return (it ends the run or throws).
#include <functional>
#include <string>
#include <string_view>

namespace qrcode {

// The three texts of a report (UTF-8). Without information all three are "无".
struct ErrorInfo {
    std::string source = "无";
    std::string method = "无";
    std::string message = "无";
};

using ReportHandler = std::function<void(const ErrorInfo&)>;

// Installs the handler and returns the previous one. An empty handler restores the default, which
// writes the three texts to standard error and ends the process with exit code 1.
ReportHandler SetReportHandler(ReportHandler handler);

// The text of the message box the program shows for a report. The method line appends "()" to the
// method text, even when that text ends in "()" already.
std::string ReportText(const ErrorInfo& info);

inline constexpr std::string_view kReportTitle = "程序运行异常提示";

// Calls the installed handler. Should the handler return, the default handler ends the process.
[[noreturn]] void Report(const ErrorInfo& info);
[[noreturn]] void Report(std::string_view source, std::string_view method, std::string_view message);
// A report without information ("无" three times).
[[noreturn]] void Report();

}  // namespace qrcode
