// A strategy owner without a window: hands out the stand-in host and keeps the events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/StrategyEvent.h"
#include "engine/StrategyOwner.h"
#include "host/StandInHost.h"

class TestOwner : public StrategyOwner {
public:
    HostApi* Host() override { return &host; }
    void AddEvent(StrategyEvent* event) override {
        events.emplace_back(event);
        if (journal)
            journal->push_back("event|" + std::to_string(event->level) + " " +
                               event->message.ToStdString());
    }

    std::vector<std::string> EventTexts() const {
        std::vector<std::string> texts;
        for (const auto& event : events)
            texts.push_back(std::to_string(event->level) + " " + event->message.ToStdString());
        return texts;
    }

    StandInHost host;
    std::vector<std::unique_ptr<StrategyEvent>> events;
    std::vector<std::string>* journal = nullptr;  // events also go here when set
};
