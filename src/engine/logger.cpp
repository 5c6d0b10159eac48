/*
 * Turns a log text into a decorated line, adds it to the buffer for the current kind of frame and
 * mirrors both buffers into the debug window while that is visible. The caller supplies frame,
 * clock and window in a Context and receives the finished line.
 */
#include "engine/logger.h"

#include <cmath>

std::optional<std::string> Logger::writeLog(std::string_view text, bool addDate, bool skipRepeat,
                                            const Context& context) {
    // Compares the bare text, since counters and date would make repeats differ.
    if (skipRepeat && text == LastLogLine) return std::nullopt;
    LastLogLine = std::string(text);
    std::string line(text);
    if (context.onGameFrame) {
        if (LogFrameCounter || !context.mainFlowPassedFrames) {
            line += "(";
            if (timeMonitoring_) line += std::to_string(std::llround(context.nowMs - monitoringStartMs_));
            line += " ENTERFRAME=" + std::to_string(context.frameCounter) + ")";
        } else {
            line += "( PF=" + std::to_string(*context.mainFlowPassedFrames) + ")";
        }
    }
    if (addDate) line += context.dateText;
    if (context.keepLines) {
        if (context.onGameFrame) {
            GameLog += line + LineEnd;
            // A buffer of 30001 characters stays whole; one of 30002 loses its first 2.
            if (GameLog.size() > GameLogLimit + 1) GameLog.erase(0, GameLog.size() - GameLogLimit);
        } else {
            PreGameLog += line + LineEnd;
        }
    }
    if (context.window && context.window->visible) refreshWindow(context.window);
    return line;
}

void Logger::refreshWindow(platform::Clip* window) const { window->setText(PreGameLog + LineEnd + GameLog); }

void Logger::showLog(platform::Clip* window) {
    if (!window) return;
    if (!window->visible) {
        window->x = 10;
        window->y = 30;
        window->setText(GameLog);
        window->visible = true;
    } else {
        window->setText("");
        window->visible = false;
    }
}
