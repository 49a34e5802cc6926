#include "qrcode/report.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace qrcode {
namespace {

void DefaultHandler(const ErrorInfo& info) {
    std::fprintf(stderr, "%s\n异常来源：%s\n方法名称：%s\n异常信息：%s\n", std::string(kReportTitle).c_str(),
                 info.source.c_str(), info.method.c_str(), info.message.c_str());
    std::exit(1);
}

ReportHandler& Installed() {
    static ReportHandler handler;
    return handler;
}

}  // namespace

ReportHandler SetReportHandler(ReportHandler handler) {
    return std::exchange(Installed(), std::move(handler));
}

std::string ReportText(const ErrorInfo& info) {
    return "异常来源：[" + info.source + "]\r\n方法名称：" + info.method + "()\r\n异常信息：" + info.message;
}

void Report(const ErrorInfo& info) {
    if (const ReportHandler& handler = Installed()) handler(info);
    DefaultHandler(info);
    std::abort();  // unreachable: the default handler exits
}

void Report(std::string_view source, std::string_view method, std::string_view message) {
    Report(ErrorInfo{std::string(source), std::string(method), std::string(message)});
}

void Report() {
    Report(ErrorInfo{});
}

}  // namespace qrcode
