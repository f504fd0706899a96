/*
 * Edits and plays a light-effect project, made of tracks that each hold a chain of devices. Input
 * from the controller or from a card's preview goes through handleInput, which remembers held
 * positions and passes them to the project. After a change to the tracks, rebuildTrackList must
 * run before refreshTrackEditor, so that both views follow currentTrackIndex. showingChanged opens
 * the project's output to the controller while the page shows and closes it otherwise. Import and
 * export compare the project's file text with keptText to tell whether work would be lost.
 */
#include "BelugaLightEffectsV010000.h"

#include "../../lights/LightFiles.h"
#include "../../lights/Track.h"
#include "AppEnvironment.h"
#include "CardMenuCommands.h"
#include "ChainCardWiring.h"
#include "Device.h"
#include "DeviceAddMenu.h"
#include "DeviceCommands.h"
#include "LightCardColours.h"
#include "LightFileDialogs.h"
#include "UserPrompts.h"
#include "PatternWindow.h"
#include "PostWhileAlive.h"

namespace Solvane
{
using namespace Beluga;

namespace
{
    void styleLabel (juce::Label& label, const juce::String& text)
    {
        label.setText (text, juce::dontSendNotification);
        label.setColour (juce::Label::textColourId, LightCardColours::lightGrey);
        label.setJustificationType (juce::Justification::centredRight);
    }

    void styleSlider (juce::Slider& slider, double low, double high, double value, int boxWidth)
    {
        slider.setSliderStyle (juce::Slider::IncDecButtons);
        // The range comes before the value: against the slider's default range of 0 to 10, a tempo
        // of 120 would be cut to 10.
        slider.setRange (low, high, 1.0);
        slider.setValue (value, juce::dontSendNotification);
        slider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, boxWidth, 22);
    }

    void exportTrackToFile (const Track* track)
    {
        if (track != nullptr)
            LightFileDialogs::saveValue ("Export Track", ".belugatra", serializeTrack (track), track->name);
    }

    juce::var importTrackVarFromFile()
    {
        return LightFileDialogs::loadValue ("Import Track", ".belugatra");
    }
} // namespace

BelugaLightEffectsV010000::BelugaLightEffectsV010000 (AppEnvironment* env, Solvane::Device* dev, std::unique_ptr<LightClock> clock)
    : appEnvironment (env), device (dev), project (env, std::move (clock))
{
    // Until it shows, the controller is in another page's mode.
    project.output.setReachesController (false);

    for (auto* button : { &importButton, &exportButton })
    {
        button->setColour (juce::TextButton::textColourOffId, LightCardColours::amber);
        button->setColour (juce::TextButton::textColourOnId, LightCardColours::amber);
        addAndMakeVisible (*button);
    }
    importButton.onClick = [this] { importProject(); };
    exportButton.onClick = [this] { exportProject(); };

    // The project starts with one track, so that index 0 names something when the editor is first
    // filled.
    project.addTrack ("Track 1");

    trackList.project = &project;
    trackList.onAdd = [this] { addTrack(); };
    trackList.onSelect = [this] (int i)
    {
        currentTrackIndex = i;
        refreshTrackEditor();
    };
    // The command is posted, not run here: Delete, for one, rebuilds the list that is still making
    // this call.
    trackList.onMenu = [this] (int i, const juce::String& text) { postTrackMenu (i, text); };
    // The false leaves ownership with the page, since the list is a member and the viewport must
    // not delete it.
    trackViewport.setViewedComponent (&trackList, false);
    trackViewport.setScrollBarsShown (false, true, false, false);
    trackViewport.setScrollBarThickness (8);
    addAndMakeVisible (trackViewport);

    styleLabel (bpmLabel, "BPM");
    styleSlider (bpmSlider, 20, 999, project.runtime.bpm, 56);
    bpmSlider.onValueChange = [this] { project.runtime.bpm = juce::jlimit (20, 999, (int) bpmSlider.getValue()); };
    addAndMakeVisible (bpmLabel);
    addAndMakeVisible (bpmSlider);

    for (int n = 0; n < 4; ++n)
    {
        styleLabel (macroLabels[(size_t) n], "Macro" + juce::String (n + 1));
        styleSlider (macroSliders[(size_t) n], 1, 100, project.runtime.macros[(size_t) n], 44);
        macroSliders[(size_t) n].onValueChange = [this, n]
        {
            auto value = (int) macroSliders[(size_t) n].getValue();
            if (value >= 1 && value <= 100)
                project.runtime.macros[(size_t) n] = value;
        };
        addAndMakeVisible (macroLabels[(size_t) n]);
        addAndMakeVisible (macroSliders[(size_t) n]);
    }

    // This button and the chain's viewport are added hidden; refreshTrackEditor shows one or the
    // other.
    addButton.strokeWidth = 1.5f;
    addButton.onClick = [this] { showAddDeviceMenu (0); };
    addChildComponent (addButton);

    chainContent.onAdd = [this] (int index) { showAddDeviceMenu (index); };
    // A preview press takes the same path as a pad, at full velocity, so it is also released when
    // the page is hidden.
    chainContent.onPreviewInput = [this] (int position, bool on) { handleInput (position, on, 127); };
    chainViewport.setViewedComponent (&chainContent, false);
    chainViewport.setScrollBarsShown (true, true, false, false);
    chainViewport.setScrollBarThickness (8);
    addChildComponent (chainViewport);

    rebuildTrackList();
    currentTrackIndex = 0;
    refreshTrackEditor();
    // A fresh project counts as kept, so importing over it does not ask about unsaved changes.
    markKept();
}

BelugaLightEffectsV010000::~BelugaLightEffectsV010000()
{
    // The viewports let go of their contents before the members are destroyed, and the tracks are
    // stopped while the project is still whole.
    chainViewport.setViewedComponent (nullptr, false);
    trackViewport.setViewedComponent (nullptr, false);
    for (auto& track : project.tracks)
        track->stopAll();
}

//==============================================================================
void BelugaLightEffectsV010000::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xFF605E5F));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
    if (chainArea.getWidth() > 0 && chainArea.getHeight() > 0)
    {
        g.setColour (juce::Colour (0xFF505050));
        g.fillRoundedRectangle (chainArea.toFloat(), 10.0f);
    }
}

void BelugaLightEffectsV010000::resized()
{
    // The header runs left to right; a control (with its label) that does not fit beside the one
    // before starts a new row, so that nothing is cut away in the application's default window.
    struct Piece
    {
        juce::Component* label;
        int labelWidth;
        juce::Component* control;
        int width;
        int gapBefore;
    };
    // The gap applies only between controls in one row; the first control of a row starts at its
    // left edge.
    const Piece pieces[] { { nullptr, 0, &importButton, 70, 0 },
                           { nullptr, 0, &exportButton, 70, 6 },
                           { &bpmLabel, 36, &bpmSlider, 96, 16 },
                           { &macroLabels[0], 44, &macroSliders[0], 82, 14 },
                           { &macroLabels[1], 44, &macroSliders[1], 82, 8 },
                           { &macroLabels[2], 44, &macroSliders[2], 82, 8 },
                           { &macroLabels[3], 44, &macroSliders[3], 82, 8 } };

    auto area = getLocalBounds().reduced (10);
    auto row = area.removeFromTop (26);
    int x = row.getX();
    const auto place = [&] (juce::Component& c, int width)
    {
        // The width is cut to what is left of the row and never goes below 0, so a control cannot
        // run past the right edge.
        const int w = juce::jmin (width, juce::jmax (0, row.getRight() - x));
        c.setBounds (x, row.getY(), w, row.getHeight());
        x += w;
    };
    for (const auto& piece : pieces)
    {
        const bool rowStarted = x > row.getX();
        // In a page 600 wide a row has 580 pixels: Macro2 ends at 568, Macro3 would end at 702 and
        // so starts the second row. Without the height for another row, 6 for the gap and 26 for
        // the row, the control stays where it is and is squeezed.
        if (rowStarted && x + piece.gapBefore + piece.labelWidth + piece.width > row.getRight() && area.getHeight() >= 6 + 26)
        {
            area.removeFromTop (6);
            row = area.removeFromTop (26);
            x = row.getX();
        }
        else if (rowStarted)
        {
            x = juce::jmin (x + piece.gapBefore, row.getRight());
        }
        if (piece.label != nullptr)
            place (*piece.label, piece.labelWidth);
        place (*piece.control, piece.width);
    }

    area.removeFromTop (juce::jmin (8, area.getHeight()));
    trackViewport.setBounds (area.removeFromTop (juce::jmin (34, area.getHeight())));
    // The track list is sized from the viewport's bounds, so these must be set first; the same
    // holds for sizeChainView below.
    layoutTrackList();

    chainArea = area;
    chainViewport.setBounds (chainArea.reduced (12));
    sizeChainView();
    addButton.setBounds (chainArea.getCentreX() - 12, chainArea.getCentreY() - 12, 24, 24);
}

void BelugaLightEffectsV010000::sizeChainView()
{
    // Sizes the chain's content by working out beforehand which scroll bars will show. The row is
    // as high as its tallest card, but at least 120.
    const int rowW = chainContent.rowWidth();
    int rowH = 120;
    for (auto& card : chainContent.cards)
        rowH = juce::jmax (rowH, card->preferredHeight());
    const int vw = juce::jmax (1, chainViewport.getWidth()), vh = juce::jmax (1, chainViewport.getHeight());
    // The 8 is the scroll bar's thickness set in the constructor. A vertical bar narrows the view,
    // which can in turn call for a horizontal one. In a view of 400 x 200, a row 500 wide and 150
    // high needs just the horizontal bar, so the content becomes 500 x 192.
    const int availW = rowH > vh ? vw - 8 : vw;
    const int availH = rowW > availW ? vh - 8 : vh;
    chainContent.setSize (juce::jmax (rowW, availW), rowH > vh ? rowH : availH);
    // setSize calls resized only when the size changes; cards can change without that, so the
    // layout is run explicitly.
    chainContent.resized();
}

void BelugaLightEffectsV010000::layoutChain()
{
    sizeChainView();
}

void BelugaLightEffectsV010000::layoutTrackList()
{
    // Sized from the viewport's own bounds and the tabs' width, never from what the viewport shows now: that still
    // counts a scroll bar the old, wider content needed, and a tab sized by it stayed short once the bar went.
    const int wide = trackViewport.getWidth(), high = trackViewport.getHeight();
    const bool scrolls = trackList.contentWidth() > wide;
    // With a horizontal scroll bar the tabs give up its height: a viewport 34 high leaves them 26.
    trackList.setSize (juce::jmax (wide, trackList.contentWidth()),
                       juce::jmax (1, high - (scrolls ? trackViewport.getScrollBarThickness() : 0)));
    trackList.resized();
}

void BelugaLightEffectsV010000::rebuildTrackList()
{
    // The selection is set before the rebuild and again on the rebuilt list. The layout comes
    // last, so that contentWidth is asked after the tabs have changed.
    trackList.selectedIndex = currentTrackIndex;
    trackList.rebuild();
    trackList.setSelectedIndex (currentTrackIndex);
    layoutTrackList();
}

//==============================================================================
Track* BelugaLightEffectsV010000::currentTrack()
{
    // The current track is kept as an index and looked up on every call, so no pointer is left
    // over when tracks are removed or replaced. An index out of range gives null.
    if (currentTrackIndex < 0 || currentTrackIndex >= (int) project.tracks.size())
        return nullptr;
    return project.tracks[(size_t) currentTrackIndex].get();
}

Chain* BelugaLightEffectsV010000::currentChain()
{
    auto* track = currentTrack();
    return track != nullptr ? track->chain.get() : nullptr;
}

// Brings the chain view in line with the current track. Either the row of cards or the single add
// button is visible, as fillChainRow decides. The cards are wired before the row is sized, and
// without a row there is nothing to wire.
void BelugaLightEffectsV010000::refreshTrackEditor()
{
    const bool shown = fillChainRow (chainContent, currentChain());
    chainViewport.setVisible (shown);
    addButton.setVisible (! shown);
    if (! shown)
        return;
    attachEditors();
    wirePreviews();
    sizeChainView();
}

void BelugaLightEffectsV010000::attachEditors()
{
    // Delete and the title menu are posted, because both can refresh the row of cards from which
    // the call comes. Resizing leaves the cards in place and runs at once.
    if (auto* chain = currentChain())
        wireChainCards (chainContent, *chain,
                        { [this] (int index) { postDeleteDevice (index); },
                          [this] (int index, const juce::String& text) { postTitleMenu (index, text); },
                          [this] { sizeChainView(); } });
}

void BelugaLightEffectsV010000::wirePreviews()
{
    if (auto* chain = currentChain())
        wirePreviewCards (*chain, chainContent.previews);
}

//==============================================================================
int BelugaLightEffectsV010000::positionOfNote (int note)
{
    // The tens digit is mirrored and the units digit kept: note 81 becomes position 11, note 11
    // becomes 81. Notes whose digits lie outside 1 to 8 and 1 to 9, such as 20 or 95, have no
    // position.
    const int t = note / 10, u = note % 10;
    if (t < 1 || t > 8 || u < 1 || u > 9)
        return -1;
    return 10 * (9 - t) + u;
}

int BelugaLightEffectsV010000::positionOfController (int controller)
{
    // Controllers 104 to 111 become positions 1 to 8, below the smallest position a note can give,
    // 11, so the two kinds of input never share one.
    return controller >= 104 && controller <= 111 ? controller - 103 : -1;
}

void BelugaLightEffectsV010000::processIncomingMidi (const juce::MidiMessage& message)
{
    if (! isShowing())
        return;
    // A note-on with velocity 0 passes this test too, but isNoteOn is false for it, so it is
    // handled as a release.
    if (message.isNoteOnOrOff())
    {
        auto position = positionOfNote (message.getNoteNumber());
        if (position >= 0)
            handleInput (position, message.isNoteOn(), message.getVelocity());
    }
    else if (message.isController())
    {
        auto position = positionOfController (message.getControllerNumber());
        // A controller has no separate release message: value 0 counts as the release, any other
        // value as a press with that velocity.
        if (position >= 0)
            handleInput (position, message.getControllerValue() > 0, message.getControllerValue());
    }
}

void BelugaLightEffectsV010000::handleInput (int position, bool on, int velocity)
{
    // Presses are remembered here so that showingChanged can release what is still held when the
    // page goes away.
    if (on)
        heldPositions.insert (position);
    else
        heldPositions.erase (position);
    project.handleInput (position, on, velocity);
}

juce::MidiMessage BelugaLightEffectsV010000::enterProgramModeMessage()
{
    const juce::uint8 body[] { 0x00, 0x6A, 0x3C, 0x00, 0x01, 0x6D, 0x7F, 0x66, 0x01 };
    // createSysExMessage adds the F0 and F7 around the body, so the array must not contain them.
    return juce::MidiMessage::createSysExMessage (body, (int) sizeof (body));
}

// isShowing depends on the parents as well, so adding or removing the page must be checked in
// addition to its own visibility.
void BelugaLightEffectsV010000::parentHierarchyChanged()
{
    showingChanged();
}

void BelugaLightEffectsV010000::visibilityChanged()
{
    // The hub adds a page before it makes it visible: the page shows only then.
    showingChanged();
}

// Can be called repeatedly in the same state: wasShowing limits the mode message and the clearing
// to an actual change. A page on screen without an environment or a ready device is treated as
// hidden.
void BelugaLightEffectsV010000::showingChanged()
{
    const bool showing = isShowing();
    if (showing && appEnvironment != nullptr && device != nullptr && device->getStatus() == DEVICE_READY)
    {
        if (! wasShowing)
        {
            // What the record held was cleared on leaving; anything lit meanwhile never reached the controller.
            project.output.getScreen().clear();
            appEnvironment->sendToMidiOutputs (enterProgramModeMessage(), "Light FX: enter program mode");
        }
        // The output is opened after the mode message, so that no LED message from the project
        // goes out ahead of it.
        project.output.setReachesController (true);
        PatternWindow::setPreviewsAllowed (true);
        wasShowing = true;
        return;
    }

    // A release that comes while the page is hidden never reaches the engine: it is released here.
    const auto held = std::exchange (heldPositions, {});
    for (int position : held)
        project.handleInput (position, false, 0);
    for (auto& track : project.tracks)
        track->stopAll();
    // Before the output stops reaching the controller, so a running preview's LEDs go dark too.
    PatternWindow::setPreviewsAllowed (false);
    // Clearing has to come before the output is closed. A page that was not showing has nothing of
    // its own on the controller to clear.
    if (wasShowing)
        project.output.getScreen().clear();
    project.output.setReachesController (false);
    wasShowing = false;
}

//==============================================================================
void BelugaLightEffectsV010000::markKept()
{
    // The kept state is the file text itself, not a flag, so a change that is undone by hand no
    // longer counts as unsaved work.
    keptText = toFileText (serializeProject (&project));
}

bool BelugaLightEffectsV010000::holdsWorkKeptNowhereElse() const
{
    return toFileText (serializeProject (&project)) != keptText;
}

void BelugaLightEffectsV010000::exportProject()
{
    // A save that did not go through leaves keptText alone, so the next import still asks.
    if (LightFileDialogs::saveValue ("Export Light Effect", ".belugaeff", serializeProject (&project)))
        markKept();
}

void BelugaLightEffectsV010000::importProject()
{
    // An import replaces the whole project: work in no file is not dropped unasked.
    if (holdsWorkKeptNowhereElse())
    {
        const int answer = UserPrompts::get().showThreeButtonBox (UserPrompts::Icon::question, "Unsaved Changes",
                                                                  "The light effect holds changes that are in no file. Do you want to "
                                                                  "export it before importing another?",
                                                                  "Export", "Don't Export", "Cancel");
        // 0 is Cancel and 1 is Export; any other answer goes on without saving.
        if (answer == 0)
            return;
        if (answer == 1)
        {
            // If the export does not go through, the import stops as well, because the work would
            // otherwise be lost.
            if (! LightFileDialogs::saveValue ("Export Light Effect", ".belugaeff", serializeProject (&project)))
                return;
            markKept();
        }
    }

    auto value = LightFileDialogs::loadValue ("Import Light Effect", ".belugaeff");
    // A void value means there is nothing to import, and the project stays as it is.
    if (value.isVoid())
        return;
    juce::String error;
    // The project just read matches its file, so it is marked as kept; a refused one keeps the
    // earlier mark.
    if (! applyProject (value, error))
        LightFileDialogs::showRefusal ("Import Light Effect", error);
    else
        markKept();
}

bool BelugaLightEffectsV010000::applyProject (const juce::var& value, juce::String& error)
{
    // Checks the outer shape before the project is touched. An empty list of tracks passes and is
    // given a "New Track" below, so the editor has a track to show.
    if (! value.isObject() || ! value.getProperty ("tracks", {}).isArray())
    {
        error = "The file holds no light-effect project (no list of tracks).";
        return false;
    }
    // The qualified name is needed: inside the class, applyProject alone would find this method.
    if (! Beluga::applyProject (value, project, error))
        return false;
    if (project.tracks.empty())
        project.addTrack ("New Track");

    // The sliders are set silently, because the values come from the runtime and onValueChange
    // would only write them back.
    bpmSlider.setValue (project.runtime.bpm, juce::dontSendNotification);
    for (int n = 0; n < 4; ++n)
        macroSliders[(size_t) n].setValue (project.runtime.macros[(size_t) n], juce::dontSendNotification);
    currentTrackIndex = 0;
    rebuildTrackList();
    refreshTrackEditor();
    return true;
}

//==============================================================================
void BelugaLightEffectsV010000::addTrack()
{
    project.addTrack ("New Track");
    // addTrack appends, so the new track is the last one and becomes the current one.
    currentTrackIndex = (int) project.tracks.size() - 1;
    rebuildTrackList();
    refreshTrackEditor();
}

void BelugaLightEffectsV010000::removeTrack (int index)
{
    if (index < 0 || index >= (int) project.tracks.size())
        return;
    // The track is stopped before it is erased, while it can still put out the lights it holds.
    project.tracks[(size_t) index]->stopAll();
    project.tracks.erase (project.tracks.begin() + index);
    // With three tracks and the last one current, a removal leaves indices 0 and 1, so index 2
    // becomes 1.
    currentTrackIndex = juce::jlimit (0, juce::jmax (0, (int) project.tracks.size() - 1), currentTrackIndex);
    rebuildTrackList();
    refreshTrackEditor();
}

void BelugaLightEffectsV010000::insertTrackFromVar (int index, const juce::var& value)
{
    // The track is built outside the project and inserted only after it has been read in full, so
    // a refused value leaves the list and the selection unchanged.
    auto track = std::make_unique<Track> (&project.runtime, &project.output, value.getProperty ("name", "Track").toString());
    juce::String error;
    if (! applyTrackToVarTarget (value, track.get(), error))
    {
        LightFileDialogs::showRefusal ("Track", error.isNotEmpty() ? error : juce::String ("The track could not be read."));
        return;
    }
    // An index equal to the number of tracks is allowed and appends, which is what Duplicate and
    // Paste on the last track need.
    index = juce::jlimit (0, (int) project.tracks.size(), index);
    project.tracks.insert (project.tracks.begin() + index, std::move (track));
    currentTrackIndex = index;
    rebuildTrackList();
    refreshTrackEditor();
}

void BelugaLightEffectsV010000::handleTrackMenu (int index, const juce::String& text)
{
    // The command runs after the click that chose it, so the index is checked against the tracks
    // there are now.
    if (index < 0 || index >= (int) project.tracks.size())
        return;
    auto* track = project.tracks[(size_t) index].get();
    // Cut and Delete need a second track, so the menu can never empty the project.
    const bool several = project.tracks.size() >= 2;

    // The clipboard holds the serialized track, not a pointer, so it outlives the removal that Cut
    // makes.
    if (text == "Copy")
        trackClipboard = serializeTrack (track);
    else if (text == "Cut" && several)
    {
        trackClipboard = serializeTrack (track);
        removeTrack (index);
    }
    else if (text == "Delete" && several)
        removeTrack (index);
    else if (text == "Duplicate")
        insertTrackFromVar (index + 1, serializeTrack (track));
    else if (text == "Paste" && trackClipboard.isObject())
        insertTrackFromVar (index + 1, trackClipboard);
    else if (text == "Replace" && trackClipboard.isObject())
    {
        // Its operators are replaced: the lights they hold go out first, as on Delete.
        track->stopAll();
        juce::String error;
        applyTrackToVarTarget (trackClipboard, track, error);
        rebuildTrackList();
        refreshTrackEditor();
    }
    else if (text == "Rename")
        trackList.startRename (index);
    else if (text == "Import")
    {
        auto value = importTrackVarFromFile();
        // Void ends quietly, as nothing was loaded; a value of another kind is refused with a
        // message.
        if (value.isVoid())
            return;
        if (! value.isObject())
        {
            LightFileDialogs::showRefusal ("Import Track", "The file holds no track.");
            return;
        }
        insertTrackFromVar (index + 1, value);
    }
    else if (text == "Export")
        exportTrackToFile (track);
}

//==============================================================================
void BelugaLightEffectsV010000::postTitleMenu (int index, const juce::String& text)
{
    // The index and text are captured by value, since they are used after this call has returned.
    // The page comes back as an argument and is not captured.
    postWhileAlive (this, [index, text] (BelugaLightEffectsV010000& page) { page.handleTitleMenu (index, text); });
}

void BelugaLightEffectsV010000::postTrackMenu (int index, const juce::String& text)
{
    postWhileAlive (this, [index, text] (BelugaLightEffectsV010000& page) { page.handleTrackMenu (index, text); });
}

void BelugaLightEffectsV010000::postDeleteDevice (int index)
{
    postWhileAlive (this, [index] (BelugaLightEffectsV010000& page) { page.deleteDevice (index); });
}

void BelugaLightEffectsV010000::deleteDevice (int index)
{
    // The editor is refreshed only when removeDevice reports success; the menu and add commands
    // below follow the same pattern.
    if (removeDevice (currentChain(), index))
        refreshTrackEditor();
}

void BelugaLightEffectsV010000::handleTitleMenu (int index, const juce::String& text)
{
    if (runCardMenuCommand (currentChain(), chainContent, index, text))
        refreshTrackEditor();
}

void BelugaLightEffectsV010000::showAddDeviceMenu (int index)
{
    // The menu returns at once and answers later, when the page may be gone; the SafePointer is
    // null by then. The entries are copied into the callback for the same reason.
    juce::Component::SafePointer<BelugaLightEffectsV010000> safe (this);
    auto entries = deviceAddMenuEntries();
    makeDeviceAddMenu().showMenuAsync (juce::PopupMenu::Options(), [safe, index, entries] (int result)
    {
        // Result 0 means the menu was dismissed. Results count from 1, so 3 picks entries[2]; the
        // menu's ids must therefore follow the order of deviceAddMenuEntries.
        if (safe != nullptr && result >= 1 && result <= entries.size())
            safe->addDeviceToCurrentTrack (index, entries[result - 1]);
    });
}

void BelugaLightEffectsV010000::addDeviceToCurrentTrack (int index, const juce::String& name)
{
    // The chain is looked up when the choice arrives, so the device goes to the track that is
    // current then, not the one current when the menu opened.
    if (insertDeviceByName (currentChain(), index, name))
        refreshTrackEditor();
}
} // namespace Solvane
