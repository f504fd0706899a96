/*
 * Draws an operator's card, either expanded around its editor or collapsed to a narrow strip with
 * a rotated title, and turns clicks on it into callbacks. The setters store a flag and repaint,
 * and paint reads those flags. resized places the title, the close button and the editor and
 * records the body rectangle, which paint later passes to the paintBody hook. pulseActivity, the
 * timer and paint share one activity level that fades the dot.
 */
#include "DeviceControl.h"

#include "LightCardColours.h"
#include "ShowEntryMenu.h"

namespace Solvane::Beluga
{
DeviceControl::DeviceControl (const juce::String& cardTitle) : title (cardTitle)
{
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centred);
    // The label lets clicks through, so the title menu and the collapsing double click reach the
    // card's own mouse handlers.
    titleLabel.setInterceptsMouseClicks (false, false);
    updateTitleColour();
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (closeButton);

    // Posted: the owner usually deletes this card from onClose.
    closeButton.onClick = [this]
    {
        // The posted message can run after the card is gone, and the safe pointer then reads as
        // null and the message does nothing.
        juce::Component::SafePointer<DeviceControl> safe (this);
        juce::MessageManager::callAsync ([safe]
        {
            if (safe != nullptr && safe->onClose)
            {
                // Calling a local copy keeps the function alive even when it deletes the card, and
                // the onClose member with it.
                auto close = safe->onClose;
                close();
            }
        });
    };
}

DeviceControl::~DeviceControl()
{
    stopTimer();
}

int DeviceControl::preferredWidth() const
{
    if (collapsed)
        return 30;
    // The 16 px are the 8 px margins that resized leaves left and right of the body, so the
    // default editor width of 160 gives 176.
    return editor == nullptr ? 160 : editorWidth + 16;
}

int DeviceControl::preferredHeight() const
{
    if (collapsed)
        return 220;
    // 42 is the title strip of 26 plus 8 px above and below the body: an editor 90 high gives a
    // card of 132.
    return editor == nullptr ? 120 : editorHeight + 42;
}

juce::StringArray DeviceControl::titleMenuEntries (bool isMuted)
{
    return { "Cut", "Copy", "Duplicate", "Paste", "Replace", isMuted ? "Unmute" : "Mute",
             "Group", "Multi", "Choke", "Import", "Export" };
}

void DeviceControl::showTitleMenu (juce::Point<int> screenPosition)
{
    showEntryMenu (*this, screenPosition, titleMenuEntries (muted), { 4, 5, 8 });
}

void DeviceControl::pulseActivity()
{
    // A pulse during a fade returns to full brightness but leaves the running timer alone, so
    // rapid pulses don't keep postponing its next tick.
    activity = 1.0f;
    if (! isTimerRunning())
        startTimerHz (30);
    repaint();
}

void DeviceControl::timerCallback()
{
    // From 1.0, eight steps leave about 0.04 and the ninth falls below zero, which stops the timer
    // after roughly 0.3 s at 30 Hz.
    activity -= 0.12f;
    if (activity <= 0.0f)
    {
        activity = 0.0f;
        stopTimer();
    }
    repaint();
}

// Doesn't call onCollapse, so an owner can set the state without being told of its own change. The
// layout is redone directly because the card's bounds may not have changed.
void DeviceControl::setCollapsed (bool shouldCollapse)
{
    collapsed = shouldCollapse;
    titleLabel.setVisible (! collapsed);
    if (editor != nullptr)
        editor->setVisible (! collapsed);
    resized();
    repaint();
}

void DeviceControl::setMuted (bool shouldMute)
{
    muted = shouldMute;
    updateTitleColour();
    repaint();
}

void DeviceControl::updateTitleColour()
{
    titleLabel.setColour (juce::Label::textColourId, muted ? LightCardColours::mutedTitle : LightCardColours::amber);
}

void DeviceControl::resized()
{
    if (collapsed)
    {
        auto strip = juce::jmin (getHeight(), 22);
        closeButton.setBounds ((getWidth() - 18) / 2, (strip - 18) / 2, 18, 18);
        // The early return leaves bodyBounds as the last expanded layout set it and doesn't call
        // resizedBody.
        return;
    }

    auto strip = juce::jmin (getHeight(), titleStrip);
    titleLabel.setBounds (0, 0, getWidth(), strip);
    auto side = juce::jmin (getWidth(), titleStrip);
    closeButton.setBounds (juce::Rectangle<int> (getWidth() - side, 0, side, side).reduced (5));
    // At 176 x 132 this gives a body of 160 x 90 at (8, 34), the reverse of the preferred size
    // sums. The jmax calls keep a very small card from getting a negative size.
    bodyBounds = { 8, strip + 8, juce::jmax (0, getWidth() - 16), juce::jmax (0, getHeight() - strip - 16) };
    if (editor != nullptr)
        editor->setBounds (bodyBounds);
    resizedBody (bodyBounds);
}

void DeviceControl::paint (juce::Graphics& g)
{
    auto bounds = getLocalBounds().toFloat();
    g.setColour (LightCardColours::cardFill);
    g.fillRoundedRectangle (bounds, 8.0f);

    auto dotAlpha = juce::jlimit (0.0f, 1.0f, activity);
    if (collapsed)
    {
        if (activity > 0.0f)
        {
            g.setColour (LightCardColours::amber.withAlpha (dotAlpha));
            g.fillEllipse (7.0f, 5.0f, 6.0f, 6.0f);
        }
        g.setColour (muted ? LightCardColours::mutedTitle : LightCardColours::amber);
        g.setFont (juce::Font (13.0f, juce::Font::bold));
        auto centre = bounds.getCentre();
        juce::Graphics::ScopedSaveState state (g);
        // A quarter turn anticlockwise about the centre makes the title read upwards, so the text
        // box below takes the card's height as its width.
        g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, centre.x, centre.y));
        g.drawText (title, juce::Rectangle<float> ((float) getHeight(), 20.0f).withCentre (centre), juce::Justification::centred);
        return;
    }

    g.setColour (LightCardColours::titleLine);
    g.drawHorizontalLine (titleStrip, 6.0f, bounds.getWidth() - 6.0f);
    if (activity > 0.0f)
    {
        g.setColour (LightCardColours::amber.withAlpha (dotAlpha));
        g.fillEllipse (7.0f, 10.0f, 6.0f, 6.0f);
    }
    paintBody (g, bodyBounds);
}

bool DeviceControl::isPopupClick (const juce::MouseEvent& e) const
{
    return e.mods.isPopupMenu() || e.mods.isCtrlDown();
}

void DeviceControl::mouseDown (const juce::MouseEvent& e)
{
    if (isPopupClick (e) && (collapsed || e.y <= titleStrip))
        showTitleMenu (e.getScreenPosition());
}

void DeviceControl::mouseDoubleClick (const juce::MouseEvent& e)
{
    // An expanded card collapses only from its title strip, leaving double clicks in the body
    // without effect, while a collapsed one expands from anywhere on it.
    if (! collapsed && e.y > titleStrip)
        return;
    setCollapsed (! collapsed);
    if (onCollapse)
        onCollapse (collapsed);
}
} // namespace Solvane::Beluga
