#include "platform/app_events.h"

#include <algorithm>
#include <memory>

namespace platform {

ListenerId AppEvents::ListenerList::add(Listener listener)
{
    ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

bool AppEvents::ListenerList::remove(ListenerId id)
{
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& entry) { return entry.first == id; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

AppEvent AppEvents::ListenerList::dispatch(bool cancellable)
{
    AppEvent event;
    event.cancellable = cancellable;
    // Listeners may add or remove listeners: run over a copy, and skip one
    // that an earlier listener removed. One added now hears the next event.
    auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot) {
        if (event.propagationStopped) break;
        bool stillListening = std::any_of(listeners_.begin(), listeners_.end(),
                                          [&, id = id](const auto& entry) { return entry.first == id; });
        if (stillListening && *listener) (*listener)(event);
    }
    return event;
}

void AppEvents::removeListener(ListenerId id)
{
    activate_.remove(id) || deactivate_.remove(id) || exiting_.remove(id) || backDown_.remove(id) ||
        backUp_.remove(id);
}

void AppEvents::requestExit(int code)
{
    if (exitRequested_) return;  // the first request's code stands
    exitRequested_ = true;
    exitCode_ = code;
}

}  // namespace platform
