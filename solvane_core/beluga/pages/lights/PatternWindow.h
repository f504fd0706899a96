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

    /** Tab from a number being typed goes on as every other Tab does: only to outlined controls. */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    /** Deletes the window from the message queue (never from inside one of its own callbacks). */
    void closeSoon();

    PatternWindowContent* getPatternContent() const;

    /** Allows or forbids Play and Fire in every open Pattern window: only while the Light Effects
        page shows may a preview light the controller. Forbidding halts a running preview. */
    static void setPreviewsAllowed (bool allowed);

private:
    bool closing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternWindow)
};
} // namespace Solvane::Beluga
