#pragma once
// Runs a LinkEngine against a repeater or a fixed script of arriving bytes on a virtual clock:
// every limit of the protocol is exercised in microseconds of real time.
#include "LinkEngine.h"
#include "VirtualRepeater.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct LineEvent {
    double atMs;
    std::string what; // "accepted", "rowsDone", "progress", "arm", "write"
    int value = 0;
};

class VirtualLine {
  public:
    explicit VirtualLine(LinkEngine engine, VirtualRepeater* repeater = nullptr)
        : engine_(std::move(engine)), repeater_(repeater) {}

    // A byte that reaches the program at atMs whatever the program does.
    void arrive(double atMs, std::uint8_t b) { script_.emplace(atMs, b); }

    // Runs until the engine finishes or nothing more can happen.
    void run(double limitMs = 1e7) {
        apply(engine_.start());
        while (!engine_.finished()) {
            double next = -1;
            if (!script_.empty()) next = script_.begin()->first;
            if (repeater_ && repeater_->nextDueMs() >= 0 && (next < 0 || repeater_->nextDueMs() < next))
                next = repeater_->nextDueMs();
            // A byte due at the same moment as the timer is looked at first, as a polling loop would.
            if (next >= 0 && (!deadline_ || next <= *deadline_)) {
                now_ = next;
                if (now_ > limitMs) break;
                deliverDue();
            } else if (deadline_) {
                now_ = *deadline_;
                if (now_ > limitMs) break;
                deadline_.reset();
                apply(engine_.timedOut());
            } else {
                break; // stuck: nothing will ever happen again
            }
        }
    }

    bool finished() const { return engine_.finished(); }
    LinkResult result() const { return engine_.result(); }
    double finishedAt() const { return finishedAt_; }
    const LinkEngine& engine() const { return engine_; }
    const std::vector<LineEvent>& events() const { return events_; }
    // Everything the program wrote, in order.
    std::vector<std::uint8_t> written() const {
        std::vector<std::uint8_t> all;
        for (const auto& w : writes_) all.insert(all.end(), w.second.begin(), w.second.end());
        return all;
    }
    const std::vector<std::pair<double, std::vector<std::uint8_t>>>& writes() const { return writes_; }
    std::vector<int> progress() const {
        std::vector<int> v;
        for (const auto& e : events_)
            if (e.what == "progress") v.push_back(e.value);
        return v;
    }
    double timeOf(const std::string& what) const {
        for (const auto& e : events_)
            if (e.what == what) return e.atMs;
        return -1;
    }

  private:
    void deliverDue() {
        std::vector<std::uint8_t> due;
        while (!script_.empty() && script_.begin()->first <= now_) {
            due.push_back(script_.begin()->second);
            script_.erase(script_.begin());
        }
        if (repeater_) {
            const auto more = repeater_->takeDue(now_);
            due.insert(due.end(), more.begin(), more.end());
        }
        if (!due.empty()) apply(engine_.bytesArrived(due));
    }

    void apply(const LinkActions& actions) {
        for (const LinkAction& a : actions) {
            switch (a.kind) {
            case LinkAction::Kind::Discard:
                break;
            case LinkAction::Kind::Write:
                writes_.emplace_back(now_, a.bytes);
                events_.push_back({now_, "write", static_cast<int>(a.bytes.size())});
                if (repeater_)
                    for (std::uint8_t b : a.bytes) repeater_->fromProgram(b, now_);
                break;
            case LinkAction::Kind::StartTimeOut:
                deadline_ = now_ + a.value;
                events_.push_back({now_, "arm", a.value});
                break;
            case LinkAction::Kind::Progress:
                events_.push_back({now_, "progress", a.value});
                break;
            case LinkAction::Kind::Accepted:
                events_.push_back({now_, "accepted"});
                break;
            case LinkAction::Kind::RowsDone:
                events_.push_back({now_, "rowsDone"});
                break;
            case LinkAction::Kind::Finished:
                finishedAt_ = now_;
                deadline_.reset();
                break;
            }
        }
    }

    LinkEngine engine_;
    VirtualRepeater* repeater_;
    std::multimap<double, std::uint8_t> script_;
    std::optional<double> deadline_;
    double now_ = 0;
    double finishedAt_ = -1;
    std::vector<LineEvent> events_;
    std::vector<std::pair<double, std::vector<std::uint8_t>>> writes_;
};
