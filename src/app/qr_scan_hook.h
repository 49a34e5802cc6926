#pragma once
// The QR module's scan hook. While the module scans a text it lets the windows paint what is
// waiting to be painted, and nothing else: no input, no timer and no queued call runs inside an
// encode, so no handler can start a second encode inside the first (the module is not
// re-entrant). Everything held back runs once the encode has returned.
namespace app {

void InstallQrScanHook();

}  // namespace app
