#pragma once

#include "ControllerButtonOptionsV010000.h"
#include "ControllerSyncThreadV010000.h"
#include "PloverState.h"

namespace Solvane
{
class PloverDeviceImpV010000;

/**
    The window content for one control's settings: the options and the thread that reads them.
    It asks for the control's type when it is made and shows what the controller reports for
    this control only; the options start the read when the type is "CC". Shown through the
    prompts, which own it and delete it when it is dismissed; closing it while a read runs
    stops the read and gives the device back (DEVICE_READY).
*/
class ControllerButtonDialogV010000 : public juce::Component,
                                      private PloverState::Listener
{
public:
    ControllerButtonDialogV010000 (PloverDeviceImpV010000& imp, const juce::String& title, int control);
    ~ControllerButtonDialogV010000() override;

    void resized() override;
    void paint (juce::Graphics&) override;
    /** Tab in reading order, also from a knob's number being typed: JUCE's own order puts the knobs, which reach
        higher than the lists beside them, first, and Tab from Value 1 went back to Type, never to the second line. */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    /** Starts reading the control's other settings, replacing a read that runs. */
    void startSync();

    /** A person's edit of one of the control's settings: stored and sent. */
    void edit (int command, int value);

    ControllerButtonOptionsV010000* getOptions() noexcept { return content.get(); }
    ControllerSyncThreadV010000* getSyncThread() noexcept { return syncThread.get(); }
    AppEnvironment* getEnvironment() const noexcept { return appEnv; }
    Device* getDevice() const noexcept { return device; }
    int getControl() const noexcept { return control; }
    const juce::String& getTitle() const noexcept { return title; }

    /** The window's title for a control: "Button 1".."Button 16", "Encoder Button 1".."32", "Foot Switch 1", "2". */
    static juce::String titleFor (int control);

    // Four settings a line in two lines, within a main window of 800 x 600 with the dialog's frame.
    static constexpr int width = 4 * (ControllerButtonOptionsV010000::captionWidth + ControllerButtonOptionsV010000::widgetWidth) + 24,
                         height = 140;

private:
    void ploverValueChanged (int, int, PloverState::Origin) override {}
    void ploverControlValueChanged (int control, int command, int value, PloverState::Origin origin) override;

    PloverDeviceImpV010000& imp;
    AppEnvironment* appEnv;
    Device* device;
    const int control;
    const juce::String title;
    std::unique_ptr<ControllerButtonOptionsV010000> content;
    std::unique_ptr<ControllerSyncThreadV010000> syncThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControllerButtonDialogV010000)
};
} // namespace Solvane
