/*
 * Keeps the installed progress sink in one file-local pointer, null until set.
 */
#include "scan/ScanProgress.h"

namespace {
ScanProgressSink* progressSink = nullptr;
}

void SetScanProgressSink(ScanProgressSink* sink) {
    progressSink = sink;
}

ScanProgressSink* CurrentScanProgressSink() {
    return progressSink;
}
