#pragma once
// The QR module's error report: a system message box with the report's texts, then the orderly
// end of the program with exit code 0.
#include "qrcode/report.h"

namespace app {

// The message box of a report (returns when it is closed).
void ShowQrReport(const qrcode::ErrorInfo& info);

// Installs the module's handler: ShowQrReport, end the program, exit code 0. It never returns.
void InstallQrReportHandler();

}  // namespace app
