#pragma once

#include "CompactModel.h"
#include "CompactParameterTable.h"
#include "CompactSettingsPageCallbacks.h"
#include "CompactSettingsPanel.h"
#include "PanelViewport.h"
#include "common/AppEnvironment.h"
#include "common/Device.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace Solvane
{
/**
    An editor page of a compact model: a scrolling panel of the model's
    widgets. Every change a person makes is sent at once as one parameter message;
    values from a project file, and from the controller where the model echoes them,
    are applied with notifications, so that changed sliders send their value back
    and combo boxes do so unless a transfer runs. Defaults are put in place without
    sending anything, and display-only widgets never send. A value a widget cannot
    hold (outside its range or list) is never made into one it can: reported, it is
    shown as near as the widget goes and kept as reported; from a file, it is left
    out; either way nothing is written for it until the person chooses a value.

    Every setting's origin is kept in the device's ValuesOrigin under its key: a value
    the controller reports is read, a person's change is set, a file's value is loaded
    (File > Load marks it). A setting whose value is not known carries NotKnownMark and
    is never written, neither echoed, loaded nor written back, until the person sets it.

    A model's page derives from this, holds its panel and hands it over with
    attachPanel() in its constructor and detachPanel() in its destructor.
*/
class CompactSettingsPage : public juce::Component
{
public:
    CompactSettingsPage (AppEnvironment* appEnvironment, Device* device, const CompactModel& model,
                         const CompactParameterTable& parameters);
    ~CompactSettingsPage() override;

    void resized() override;
    void init() {}

    /** The MIDI value of one setting (16 bits for a model whose values are); 0 for an identifier that is no parameter. */
    int getMidiValue (int command);

    /** What a write of one setting sends: its MIDI value, or void when the page holds none in the control's
        range or list (the controller reported one outside it, the last load left the file's out, or a combo
        box shows no item). Every write of the page, a person's change, an echo or a load, sends this. */
    juce::var getWritableValue (int command);

    /** The key under which the device's ValuesOrigin keeps the setting's origin; empty for one it keeps none
        of (the keyboard, which holds no value). */
    juce::String originKeyOf (const CompactParameter& parameter) const;

    /** Whether the setting's value is known: read, loaded or set. True for one whose origin is not kept. */
    bool isKnown (const CompactParameter& parameter) const;

    /** Marks each control whose value is not known, and unmarks the others. The page does so each time the
        device's values origin tells it of a change (a value read or set, a controller found anew, File > New,
        a load). */
    void showWhatIsNotKnown();

    /** A report of the controller's outputs came: every display-only value shows what it reported. */
    void markDisplaysRead();

    /** The commands whose values the last setGuiElementValues took from a file, for the write that follows:
        it writes those alone. Empty (no optional) when no load is waiting for its write. */
    std::optional<std::set<int>> takeLoadedCommands() { return std::exchange (loadedCommands, std::nullopt); }

    /** The tree's keys the last setGuiElementValues did not take (values no widget can hold). */
    const juce::StringArray& getKeysNotTaken() const noexcept { return keysNotTaken; }

    /** Shows a value received from the controller. A value the widget cannot show (outside a slider's
        range, none of a combo box's items) is kept as reported: the slider shows the nearest it can, the
        combo box the number, and nothing is sent for it until the person or the controller changes it. */
    void showMidiValue (int command, int value, juce::NotificationType notification);

    /** The settings the last setGuiElementValues left out because the tree held no value their widget can
        take, each as "name: why" in the person's words; they keep what they held and are not written. */
    const juce::StringArray& getLeftOutOfLoad() const noexcept { return leftOutOfLoad; }

    /** The same, handed to the load's write, which names them once: a later write does not. */
    juce::StringArray takeLeftOutOfLoad() { return std::exchange (leftOutOfLoad, {}); }

    /** The message that ends a load which left settings out: what was sent, what was not and why, each
        setting by the name the page shows. Empty when none was left out. */
    static juce::String describeLeftOut (const juce::String& modelWord, const juce::StringArray& leftOut);

    /** The text a combo box shows for a reported value none of its items has. */
    static juce::String unlistedText (int value) { return "Other (" + juce::String (value) + ")"; }

    void setGuiDefaultValues (int);
    void setGuiElementValues (const juce::ValueTree& tree, juce::NotificationType notification);
    void getGuiElementValues (juce::ValueTree& tree, bool defaults);

    juce::var getElementValue (int element, bool defaults);
    void setElementValue (int element, const juce::var& value, juce::NotificationType notification);

    /** Whether the tree holds any of this page's keys. */
    bool hasStoredValues (const juce::ValueTree& tree) const;

    /** The first value of the tree that its widget cannot show (a number out of its slider's range, a
        text none of its combo box's items has), as "key = value"; empty when every value fits. Keys
        the tree lacks are not looked at. */
    juce::String findUnshowableValue (const juce::ValueTree& tree) const;

    //==============================================================================
    static juce::var convertInValue (const juce::var& value, const juce::String& kind, const juce::String& choices,
                                     const juce::String& midiValues);
    static unsigned char convertOutValue (const juce::var& value, const juce::String& kind, const juce::String& choices,
                                          const juce::String& midiValues);
    static void setComboChoices (juce::ComboBox* combo, const juce::String& choices, const juce::String& defaultText);
    static void setValuesForCombo (juce::ComboBox* combo, const juce::String& kind, const juce::var& value,
                                   juce::NotificationType notification);

    //==============================================================================
    /** What the page's listener reports; sends the widget's parameter as the rules say. */
    void comboChanged (juce::ComboBox* combo);
    void sliderChanged (juce::Slider* slider);

    bool isSendEnabled() const noexcept { return sendEnabled; }
    CompactSettingsPanel& getCompactPanel() noexcept { return *panel; }
    ferrocast::widgets::PanelViewport& getViewport() noexcept { return viewport; }
    const CompactParameterTable& getParameters() const noexcept { return table; }

protected:
    void attachPanel (CompactSettingsPanel& panelToShow);
    void detachPanel();

    /** The message that writes a parameter's value; by default the model's single-value message. */
    virtual juce::MidiMessage buildMessage (const CompactParameter& parameter, int value) const;

    /** Called once a person's change has been sent. */
    virtual void afterSend (const CompactParameter&) {}

    /** Told of every change of a slider or combo box before the sending rules are applied, so a
        model can keep the widgets that depend on it in step whatever is sent. */
    virtual void widgetChanged (juce::Component&) {}

    /** Sends nothing until the page has been filled once (by its defaults or a tree of values). */
    void holdSendsUntilFilled() noexcept { sendEnabled = false; }

    /** Whether slider changes, like combo-box changes, wait while a transfer runs. */
    bool slidersWaitForTransfers = false;

private:
    void send (const CompactParameter& parameter);
    int midiValueOf (const CompactParameter& parameter);

    /** A setting whose widget does not hold its value. */
    struct Unshown
    {
        juce::var reported; // the controller's value, which a save keeps; void when a load left the file's out
        double shownAs;     // the slider's value or combo box's item index meanwhile: a move by the person ends it
    };

    double positionOf (const CompactParameter&) const;
    void keepUnshown (const CompactParameter&, const juce::var& reported);
    void releaseUnshown (const CompactParameter&);
    void releaseIfMoved (const CompactParameter&);

    /** Why the tree's value for p is none its widget can take, in the person's words; empty when it fits. */
    juce::String whyUnfit (const CompactParameter& p, const juce::ValueTree& tree) const;

    AppEnvironment* appEnvironment; // the hub; not owned
    Device* device;                 // its status gates combo-box sends; not owned
    const CompactModel& model;
    const CompactParameterTable& table;
    CompactSettingsPanel* panel = nullptr; // the derived page's member
    ferrocast::widgets::PanelViewport viewport { nullptr };
    bool sendEnabled = true;
    std::map<int, Unshown> unshown; // by element
    juce::StringArray leftOutOfLoad, keysNotTaken;
    std::optional<std::set<int>> loadedCommands;

    ValuesOrigin* origin() const;
    void showWhetherKnown (const CompactParameter&);
    void markSet (const CompactParameter&);

    std::unique_ptr<ValuesOrigin::Watch> marksWatch; // the marks follow every change of the record, until the panel goes
    CompactSettingsPageCallbacks callbacks { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompactSettingsPage)
};
} // namespace Solvane
