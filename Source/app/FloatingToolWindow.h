#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
/**
    A small dialog window that is not modal and lives in an owner's field: it puts
    itself there when it opens and empties the field (deleting itself) when it is
    closed, so the owner always knows whether one is open. It opens centred on the
    main window, sized to its content, and closes with Escape or its own close button.
*/
class FloatingToolWindow : public juce::DialogWindow
{
public:
    FloatingToolWindow (const juce::String& title, const juce::String& windowPosPropertyName,
                        juce::Component* content, std::unique_ptr<juce::Component>& ownerPointer,
                        bool shouldBeResizable, int minW, int minH, int maxW, int maxH);

    /** Deletes this window through its owner's field. */
    void closeButtonPressed() override;

    /** Closes the window like its close button. */
    bool escapeKeyPressed() override;

private:
    juce::String windowPosProperty; // kept for a stored position; nothing stores one yet
    std::unique_ptr<juce::Component>& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FloatingToolWindow)
};
} // namespace Solvane
