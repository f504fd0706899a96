#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Solvane
{
/** One track tab: enable box, name (double click renames), selection shape and a menu. */
class BelugaTrackItem : public juce::Component
{
public:
    BelugaTrackItem (const juce::String& name, bool enabled);

    void startRename();
    /** What the name editor commits: at most 20 characters, trimmed, "New Track" when empty. */
    void commitRename (const juce::String& typed);
    static juce::String cleanTrackName (const juce::String& typed);

    void showMenu (juce::Point<int> screenPosition);
    static juce::StringArray menuEntries();

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    std::function<void (bool)> onToggle;
    std::function<void()> onClick;
    std::function<void (const juce::String&)> onMenuAction;
    std::function<void (const juce::String&)> onRename;
    bool canDelete = true;
    juce::ToggleButton enableToggle;
    juce::Label nameLabel;
    bool selected = false;

    static constexpr int maxNameLength = 20;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaTrackItem)
};
} // namespace Solvane
