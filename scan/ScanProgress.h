// Where the scanner's two progress texts go: the status text and the first line of the
// results pane. The main window installs its sink; without one the texts go nowhere.
#pragma once

#include <string>

class TScanProgressSink {
public:
    virtual ~TScanProgressSink() = default;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetFirstPaneLine(const std::string& text) = 0;
};

// Installs the sink (nullptr: nowhere). The sink is not owned.
void SetScanProgressSink(TScanProgressSink* sink);

// The sink in place, nullptr when none. Callers build their text only when this is set.
TScanProgressSink* CurrentScanProgressSink();
