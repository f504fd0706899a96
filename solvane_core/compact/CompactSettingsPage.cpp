#include "CompactSettingsPage.h"
#include "CompactMidiHandler.h"
#include "ComboItems.h"
#include "NotKnownMark.h"
#include "common/ChoiceList.h"
#include "common/ValuesOrigin.h"

#include <cmath>

namespace Solvane
{
namespace
{
    // A stored or received number, read in single precision and kept within the slider's range,
    // so that nothing from a file can make a slider hold a value it cannot show.
    float sliderValueFrom (const juce::var& value, const juce::Slider& slider)
    {
        const auto number = (double) value; // void, objects and arrays read as 0
        const auto range = slider.getRange();

        if (! std::isfinite (number))
            return (float) range.clipValue (0.0);

        return (float) range.clipValue (number);
    }

    /** The MIDI value of the choice `text` (exact: blanks and case count), 0 when the list has none. */
    unsigned char choiceValue (juce::StringRef text, juce::StringRef choices, juce::StringRef midiValues)
    {
        return (unsigned char) ChoiceList::at (midiValues, ChoiceList::indexOf (choices, text)).trim().getIntValue();
    }

    /** A number as the person reads it: whole numbers without a fraction. */
    juce::String numberText (double number)
    {
        return number == std::floor (number) && std::abs (number) < 1.0e9 ? juce::String ((juce::int64) number)
                                                                           : juce::String (number);
    }

    bool isNumber (const juce::var& value)
    {
        return value.isInt() || value.isInt64() || value.isDouble();
    }

    /** The combo box item of a MIDI value, -1 when its list has none. */
    int itemOfMidiValue (juce::ComboBox& combo, const CompactParameter& p, int value)
    {
        const auto index = ChoiceList::indexOf (p.midiValues, juce::String (value));
        return index >= 0 ? ferrocast::widgets::ComboItems::indexOf (combo, ChoiceList::at (p.choices, index).trim(), true) : -1;
    }

    /** The first item that shows the default: exactly as written for the shared "1", or with blanks
        ignored for a default of the parameter's own (its items may begin with a blank). */
    int defaultItemIndex (juce::ComboBox& combo, const CompactParameter& p)
    {
        return ferrocast::widgets::ComboItems::indexOf (combo, p.comboDefaultText(), p.defaultText != nullptr);
    }
} // namespace

CompactSettingsPage::CompactSettingsPage (AppEnvironment* environment, Device* deviceToUse, const CompactModel& modelToUse,
                                          const CompactParameterTable& parameters)
    : appEnvironment (environment),
      device (deviceToUse),
      model (modelToUse),
      table (parameters)
{
    setName (model.pageName);
}

CompactSettingsPage::~CompactSettingsPage()
{
    detachPanel();
}

void CompactSettingsPage::attachPanel (CompactSettingsPanel& panelToShow)
{
    panel = &panelToShow;
    viewport.panel = panel;
    panel->addWidgetListener (callbacks, callbacks);

    viewport.setViewedComponent (panel, false);
    addAndMakeVisible (viewport);
    setSize (600, 400);

    // Every setting starts not known: nothing was read, loaded or set for it yet.
    if (auto* record = origin())
    {
        juce::StringArray keys;
        for (const auto* p : table.all())
            if (const auto key = originKeyOf (*p); key.isNotEmpty())
                keys.add (key);
        record->track (keys);
    }

    showWhatIsNotKnown();
    if (auto* record = origin())
        marksWatch = std::make_unique<ValuesOrigin::Watch> (*record, [this] { showWhatIsNotKnown(); });
}

void CompactSettingsPage::detachPanel()
{
    marksWatch.reset();
    viewport.setViewedComponent (nullptr, false);
    viewport.panel = nullptr;
}

void CompactSettingsPage::resized()
{
    viewport.setBounds (getLocalBounds());
}

//==============================================================================
juce::var CompactSettingsPage::convertInValue (const juce::var& value, const juce::String& kind, const juce::String& choices,
                                               const juce::String& midiValues)
{
    if (kind == "combo_numlist")
        return (int) value + 1;

    if (kind == "combo_stringlist")
    {
        const auto index = ChoiceList::indexOf (midiValues, juce::String ((int) value));
        return index >= 0 ? ChoiceList::at (choices, index).trim() : juce::String();
    }

    return value;
}

unsigned char CompactSettingsPage::convertOutValue (const juce::var& value, const juce::String& kind, const juce::String& choices,
                                                    const juce::String& midiValues)
{
    if (kind == "combo_numlist")
        return (unsigned char) (value.toString().getIntValue() - 1);

    if (kind == "combo_stringlist")
        return choiceValue (value.toString(), choices, midiValues);

    if (kind == "slider")
        return (unsigned char) (int) value;

    return 0;
}

juce::String CompactSettingsPage::describeLeftOut (const juce::String& word, const juce::StringArray& leftOut)
{
    if (leftOut.isEmpty())
        return {};

    const auto count = leftOut.size();
    return "The project was sent to the " + word + ", except for " + juce::String (count)
         + (count == 1 ? " setting" : " settings") + " for which the file holds no value the " + word
         + " can take. Nothing was sent for " + (count == 1 ? "it" : "them") + ", so the " + word + " keeps its own:\n\n"
         + leftOut.joinIntoString ("\n");
}

void CompactSettingsPage::setComboChoices (juce::ComboBox* combo, const juce::String& choices, const juce::String& defaultText)
{
    const auto items = ChoiceList::split (choices);
    combo->addItemList (items, 1);

    const auto index = items.indexOf (defaultText);
    if (index >= 0)
        combo->setSelectedId (index + 1, juce::dontSendNotification);
}

void CompactSettingsPage::setValuesForCombo (juce::ComboBox* combo, const juce::String& kind, const juce::var& value,
                                             juce::NotificationType notification)
{
    if (kind == "combo_numlist")
    {
        combo->setSelectedId ((int) value, notification);
        return;
    }

    if (kind != "combo_stringlist")
        return;

    const auto index = ferrocast::widgets::ComboItems::indexOf (*combo, value.toString(), true);
    if (index >= 0)
        combo->setSelectedItemIndex (index, notification);
}

//==============================================================================
int CompactSettingsPage::midiValueOf (const CompactParameter& p)
{
    if (p.isSlider())
    {
        const auto value = (float) panel->getSlider (p.element)->getValue();

        if (model.sixteenBitValues)
            return (int) value & 0xFFFF;

        return convertOutValue (value, "slider", {}, {});
    }

    if (p.isCombo())
    {
        auto* combo = panel->getCombo (p.element);
        auto index = ferrocast::widgets::ComboItems::selectedIndex (*combo);
        auto text = index >= 0 ? combo->getText() : juce::String();

        // A combo box without a choice would send 0, which may be no value of its list: a parameter
        // with a default of its own sends that default's value instead.
        if (index < 0 && p.defaultText != nullptr)
        {
            index = defaultItemIndex (*combo, p);
            text = index >= 0 ? combo->getItemText (index) : juce::String();
        }

        return choiceValue (text, p.choices, p.midiValues);
    }

    return 0; // a keyboard display
}

int CompactSettingsPage::getMidiValue (int command)
{
    const auto* p = table.forCommand (command);
    return p != nullptr ? midiValueOf (*p) : 0;
}

ValuesOrigin* CompactSettingsPage::origin() const
{
    return device != nullptr ? &device->getValuesOrigin() : nullptr;
}

juce::String CompactSettingsPage::originKeyOf (const CompactParameter& p) const
{
    if (! p.isStored() || (! p.isSlider() && ! p.isCombo()))
        return {};

    return juce::String (model.valueKeyPrefix) + p.key;
}

bool CompactSettingsPage::isKnown (const CompactParameter& p) const
{
    const auto key = originKeyOf (p);
    auto* record = origin();
    return key.isEmpty() || record == nullptr || record->isKnown (key);
}

void CompactSettingsPage::showWhetherKnown (const CompactParameter& p)
{
    if (panel == nullptr)
        return;

    juce::Component* control = nullptr;
    if (p.isSlider())
        control = panel->getSlider (p.element);
    else if (p.isCombo())
        control = panel->getCombo (p.element);

    if (control != nullptr)
        ferrocast::widgets::NotKnownMark::set (*control, ! isKnown (p));
}

void CompactSettingsPage::markDisplaysRead()
{
    if (auto* record = origin())
        for (const auto* p : table.all())
            if (p->isDisplayOnly() && originKeyOf (*p).isNotEmpty())
                record->markRead (originKeyOf (*p));
}

void CompactSettingsPage::showWhatIsNotKnown()
{
    for (const auto* p : table.all())
        if (originKeyOf (*p).isNotEmpty())
            showWhetherKnown (*p);
}

juce::var CompactSettingsPage::getWritableValue (int command)
{
    const auto* p = table.forCommand (command);
    if (p == nullptr || (! p->isSlider() && ! p->isCombo()) || unshown.count (p->element) != 0)
        return {};

    // What the control shows for a value not known is a default or another controller's: never written as this
    // one's, neither echoed nor loaded nor written back, until the person sets it.
    if (! isKnown (*p))
        return {};

    // A combo box without an item holds no value of its list: any number sent for it would be made up.
    if (p->isCombo() && ferrocast::widgets::ComboItems::selectedIndex (*panel->getCombo (p->element)) < 0)
        return {};

    return midiValueOf (*p);
}

void CompactSettingsPage::showMidiValue (int command, int value, juce::NotificationType notification)
{
    const auto* p = table.forCommand (command);
    if (p == nullptr)
        return;

    // A value the controller reports is what it holds already: a model that does not echo
    // shows it without telling the listener, which would write it back.
    if (! model.echoesControllerValues)
        notification = juce::dontSendNotification;

    // Known from now on, also where the control cannot show it: it is kept as reported. Known before it is
    // shown, so that an echo of it may go (its mark follows the record's notice).
    if (auto* record = origin(); record != nullptr && originKeyOf (*p).isNotEmpty())
        record->markRead (originKeyOf (*p));

    // A value the widget cannot hold is shown without a word to the listener: the echo would send what the
    // widget made of it (a slider's nearest end), changing the controller's value while only reading it.
    if (p->isSlider())
    {
        auto* slider = panel->getSlider (p->element);
        const auto range = slider->getRange();
        const auto v = (double) value;

        if (v < range.getStart() || v > range.getEnd())
        {
            slider->setValue (range.clipValue (v), juce::dontSendNotification);
            keepUnshown (*p, value);
            return;
        }

        releaseUnshown (*p);
        slider->setValue (v, notification); // the slider keeps its range and interval
    }
    else if (p->isCombo())
    {
        auto* combo = panel->getCombo (p->element);
        const auto item = itemOfMidiValue (*combo, *p, value);

        if (item < 0)
        {
            combo->setText (unlistedText (value), juce::dontSendNotification);
            keepUnshown (*p, value);
            return;
        }

        releaseUnshown (*p);
        combo->setSelectedItemIndex (item, notification);
    }
}

double CompactSettingsPage::positionOf (const CompactParameter& p) const
{
    if (p.isSlider())
        return panel->getSlider (p.element)->getValue();

    if (p.isCombo())
        return (double) ferrocast::widgets::ComboItems::selectedIndex (*panel->getCombo (p.element));

    return 0.0;
}

void CompactSettingsPage::keepUnshown (const CompactParameter& p, const juce::var& reported)
{
    unshown[p.element] = { reported, positionOf (p) };
}

void CompactSettingsPage::releaseUnshown (const CompactParameter& p)
{
    unshown.erase (p.element);
}

void CompactSettingsPage::releaseIfMoved (const CompactParameter& p)
{
    // The person gave the widget a value of its own: that one is written from now on.
    const auto found = unshown.find (p.element);
    if (found != unshown.end() && positionOf (p) != found->second.shownAs)
        unshown.erase (found);
}

//==============================================================================
void CompactSettingsPage::setGuiDefaultValues (int)
{
    // Element order: a slider that changes notifies at once, while sending is held back.
    sendEnabled = false;

    // A combo box that showed a reported number shows its default, or nothing where its list has none.
    for (const auto& [element, kept] : unshown)
        if (auto* combo = panel->getCombo (element))
            combo->setSelectedId (0, juce::dontSendNotification);

    unshown.clear();
    leftOutOfLoad.clear();
    keysNotTaken.clear();
    loadedCommands.reset();
    const bool newProject = origin() != nullptr && origin()->showsNewProject();

    for (const auto* p : table.all())
    {
        if (p->isSlider())
        {
            panel->getSlider (p->element)->setValue ((double) p->style->defaultValue, juce::sendNotificationSync);
        }
        else if (p->isCombo())
        {
            auto* combo = panel->getCombo (p->element);
            auto index = defaultItemIndex (*combo, *p);

            // A new project holds a value each list can show, so that it saves and loads back whole: its first item
            // where its default is none of them.
            if (index < 0 && newProject && combo->getNumItems() > 0)
                index = 0;

            // A list without the default shows no item rather than what an earlier controller reported.
            if (index >= 0)
                combo->setSelectedItemIndex (index, juce::sendNotificationSync);
            else
                combo->setSelectedId (0, juce::dontSendNotification);
        }
        else if (p->isValueLabel())
        {
            panel->getValueLabel (p->element)->setText (CompactSettingsPanel::noValueText, juce::dontSendNotification);
        }
    }

    sendEnabled = true;
    showWhatIsNotKnown();
}

void CompactSettingsPage::setGuiElementValues (const juce::ValueTree& tree, juce::NotificationType requested)
{
    // The controls tell of their new values while sending is held back: an asynchronous notification would
    // come after it, and each control would write its loaded value ahead of the load's own transfer.
    const auto notification = requested == juce::dontSendNotification ? requested : juce::sendNotificationSync;
    sendEnabled = false;
    leftOutOfLoad.clear();
    keysNotTaken.clear();
    loadedCommands = std::set<int>();

    for (const auto* p : table.stored())
    {
        if (model.keepsControlsOfMissingKeys && ! tree.hasProperty (p->key))
            continue;

        // A value the control cannot hold is left out, not made into one it can: the control keeps what it
        // held and nothing is written for it, so the controller keeps its own.
        if (const auto why = whyUnfit (*p, tree); why.isNotEmpty())
        {
            if (! p->isDisplayOnly())
            {
                if (unshown.count (p->element) == 0)
                    keepUnshown (*p, {});

                leftOutOfLoad.add (panel->nameOf (p->command) + ": " + why);
            }

            if (tree.hasProperty (p->key))
                keysNotTaken.add (p->key);

            continue;
        }

        releaseUnshown (*p);

        if (! p->isDisplayOnly())
            loadedCommands->insert (p->command);
        const auto& value = tree.getProperty (p->key);

        if (p->isSlider())
        {
            auto* slider = panel->getSlider (p->element);
            slider->setValue (sliderValueFrom (value, *slider), notification);
        }
        else if (p->isCombo())
        {
            auto* combo = panel->getCombo (p->element);

            // A number is a value the controller reported, kept by a save as it came.
            if (isNumber (value))
                combo->setSelectedItemIndex (itemOfMidiValue (*combo, *p, (int) value), notification);
            else
                setValuesForCombo (combo, "combo_stringlist", value, notification);
        }
    }

    sendEnabled = true;
}

void CompactSettingsPage::getGuiElementValues (juce::ValueTree& tree, bool defaults)
{
    for (const auto* p : table.stored())
        tree.setProperty (p->key, getElementValue (p->element, defaults), nullptr);
}

bool CompactSettingsPage::hasStoredValues (const juce::ValueTree& tree) const
{
    for (const auto* p : table.stored())
        if (tree.hasProperty (p->key))
            return true;

    return false;
}

juce::String CompactSettingsPage::findUnshowableValue (const juce::ValueTree& tree) const
{
    for (const auto* p : table.stored())
    {
        if (! tree.hasProperty (p->key))
            continue;

        const auto& value = tree.getProperty (p->key);

        // A number that is none (NaN, infinity) cannot even be written out: it is refused as it is.
        if (value.isDouble() && ! std::isfinite ((double) value))
            return juce::String (p->key) + " = not a number";

        const auto shown = juce::String (p->key) + " = " + value.toString().quoted();

        if (p->isSlider())
        {
            const auto range = panel->getSlider (p->element)->getRange();
            const bool number = value.isInt() || value.isInt64() || value.isDouble();

            const auto v = number ? (double) value : 0.0;

            if (! number || ! std::isfinite (v) || v < range.getStart() || v > range.getEnd())
                return shown;
        }
        else if (p->isCombo())
        {
            const auto* combo = panel->getCombo (p->element);

            if (value.isObject() || value.isArray() || ferrocast::widgets::ComboItems::indexOf (*combo, value.toString(), true) < 0)
                return shown;
        }
    }

    return {};
}

juce::String CompactSettingsPage::whyUnfit (const CompactParameter& p, const juce::ValueTree& tree) const
{
    if (! tree.hasProperty (p.key))
        return "the file holds none";

    const auto& value = tree.getProperty (p.key);

    // A number that is none (NaN, infinity) is not even turned into text.
    if (value.isDouble() && ! std::isfinite ((double) value))
        return "the file holds no number";

    const auto text = value.toString();

    if (value.isObject() || value.isArray() || (! isNumber (value) && text.trim().isEmpty()))
        return "the file holds none";

    if (p.isSlider())
    {
        if (! isNumber (value))
            return text.quoted() + " is no number";

        const auto v = (double) value;
        const auto range = panel->getSlider (p.element)->getRange();

        if (v < range.getStart() || v > range.getEnd())
            return numberText (v) + " is outside " + numberText (range.getStart()) + " to " + numberText (range.getEnd());
    }
    else if (p.isCombo())
    {
        auto& combo = *panel->getCombo (p.element);

        if (isNumber (value))
        {
            const auto v = (double) value;
            if (v != std::floor (v) || std::abs (v) > 0xFFFF || itemOfMidiValue (combo, p, (int) v) < 0)
                return numberText (v) + " is none of its choices";
        }
        else if (ferrocast::widgets::ComboItems::indexOf (combo, text, true) < 0)
        {
            return text.quoted() + " is none of its choices";
        }
    }

    return {};
}

juce::var CompactSettingsPage::getElementValue (int element, bool defaults)
{
    const auto* p = table.forElement (element);
    if (p == nullptr)
        return {};

    // The controller's value as it reported it, not what the widget made of it: a load then leaves it out.
    if (const auto found = unshown.find (element); ! defaults && found != unshown.end() && ! found->second.reported.isVoid())
        return found->second.reported;

    if (p->isSlider())
    {
        if (defaults)
            return p->style->defaultValue;

        return panel->getSlider (p->element)->getValue();
    }

    if (p->isCombo())
    {
        if (defaults)
            return juce::String (p->comboDefaultText());

        auto* combo = panel->getCombo (p->element);
        return combo->getSelectedItemIndex() >= 0 ? combo->getText() : juce::String();
    }

    if (p->isValueLabel())
        return defaults ? juce::String (CompactSettingsPanel::noValueText) : panel->getValueLabel (p->element)->getText();

    return {};
}

void CompactSettingsPage::setElementValue (int element, const juce::var& value, juce::NotificationType notification)
{
    const auto* p = table.forElement (element);
    if (p == nullptr)
        return;

    if (p->isSlider())
    {
        auto* slider = panel->getSlider (p->element);
        slider->setValue (sliderValueFrom (value, *slider), notification);
    }
    else if (p->isCombo())
    {
        setValuesForCombo (panel->getCombo (p->element), "combo_stringlist", value.toString(), notification);
    }
    else if (p->isValueLabel())
    {
        panel->getValueLabel (p->element)->setText (value.toString(), notification);
    }
}

//==============================================================================
void CompactSettingsPage::comboChanged (juce::ComboBox* combo)
{
    widgetChanged (*combo);

    const auto* p = table.forElement (panel->elementOf (combo));
    if (p != nullptr)
        releaseIfMoved (*p);

    if ((device != nullptr && device->getStatus() == DEVICE_SYNCING) || ! sendEnabled)
        return;

    if (p != nullptr)
    {
        markSet (*p);
        send (*p);
    }
}

void CompactSettingsPage::sliderChanged (juce::Slider* slider)
{
    widgetChanged (*slider);

    if (const auto* p = table.forElement (panel->elementOf (slider)))
        releaseIfMoved (*p);

    if (slidersWaitForTransfers && device != nullptr && device->getStatus() == DEVICE_SYNCING)
        return;

    // Every notification of a setting's slider sends, whoever moved it, except those that arrive while
    // defaults are put in place: the hub resets the page before each sync, and sending the resets
    // would wipe the controller's own settings before they are read.
    if (! sendEnabled)
        return;

    if (const auto* p = table.forElement (panel->elementOf (slider)))
    {
        markSet (*p);
        send (*p);
    }
}

void CompactSettingsPage::markSet (const CompactParameter& p)
{
    // A value not known or loaded becomes the person's choice; a read one stays read, as the echo of a report,
    // which comes this way too, must leave it.
    if (const auto key = originKeyOf (p); key.isNotEmpty() && origin() != nullptr)
    {
        if (origin()->of (key) != ValuesOrigin::Source::read)
            origin()->markSet (key);
    }
}

void CompactSettingsPage::send (const CompactParameter& p)
{
    // Display-only widgets show what the controller reports; writing it back would be an echo at best.
    if (p.isDisplayOnly() || appEnvironment == nullptr)
        return;

    const auto value = getWritableValue (p.command);
    if (value.isVoid())
        return;

    appEnvironment->sendToMidiOutputs (buildMessage (p, (int) value), p.description);
    afterSend (p);
}

juce::MidiMessage CompactSettingsPage::buildMessage (const CompactParameter& p, int value) const
{
    using Handler = Knobwerk::CompactMidiHandler;

    if (model.sixteenBitValues)
        return Handler::createWideMessage (model.header, (unsigned char) p.command, (unsigned short) value, false);

    return Handler::createMessage (model.header, (unsigned char) p.command, (unsigned char) value, false);
}
} // namespace Solvane
