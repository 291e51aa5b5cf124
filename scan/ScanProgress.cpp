/*
 * Keeps one sink pointer for all callers; its owner must outlast its use.
 */
#include "scan/ScanProgress.h"

namespace {
TScanProgressSink* ProgressSink = nullptr;
}

void SetScanProgressSink(TScanProgressSink* sink) {
    ProgressSink = sink;
}

TScanProgressSink* CurrentScanProgressSink() {
    return ProgressSink;
}
