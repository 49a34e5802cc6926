#include "app/qr_report.h"

#include <cstdio>
#include <cstdlib>

#include "ui/program_end.h"
#include "ui/system_message_box.h"
#include "ui/text.h"

namespace app {

void ShowQrReport(const qrcode::ErrorInfo& info) {
    // The report's lines end in CR LF; the box wants plain line feeds.
    const QString text = QString::fromStdString(qrcode::ReportText(info)).replace("\r\n", "\n");
    ui::ShowSystemMessage(nullptr, QMessageBox::Critical, ui::FromUtf8(qrcode::kReportTitle), text);
}

void InstallQrReportHandler() {
    qrcode::SetReportHandler([](const qrcode::ErrorInfo& info) {
        ShowQrReport(info);
        ui::EndProgram();
        // The report comes from deep inside an encoder call that cannot go on: end here.
        std::fflush(nullptr);
        std::exit(0);
    });
}

}  // namespace app
