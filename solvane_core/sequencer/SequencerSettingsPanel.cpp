/*
 * Builds a settings page's widgets from a model's table and lays them out in bands. The
 * constructor works in two passes: it first creates and registers the widgets in table order,
 * queuing closures that fill them and add them to the panel, then runs those closures section by
 * section, in the table's addition order if it gives one. Bands keep table order either way;
 * resized() feeds them to the layout, which paint() and updateSize() then use. Static helpers make
 * table rows and start a confirmed reset.
 */
#include "SequencerSettingsPanel.h"
#include "ClickToWheelSlider.h"
#include "common/ChoiceList.h"
#include "common/UserPrompts.h"
#include "common/ResetJob.h"
#include "common/WorkerThread.h"
#include "common/WriteQuestion.h"

#include <functional>
#include <memory>

namespace Solvane
{
const juce::Colour SequencerSettingsPanel::buttonTextColour (0xFFFFB608);

namespace
{
    using Kind = SequencerSettingsPanel::Kind;

    float heightOf (Kind kind)
    {
        switch (kind)
        {
            case Kind::slider: return 62.0f;
            case Kind::button: return 28.0f;
            case Kind::combo:
            case Kind::label:
            case Kind::spacer: break;
        }
        return 20.0f;
    }

    constexpr float controlWidth = 102.0f;
    // Margins run top, right, bottom, left. The 118 on the left is room for the attached caption,
    // so a control takes 118 + 102 = 220 pixels across, and a slider 4 + 62 + 4 = 70 down.
    const juce::FlexItem::Margin controlMargin (4.0f, 0.0f, 4.0f, 118.0f);

    // Names made up at run time live as long as the program: a model's table is built once.
    const char* keep (const juce::String& text)
    {
        // Entries are only added, which keeps each returned pointer valid, as it points into the
        // String's own text. A repeated text gets a new entry.
        static std::vector<std::unique_ptr<juce::String>> names;
        names.push_back (std::make_unique<juce::String> (text));
        return names.back()->toRawUTF8();
    }

    /** Fills the box with the comma-separated choices (ids 1, 2, 3 ... in order) and selects the
        first item whose text is initial, without notification; no selection when none is. */
    void setComboChoices (juce::ComboBox& box, const juce::String& choices, const juce::String& initial)
    {
        const auto items = ChoiceList::split (choices);
        // Ids are the index plus one because JUCE keeps id 0 for no selection: in
        // "Normal,Shifted", Shifted has index 1 and gets id 2.
        for (int i = 0; i < items.size(); ++i)
            box.addItem (items[i], i + 1);

        const int index = items.indexOf (initial);
        if (index >= 0)
            box.setSelectedId (index + 1, juce::dontSendNotification);
    }
} // namespace

//==============================================================================
SequencerSettingsPanel::ControlRow SequencerSettingsPanel::combo (const char* name, const char* captionName, const char* caption,
                                                                  const char* initial, const char* choices)
{
    // ControlRow holds choices before initial, the reverse of the parameters here, so the two
    // cross over. Null choices make makeControl() ask the table's settingChoices instead.
    return { Kind::combo, name, captionName, caption, choices, initial };
}

SequencerSettingsPanel::ControlRow SequencerSettingsPanel::slider (const char* name, const char* captionName, const char* caption,
                                                                   int low, int high, int value)
{
    return { Kind::slider, name, captionName, caption, nullptr, nullptr, low, high, value };
}

SequencerSettingsPanel::ControlRow SequencerSettingsPanel::hiddenCombo (const char* name, const char* captionName, const char* caption)
{
    ControlRow row { Kind::combo, name, captionName, caption };
    // makeControl() still creates and registers such a box, so getCombo() finds it, but returns
    // before queuing the step that would give it items, a listener and a parent.
    row.shown = false;
    return row;
}

// Columns count from 0 and names from 1: column 2 with parameter 1 gives "Program_Knob3Channel".
// The parameter indexes the array directly, so it must be 0 to 3.
juce::String SequencerSettingsPanel::knobControl (int column, int parameter)
{
    static const char* const parameterNames[] = { "CC", "Channel", "RangeLow", "RangeHigh" };
    return "Program_Knob" + juce::String (column + 1) + parameterNames[parameter];
}

juce::String SequencerSettingsPanel::knobModeControl (int column)
{
    return "Program_Knob" + juce::String (column + 1) + "Mode";
}

// Takes the knob's number from 1, while the name helpers take a column from 0: knob 3 becomes
// column 2, and its mode box "Program_Knob3Mode". Rows hold bare pointers, so each name made at
// run time goes through keep(), while literals can be stored as they are.
SequencerSettingsPanel::GroupRow SequencerSettingsPanel::knobGroup (int knob, const juce::String& channelChoices)
{
    const int c = knob - 1;
    const auto n = "Program_Knob" + juce::String (knob);

    return { keep (n + "PanelLabel"), keep ("Knob " + juce::String (knob)),
             { combo (keep (knobModeControl (c)), keep (n + "ModeComboLabel"), "Mode", "Normal", "Normal,Shifted"),
               slider (keep (knobControl (c, 0)), keep (n + "CCSliderLabel"), "CC", 0, 127, 0),
               combo (keep (knobControl (c, 1)), keep (n + "ChannelComboLabel"), "Channel", "User", keep (channelChoices)),
               slider (keep (knobControl (c, 2)), keep (n + "RangeLowSliderLabel"), "Range Low", 0, 127, 0),
               slider (keep (knobControl (c, 3)), keep (n + "RangeHighSliderLabel"), "Range High", 0, 127, 0) } };
}

bool SequencerSettingsPanel::confirmReset (Device* device, bool restoreSettings)
{
    // The flag only picks the wording here. The caller must act on the same flag, or the person
    // agrees to one reset and gets the other.
    if (restoreSettings)
        return WriteQuestion::confirm (device, UserPrompts::Icon::warning, "Reset",
                                                   "This will reset all settings to their default values without erasing sequences.\n\n"
                                                   "Are you sure you want to proceed ? ",
                                                   "Restore Settings", "Cancel");

    return WriteQuestion::confirm (device, UserPrompts::Icon::warning, "Reset",
                                               "This will erase all sequences and settings on the device, restoring it to "
                                               "factory defaults.\nThis action cannot be undone.\n\nProceed? ",
                                               "Factory Reset", "Cancel");
}

std::unique_ptr<WorkerThread> SequencerSettingsPanel::startReset (AppEnvironment* environment, Device* device, bool restoreSettings,
                                                                 const std::function<void()>& send)
{
    if (! confirmReset (device, restoreSettings))
        return nullptr;

    const auto done = restoreSettings
                          ? "The controller confirmed the restore: its settings are back to their defaults and its sequences are kept. "
                            "Its settings are read now."
                          : "The controller confirmed the factory reset: its sequences and settings are erased. Its settings are read now.";
    // The job's ownership passes to ResetJob::start(), and so does send, which is not called here.
    // The flag that chose the question also chooses the job's title and closing text.
    return ResetJob::start (std::make_unique<ResetJob> (environment, device, restoreSettings ? "Restore Settings" : "Factory Reset", done),
                            true, send);
}

//==============================================================================
SequencerSettingsPanel::SequencerSettingsPanel (const Table& table, juce::ComboBox::Listener& comboListener,
                                                juce::Slider::Listener& sliderListener, juce::Button::Listener& buttonListener)
{
    const auto& sections = table.sections;

    // Members first, in table order; each section then joins the panel in its turn.
    std::vector<Additions> additions (sections.size());

    const Listeners listeners { comboListener, sliderListener, buttonListener };

    for (size_t s = 0; s < sections.size(); ++s)
    {
        const auto& section = sections[s];
        auto& add = additions[s];

        auto* title = makeLabel (section.name, section.text);
        // Queuing this step, rather than adding the label now, lets additionOrder change the child
        // order while labels, controls and bands are still created in table order.
        add.push_back ([this, title]
        {
            title->setFont (juce::Font (titleFontHeight, juce::Font::plain));
            addAndMakeVisible (title);
        });
        // A section gives one title band, then one band per shown group, and getBandControls()
        // counts the titles too: with two sections of two shown groups each, bands 0 and 3 are
        // titles.
        Band heading;
        heading.title = title;
        bands.push_back (std::move (heading));

        for (const auto& group : section.groups)
        {
            auto* caption = group.name != nullptr ? makeLabel (group.name, group.text) : nullptr;
            if (caption != nullptr && group.shown)
                add.push_back ([this, caption] { addAndMakeVisible (caption); });

            Band band;
            band.caption = caption;

            for (const auto* line : { &group.firstLine, &group.secondLine })
                for (const auto& row : *line)
                {
                    auto* captionLabel = row.captionName != nullptr ? makeLabel (row.captionName, row.caption) : nullptr;
                    const bool shown = group.shown && row.shown;

                    auto* control = makeControl (row, shown, captionLabel, table, listeners, add);

                    // A hidden control takes no room in its line. A shown spacer goes in with a
                    // null component, which keeps its place empty.
                    if (shown)
                        (line == &group.firstLine ? band.firstLine : band.secondLine).push_back ({ control, heightOf (row.kind) });
                }

            if (group.shown)
                bands.push_back (std::move (band));
        }
    }

    if (table.additionOrder.empty())
    {
        for (auto& section : additions)
            for (auto& addition : section)
                addition();
    }
    else
    {
        // The entries are indexes into the table's sections: { 1, 0 } adds the second section's
        // children before the first's. List each section once: one left out stays without a
        // parent, and a repeated one would add its combo box items twice.
        for (int s : table.additionOrder)
            for (auto& addition : additions[(size_t) s])
                addition();
    }
}

juce::Label* SequencerSettingsPanel::makeLabel (const juce::String& name, const juce::String& text)
{
    auto* label = labels.add (new juce::Label (name, text));
    // The first label of a name keeps the entry. A later one is still owned by the panel, but
    // getLabel() does not return it.
    if (labelOf.count (name) == 0)
        labelOf[name] = label;
    return label;
}

// Makes a row's control now; what shows it joins `add`, run when its section joins the panel.
juce::Component* SequencerSettingsPanel::makeControl (const ControlRow& row, bool shown, juce::Label* captionLabel,
                                                      const Table& table, const Listeners& listeners, Additions& add)
{
    switch (row.kind)
    {
        case Kind::combo:
        {
            auto* box = combos.add (new juce::ComboBox (row.name));
            comboOf.emplace (row.name, box);
            if (! shown)
                return box;

            // A row's own choices win, and the settings table is asked only when there are none.
            // The text is settled in this first pass, and the queued step carries its own copy.
            const juce::String choices = row.choices != nullptr ? juce::String (row.choices)
                                                                 : table.settingChoices (row.name);
            add.push_back ([this, box, captionLabel, choices, initial = juce::String (row.initial), &comboListener = listeners.combo]
            {
                if (captionLabel != nullptr)
                {
                    addAndMakeVisible (captionLabel);
                    captionLabel->attachToComponent (box, true);
                }
                box->addListener (&comboListener);
                // The first selection is made silently because the page is already listening and
                // would otherwise hear it as a change.
                setComboChoices (*box, choices, initial);
                addAndMakeVisible (box);
            });
            return box;
        }

        case Kind::slider:
        {
            auto* knob = sliders.add (new ferrocast::widgets::ClickToWheelSlider (row.name));
            sliderOf.emplace (row.name, knob);
            add.push_back ([this, knob, captionLabel, row, style = table.sliderStyle, &sliderListener = listeners.slider]
            {
                addAndMakeVisible (captionLabel);
                captionLabel->attachToComponent (knob, true);
                // The range comes before the value because setValue() clamps to the range in
                // force: a new JUCE slider runs from 0 to 10, so a first value of 80 would be cut
                // to 10.
                knob->setRange (row.low, row.high, 1.0);
                knob->setValue (row.value, juce::dontSendNotification);
                knob->setSliderStyle (style);
                knob->setTextBoxStyle (juce::Slider::TextBoxRight, false, 40, 24);
                knob->addListener (&sliderListener);
                addAndMakeVisible (knob);
            });
            return knob;
        }

        case Kind::label:
        {
            auto* label = makeLabel (row.name, {});
            add.push_back ([this, label, captionLabel, text = juce::String (row.choices)]
            {
                if (captionLabel != nullptr)
                {
                    addAndMakeVisible (captionLabel);
                    captionLabel->attachToComponent (label, true);
                }
                label->setText (text, juce::dontSendNotification);
                addAndMakeVisible (label);
            });
            return label;
        }

        case Kind::button:
        {
            auto* button = buttons.add (new juce::TextButton (row.name, row.choices));
            add.push_back ([this, button, &buttonListener = listeners.button]
            {
                button->setColour (juce::TextButton::textColourOffId, buttonTextColour);
                button->setColour (juce::TextButton::textColourOnId, buttonTextColour);
                button->addListener (&buttonListener);
                addAndMakeVisible (button);
            });
            return button;
        }

        case Kind::spacer:
            break;
    }
    return nullptr;
}

// Members are destroyed in reverse order of declaration, so the sliders and combo boxes go before
// the labels, whose captions would still be attached to them without this loop.
SequencerSettingsPanel::~SequencerSettingsPanel()
{
    // The captions let go of their controls before either goes.
    for (auto* label : labels)
        label->attachToComponent (nullptr, false);
}

juce::ComboBox* SequencerSettingsPanel::getCombo (const juce::String& name) const
{
    const auto found = comboOf.find (name);
    return found != comboOf.end() ? found->second : nullptr;
}

juce::Slider* SequencerSettingsPanel::getSlider (const juce::String& name) const
{
    const auto found = sliderOf.find (name);
    return found != sliderOf.end() ? found->second : nullptr;
}

juce::Label* SequencerSettingsPanel::getLabel (const juce::String& name) const
{
    const auto found = labelOf.find (name);
    return found != labelOf.end() ? found->second : nullptr;
}

juce::TextButton* SequencerSettingsPanel::getButton (const juce::String& text) const
{
    for (auto* b : buttons)
        if (b->getButtonText() == text)
            return b;
    return nullptr;
}

// Combo boxes are tried first, so a box wins over a slider of the same name. Labels and buttons
// are not searched.
juce::Component* SequencerSettingsPanel::getControl (const juce::String& name) const
{
    if (auto* box = getCombo (name))
        return box;
    return getSlider (name);
}

juce::Array<juce::Component*> SequencerSettingsPanel::getBandControls (int band) const
{
    juce::Array<juce::Component*> controls;

    // A band number out of range gives an empty list, as does a title band. Spacers are skipped,
    // so a control's position in the result can differ from its position in the line.
    if (band >= 0 && band < (int) bands.size())
        for (const auto* line : { &bands[(size_t) band].firstLine, &bands[(size_t) band].secondLine })
            for (const auto& placed : *line)
                if (placed.component != nullptr)
                    controls.add (placed.component);

    return controls;
}

//==============================================================================
void SequencerSettingsPanel::resized()
{
    using Layout = ferrocast::widgets::BandedPanelLayout;

    const auto controls = [] (const std::vector<Placed>& line)
    {
        std::vector<Layout::Control> items;
        for (const auto& p : line)
            items.push_back ({ p.component, controlWidth, p.height, controlMargin });
        return items;
    };

    // The rows are described again at each resize, between begin() and perform(), because the
    // width decides where controls wrap.
    layout.begin (getWidth());

    for (const auto& band : bands)
    {
        // The title is tested first: a title band's secondLine is empty too, so it would otherwise
        // be added as a control row.
        if (band.title != nullptr)
            layout.addTitle (*band.title);
        else if (band.secondLine.empty())
            layout.addRow (band.caption, controls (band.firstLine));
        else
            layout.addTwoLineRow (band.caption, controls (band.firstLine), controls (band.secondLine));
    }

    layout.perform (getLocalBounds());
}

void SequencerSettingsPanel::updateSize()
{
    layout.getContentSize (contentWidth, contentHeight);
}

void SequencerSettingsPanel::paint (juce::Graphics& g)
{
    layout.paint (g, getLocalBounds().toFloat());
}
} // namespace Solvane
