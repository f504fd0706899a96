#pragma once

#include "ParameterListener.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace Solvane::TableDriven
{
/**
    Enables or shows a component only while a parameter holds a given value, and
    after a visibility change has the enclosing viewport lay itself out again
    100 ms after the last change of a burst. Model::relayoutViewedComponent says
    whether the viewport itself (false) or the component it shows (true) is
    re-laid out.
*/
template <typename Model>
class ParameterUiCoordinator : public ParameterListener<typename Model::Parameter>,
                               private juce::Timer
{
public:
    using Parameter = typename Model::Parameter;

    enum Kind : std::int32_t
    {
        enableRule = 0,
        visibleRule = 1
    };

    struct Coordinator
    {
        Parameter parameter;
        std::uint16_t triggerValue;
        Kind kind;
        juce::Component* component; // not owned
    };

    static constexpr int relayoutDelayMs = 100;

    ~ParameterUiCoordinator() override { stopTimer(); }

    /** The component is enabled exactly while the parameter equals the trigger; applied at once with currentValue. */
    void bindEnabled (Parameter p, std::uint16_t trigger, juce::Component* c, std::uint16_t currentValue)
    {
        rules.push_back ({ p, trigger, enableRule, c });
        onParameterChanged (p, currentValue);
    }

    /** The component is visible exactly while the parameter equals the trigger; applied at once with currentValue. */
    void bindVisible (Parameter p, std::uint16_t trigger, juce::Component* c, std::uint16_t currentValue)
    {
        rules.push_back ({ p, trigger, visibleRule, c });
        onParameterChanged (p, currentValue);
    }

    void onParameterChanged (Parameter p, std::uint16_t value) override
    {
        for (const auto& rule : rules)
        {
            if (rule.parameter != p || rule.component == nullptr)
                continue;

            const bool on = value == rule.triggerValue;

            if (rule.kind == enableRule)
            {
                rule.component->setEnabled (on);
            }
            else if (rule.kind == visibleRule && rule.component->isVisible() != on)
            {
                rule.component->setVisible (on);
                pendingViewport = rule.component->template findParentComponentOfClass<juce::Viewport>();
                stopTimer();
                startTimer (relayoutDelayMs);
            }
        }
    }

    bool isRelayoutPending() const noexcept { return isTimerRunning(); }

    /** Does a pending relayout at once, as the timer would later: what follows a change then no
        longer depends on how much time passed (a test steps it). */
    void relayoutNow()
    {
        if (isTimerRunning())
            timerCallback();
    }
    const std::vector<Coordinator>& getRules() const noexcept { return rules; }

private:
    void timerCallback() override
    {
        stopTimer();

        if (auto* viewport = pendingViewport.getComponent())
        {
            if (Model::relayoutViewedComponent)
            {
                if (auto* shown = viewport->getViewedComponent())
                    shown->resized();
            }
            else
            {
                viewport->resized();
            }
        }

        pendingViewport = nullptr;
    }

    std::vector<Coordinator> rules;
    juce::Component::SafePointer<juce::Viewport> pendingViewport; // gone with the viewport
};
} // namespace Solvane::TableDriven
