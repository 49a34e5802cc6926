#pragma once
// The start-up benchmark's view into a run (bench/startup). Inert unless LNLDL_STARTUP_PROBE_MS is
// set: then the run ends that many milliseconds after its first window was exposed on screen, and
// writes to stderr its peak resident size ("startup-probe-vmhwm-kb N", kB: VmHWM on Linux, the peak
// working set on Windows), its CPU time
// ("startup-probe-cpu-ms N") and, when
// LNLDL_STARTUP_PROBE_T0 holds the steady-clock time of its launch in nanoseconds, how long after
// the launch the window was exposed ("startup-probe-exposed-ms N").
namespace app {

// Call once the QGuiApplication exists, before the event loop starts.
void ArmStartupProbe();

}  // namespace app
