#pragma once

#include "ActivityDot.h"
#include "CloseButton.h"

#include <functional>

namespace Solvane::Beluga
{
/** One row of a container's list of chains: name, activity dot, close button and a menu. */
class ChainListItem : public juce::Component
{
public:
    explicit ChainListItem (const juce::String& name);
    ~ChainListItem() override = default;

    void showMenu (juce::Point<int> screenPosition);
    static juce::StringArray menuEntries (bool muted);

    /** Sets `muted` and the name's colour. */
    void setMuted (bool shouldMute);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void()> onClick;
    std::function<void()> onClose;
    std::function<void (const juce::String&)> onMenuAction;
    juce::Label nameLabel;
    ActivityDot dot;
    CloseButton closeButton;
    bool selected = false;
    bool muted = false;
};
} // namespace Solvane::Beluga
