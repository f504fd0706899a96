#pragma once

#include "beluga/lights/Pattern.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane::Beluga
{
class PatternWindowContent;

/** The "Pattern" window: owns its content and deletes itself when closed, when its Pattern goes, or at
    shutdown, whichever comes first. */
class PatternWindow : public juce::DialogWindow, private juce::DeletedAtShutdown
{
public:
    PatternWindow (Pattern* pattern, juce::Component* centreAround);
    ~PatternWindow() override;

    void closeButtonPressed() override;
    bool escapeKeyPressed() override;

    /** Deletes the window from the message queue (never from inside one of its own callbacks). */
    void closeSoon();

    PatternWindowContent* getPatternContent() const;

    /** Halts the preview of every open Pattern window (the Light Effects page has been hidden). */
    static void haltAllPreviews();

private:
    bool closing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternWindow)
};
} // namespace Solvane::Beluga
