#pragma once
// The game's diagnostics: every log call ends here while logging is on. Each
// line is decorated with the frame counter (on the game frame), kept in one of
// two buffers (lines of the start-up frames, and lines of the game frame cut
// to their last 30,000 characters) and echoed to the debug window when that
// is open. The engine writes both buffers to "log.txt".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clip.h"

class Logger {
public:
    // The game buffer is cut once it is longer than GameLogLimit + 1
    // characters, keeping its last GameLogLimit.
    static constexpr std::size_t GameLogLimit = 30000;

    std::string LastLogLine;
    bool LogFatalErrors = true;
    bool LogStackPosition = false;  // this platform has no call stack text, so nothing is added
    bool LogFrameCounter = true;
    std::string GameLog;     // lines written on the game frame
    std::string PreGameLog;  // lines written on any other frame (never cut)
    std::string LineEnd = "\r\n";

    // What a line is decorated and kept with; the document fills it in.
    struct Context {
        bool onGameFrame = false;                // the document's timeline stands on the game frame
        int frameCounter = 0;                    // the engine's NewVersion
        std::optional<int> mainFlowPassedFrames; // set while a main flow runs
        std::string dateText;                    // the current date and time
        double nowMs = 0;                        // the stopwatch clock
        bool keepLines = false;                  // the test build or log saving is on
        platform::Clip* window = nullptr;        // the debug window txtLog, when the root has one
    };

    // Decorates and keeps the line; the decorated line, or nothing when it was
    // skipped as a repeat of the previous call.
    std::optional<std::string> writeLog(std::string_view text, bool addDate, bool skipRepeat, const Context& context);

    // Shows the debug window (with the game buffer) or clears and hides it.
    void showLog(platform::Clip* window);

    bool TimeMonitoring() const { return timeMonitoring_; }
    // Lines carry the milliseconds since the start from now on (the document
    // logs the start itself, so that nothing is written while logging is off).
    void startTimeMonitoring(double nowMs) {
        monitoringStartMs_ = nowMs;
        timeMonitoring_ = true;
    }
    void stopTimeMonitoring() { timeMonitoring_ = false; }

private:
    void refreshWindow(platform::Clip* window) const;

    bool timeMonitoring_ = false;
    double monitoringStartMs_ = 0;
};
