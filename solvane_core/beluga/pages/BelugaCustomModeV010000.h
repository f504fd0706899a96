#pragma once

#include "BelugaCustomLayout.h"
#include "BelugaDeviceSideView.h"
#include "BelugaPlaceHolderView.h"
#include "beluga/BelugaDataAdapter.h"
#include "ScopedTooltipWindow.h"
#include "common/WorkHoldingPage.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace Solvane
{
class AppEnvironment;
class Device;
class BelugaCustomThreadV010000;

/**
    "Custom Mode": the user lays pad functions out on a picture of the controller by drag and
    drop, edits them in the side panel, keeps them in ".beluga" files and stores them in one of
    the controller's two user modes. The page holds the current preset and a drawing state of
    its 80 buttons that mirrors it. Where functions lie and what a drop, move or edit does to the
    pads is the BelugaCustomLayout's; the page paints it and turns the mouse into its calls.
*/
class BelugaCustomModeV010000 : public juce::Component,
                                public juce::DragAndDropContainer,
                                public juce::DragAndDropTarget,
                                public WorkHoldingPage
{
public:
    BelugaCustomModeV010000 (AppEnvironment* environment, Device* device);
    ~BelugaCustomModeV010000() override;

    struct ButtonState
    {
        juce::Rectangle<int> bounds;
        juce::Colour colour { 0xFF333333 };
        bool enabled = false;
        int type = 0;
    };

    /** The preset selector, Reset / Import / Export, the draggable pad functions and the on colour. */
    class Toolbar : public juce::Component
    {
    public:
        Toolbar();
        void paint (juce::Graphics&) override;
        void resized() override;

        /** The height that shows every control at this width: the usual height when all fit in
            two rows, more when the controls wrap. */
        int getHeightForWidth (int width) const;
        static constexpr int standardHeight = 85;

        /** The function a tool's drag description places (exact, case-sensitive); Empty for any other. */
        static Beluga::PadFunctionType functionOf (const juce::String& description);

        /** A pad function to drag onto the picture; from the keyboard, Space or Return picks it up (and puts it
            down again), and Space or Return on a pad of the picture places it there. */
        class PadToolButton : public juce::Component, public juce::SettableTooltipClient
        {
        public:
            PadToolButton (const juce::String& label, const juce::String& description);
            void paint (juce::Graphics&) override;
            void mouseDrag (const juce::MouseEvent&) override;
            void mouseEnter (const juce::MouseEvent&) override { repaint(); }
            void mouseExit (const juce::MouseEvent&) override { repaint(); }
            bool keyPressed (const juce::KeyPress&) override;

            juce::String label, description;
            /** Picked up by the keyboard, to be placed on the pad the picture's cursor is on. */
            bool picked = false;
            std::function<void()> onToggle;
        };

        /** The description of the tool the keyboard picked up, or empty; putDownTools() lets go of it. */
        juce::String pickedTool() const;
        void putDownTools();

        class ColorButton : public juce::Button
        {
        public:
            ColorButton() : juce::Button ("OnColourButton") {}
            void paintButton (juce::Graphics&, bool highlighted, bool down) override;
            juce::uint32 colour = 0xFF00FF00;
        };

        std::function<void (int)> onPresetSelected;
        std::function<void()> onResetClicked, onImportClicked, onExportClicked, onColourClicked;

        juce::ComboBox presetSelector;
        juce::TextButton resetButton { "Reset" }, importButton { "Import" }, exportButton { "Export" };
        juce::OwnedArray<PadToolButton> tools;
        juce::Label onColourLabel;
        ColorButton colourButton;

    private:
        struct Placement
        {
            juce::Rectangle<int> selector, buttons[3], label, colour;
            std::vector<juce::Rectangle<int>> tools, separators;
            int height = 0;
        };
        Placement placeControls (juce::Rectangle<int> bounds) const;
        /** Wide enough: the selector and its buttons on top, every tool in one row below. */
        void placeInTwoRows (Placement& p, juce::Rectangle<int> bounds) const;
        /** Narrower: the buttons and the tool groups wrap, and the toolbar grows to hold them. */
        void placeWrapped (Placement& p, juce::Rectangle<int> bounds) const;

        std::vector<juce::Rectangle<int>> separators;
    };

    /** The picture of the controller as a control: it takes the picture's clicks and drags (handed to the page,
        which draws the picture) and the keys: the arrows move a cursor over the pads and the mode buttons above
        them, Space or Return presses the one under it as a click does, or places the tool the keyboard picked up. */
    class PadLayoutKeys : public juce::Component
    {
    public:
        explicit PadLayoutKeys (BelugaCustomModeV010000& owner);
        void paint (juce::Graphics&) override;
        bool keyPressed (const juce::KeyPress&) override;
        void focusGained (FocusChangeType) override { repaint(); }
        void focusLost (FocusChangeType) override { repaint(); }
        void mouseMove (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;

        /** The button the cursor is on: a pad (0 to 63) or a mode button above them (64 to 71). */
        int cursor = 0;

    private:
        BelugaCustomModeV010000& page;
    };

    /** Shows the selected pad's settings view, or the placeholder with the luminance. */
    class PadSettingsPanel : public juce::Component
    {
    public:
        PadSettingsPanel();
        void paint (juce::Graphics&) override;
        void resized() override;

        std::function<void (int)> onLuminanceChanged;
        juce::Viewport viewport;
        BelugaPlaceHolderView placeHolder;
        BelugaDeviceSideView* currentView = nullptr;
    };

    /** User slot, global channel and Save. */
    class GlobalSettings : public juce::Component
    {
    public:
        GlobalSettings();
        void paint (juce::Graphics&) override;
        void resized() override;

        juce::Label userModeLabel, channelLabel;
        juce::ComboBox userModeSelector, channelSelector;
        juce::TextButton saveButton { "Save" };
    };

    /** What the page shows, inside its viewport: the toolbar, the picture (which it paints for the
        page, in its own coordinates) and the panels. */
    class Sheet : public juce::Component
    {
    public:
        explicit Sheet (BelugaCustomModeV010000& owner) : page (owner) {}
        void paint (juce::Graphics&) override;

    private:
        BelugaCustomModeV010000& page;
    };

    void initDeviceFromAdapter();
    void calculateDeviceLayout();

    /** The narrowest picture whose drawn pads can be aimed at (at least 20 x 14 pixels a pad), and
        the narrowest the side panels become beside it; in a window narrower than both need, the
        panels go below the picture (at least minimumPanelsHeight high) and the page scrolls. */
    static constexpr int minimumPictureWidth = 390;
    static constexpr int minimumSideWidth = 170;
    static constexpr int minimumPanelsHeight = 240;

    /** The part of a button's box its colour is drawn in: an inset that grows with the box, so a small
        pad keeps most of its box. */
    static juce::Rectangle<int> drawnArea (juce::Rectangle<int> box);
    int getDeviceButtonIdAt (juce::Point<int> p) const;
    int getPadButtonIdAt (juce::Point<int> p) const;
    void updateHover (juce::Point<int> p);
    void openPadSettings (int pad);
    void closePadSettings();
    bool runExportFlow();
    void applyPreset (int index);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    /** What a click at a point of the picture does: toggles a mode button, opens a pad's settings, or closes them. */
    void pressAt (juce::Point<int> position);
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    /** Draws the picture of the controller (in the sheet's coordinates, as every button's bounds are). */
    void paintPicture (juce::Graphics&);
    void resized() override;
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    void drawDeviceButton (juce::Graphics& g, const ButtonState& state, int id) const;

    /** The drop a drag with this description would make at a point (what itemDragMove shows). */
    void previewDrop (const juce::String& description, juce::Point<int> position);
    /** Applies a drop at a point, as itemDropped does. */
    void dropAt (const juce::String& description, juce::Point<int> position);

    /** The last upload; the device hands it the controller's acknowledgements. */
    BelugaCustomThreadV010000* getCustomThread() const noexcept { return customThread.get(); }

    static juce::Image makeDragImage (int type, juce::Colour colour);

    /** Edits since the layout was last imported, exported, reset or chosen from the presets. Save stores
        the layout in the controller, which gives none back to the editor: it keeps the edits unsaved. */
    bool holdsWorkKeptNowhereElse() const override { return hasUnsavedChanges; }
    juce::String getCommandThatKeepsWork() const override { return "Export"; }

private:
    /** Whether the layout may be replaced: with edits kept nowhere else, the person is asked first
        (Save exports them, Don't Save drops them, Cancel keeps them). */
    bool mayReplaceLayout (const juce::String& doing);
    void onPresetSelected (int index);
    void onReset();
    void onImport();
    void onColour();
    void onSave();
    void onLuminance (int value);

    void padChanged (int pad, Beluga::PadData* record);
    void padRemoved();
    /** Copies what the layout shows of each pad into the pads' buttons. */
    void showLayout();
    /** The toolbar, picture and panels side by side in an area of the sheet; false when the picture
        would be narrower than its pads need. */
    bool placeSideBySide (juce::Rectangle<int> area);
    /** The toolbar, the picture below it and the panels below that, in a sheet of this width
        that fills at least this height; returns the height the sheet needs. */
    int placeStacked (int width, int height);

    ButtonState& padButton (int p) { return buttons[16 + p]; }
    const ButtonState& padButton (int p) const { return buttons[16 + p]; }
    void drawGroupOutline (juce::Graphics& g, const std::vector<int>& pads, juce::Colour colour) const;
    void paintGroupOverlays (juce::Graphics& g) const;

    AppEnvironment* appEnvironment;
    Device* device;

public:
    std::unique_ptr<BelugaDataAdapter> dataAdapter;

private:
    std::unique_ptr<BelugaCustomThreadV010000> customThread;
    BelugaCustomLayout layout;

public:
    ButtonState buttons[80];
    int hoveredButton = -1;
    int selectedPad = -1;
    int dropPad = -1, dropColumn = -1, blockedColumn = -1, dropRow = -1, blockedRow = -1;
    int dropDrumGridAnchor = -1, dropChromaticAnchor = -1, dropScaleAnchor = -1;
    juce::Rectangle<int> deviceArea;
    bool hasUnsavedChanges = false;
    int currentPresetIndex = 0;
    /** The page's one viewport: it scrolls the sheet where the window is too small to show it whole. */
    juce::Viewport scroller;
    Sheet sheet { *this };
    Toolbar toolbar;
    PadLayoutKeys padLayout { *this };
    PadSettingsPanel padSettingsPanel;
    GlobalSettings globalSettings;

private:
    ferrocast::widgets::ScopedTooltipWindow tooltipWindow { *this, 600 };

    JUCE_DECLARE_WEAK_REFERENCEABLE (BelugaCustomModeV010000)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BelugaCustomModeV010000)
};
} // namespace Solvane
