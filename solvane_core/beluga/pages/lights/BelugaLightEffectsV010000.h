#pragma once

#include "ClickToWheelSlider.h"
#include <set>

#include "../../lights/LightClock.h"
#include "../../lights/Project.h"
#include "BelugaTrackListContent.h"
#include "ChainContent.h"
#include "common/WorkHoldingPage.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Solvane
{
class AppEnvironment;
class Device;

/**
    "Light Effects": a light-effect project of tracks whose chains of operators light the pads as
    they are played. Shows the tempo, the four macros, the track tabs and the current track's chain
    as cards; turns the controller's presses into input; keeps the project in ".belugaeff" files.

    Commands started from a card's or a tab's menu (and a card's close button) are posted with a
    weak reference to the page: they rebuild the row that holds the card or tab.
*/
class BelugaLightEffectsV010000 : public juce::Component,
                                  public WorkHoldingPage
{
public:
    /** Without a clock the engine runs on JUCE's counter and a message-thread timer. */
    BelugaLightEffectsV010000 (AppEnvironment* env, Device* device, std::unique_ptr<Beluga::LightClock> clock = nullptr);
    ~BelugaLightEffectsV010000() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void visibilityChanged() override;

    /** A message from the controller that is no SysEx: pads, side and top buttons become input. */
    void processIncomingMidi (const juce::MidiMessage& message);
    void handleInput (int position, bool on, int velocity);

    /** The position a note or controller stands for, or -1 when it is none. */
    static int positionOfNote (int note);
    static int positionOfController (int controller);

    void refreshTrackEditor();
    void attachEditors();
    void wirePreviews();
    void layoutTrackList();
    void layoutChain();

    Beluga::Track* currentTrack();
    Beluga::Chain* currentChain();

    void exportProject();
    void importProject();

    /** Whether the project differs from what was last exported or imported (or from the one the page
        starts with): the controller keeps none of it, so that work is in no file and nowhere else. */
    bool holdsWorkKeptNowhereElse() const override;
    juce::String getCommandThatKeepsWork() const override { return "Export"; }
    /** Replaces the project by a project object; false (the project kept, the reason in `error`)
        for anything else, including an object without a list of tracks. */
    bool applyProject (const juce::var& value, juce::String& error);

    void addTrack();
    void removeTrack (int index);
    void insertTrackFromVar (int index, const juce::var& track);
    void handleTrackMenu (int index, const juce::String& text);

    void deleteDevice (int index);
    void handleTitleMenu (int index, const juce::String& text);
    void showAddDeviceMenu (int index);
    void addDeviceToCurrentTrack (int index, const juce::String& name);

    /** What a card's or tab's menu and a card's close button call: posted, run while the page lives. */
    void postTitleMenu (int index, const juce::String& text);
    void postTrackMenu (int index, const juce::String& text);
    void postDeleteDevice (int index);

    /** The menu command that leaves program mode is never sent; this one enters it. */
    static juce::MidiMessage enterProgramModeMessage();

    AppEnvironment* appEnvironment = nullptr;
    Device* device = nullptr;
    Beluga::Project project;
    int currentTrackIndex = 0;
    juce::var trackClipboard;
    juce::Rectangle<int> chainArea;
    juce::TextButton importButton { "Import" };
    juce::TextButton exportButton { "Export" };
    ferrocast::widgets::ClickToWheelSlider bpmSlider;
    juce::Label bpmLabel;
    std::array<ferrocast::widgets::ClickToWheelSlider, 4> macroSliders;
    std::array<juce::Label, 4> macroLabels;
    juce::Viewport trackViewport;
    BelugaTrackListContent trackList;
    Beluga::PlusButton addButton;
    juce::Viewport chainViewport;
    Beluga::ChainContent chainContent;

private:
    void sizeChainView();
    /** Entering program mode when the page comes on screen; when it leaves, held inputs are released,
        every track stops, the LED record is cleared and nothing more reaches the controller. */
    void showingChanged();
    void rebuildTrackList();
    /** The project as it is in a file: exported, imported, or the one the page starts with. */
    void markKept();
    juce::String keptText;
    bool wasShowing = false;
    std::set<int> heldPositions; // pressed and not yet released, so that leaving can release them

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaLightEffectsV010000)
};
} // namespace Solvane
