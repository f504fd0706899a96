#pragma once

#include "SimController.h"
#include "SimHubFixture.h"
#include "hub/ConnectedDevice.h"

#include <functional>
#include <ostream>
#include <vector>

namespace Solvane
{
class BelugaLightEffectsV010000;
class PloverControllerV010000;
} // namespace Solvane

/** A model of the device table, as the simulator serves it. */
struct PageCase
{
    const char* model;
    std::function<std::unique_ptr<SimController> (const juce::File& folder)> makeSim;
};

std::ostream& operator<< (std::ostream& out, const PageCase& c);

template <typename Sim>
std::unique_ptr<SimController> plain (const juce::File& folder)
{
    return std::make_unique<Sim> (folder);
}

/** A model that also shows itself as a USB device, under the folder's "usb". */
template <typename Sim>
std::unique_ptr<SimController> withUsbRoot (const juce::File& folder)
{
    return std::make_unique<Sim> (folder, folder.getChildFile ("usb"));
}

/** Every model of the device table, each as its simulator serves it. */
const std::vector<PageCase>& pageCases();

/** The case of one model of pageCases(). */
const PageCase& pageCaseOf (const juce::String& model);

/**
    Walks a model's every page and window for a rule that each of them keeps. The model is found by the hub as
    the application finds it, on screen as in the application (pages act only while they show, and clicks and
    keys come through the window's peer); every page is shown in turn once the hub gives it back, and after it
    the windows it opens: the Beluga's Light Effects page with a card of every kind the "+" menu offers and its
    pattern window, the Plover's control settings window.
*/
class PageWalker : public SimHubFixture<SimController>, public ::testing::WithParamInterface<PageCase>
{
protected:
    using Check = std::function<void (juce::Component& root, const juce::String& where)>;
    using CardsCheck = std::function<void (Solvane::BelugaLightEffectsV010000& page, const juce::String& where)>;

    void SetUp() override;
    void TearDown() override;

    Solvane::Device* device() const;
    bool ready() const;

    /** Shows every page in turn and hands each to check, named by its model and page. */
    void walkEveryPage (const Check& check);

    /** Every page as walkEveryPage does, and the windows the pages open: the Light Effects page with every card
        goes to checkCards, each window to check. */
    void walkEveryPageAndWindow (const Check& check, const CardsCheck& checkCards);

private:
    void checkBelugaLightCards (Solvane::BelugaLightEffectsV010000& page, const juce::String& where, const Check& check,
                                const CardsCheck& checkCards);
    void checkPloverControlWindow (Solvane::PloverControllerV010000& page, const Check& check);
};
