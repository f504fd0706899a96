#include "FinchDeviceImpV010000.h"
#include "FinchDeviceFavsMidiHandlerV010000.h"
#include "FinchModelV010000.h"
#include "common/UserPrompts.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::CompactMidiHandler;

    constexpr int firstFavouritesPage = 1;
    constexpr int lastFavouritesPage = 8;
    constexpr int tempoCommand = 0x16;
} // namespace

FinchDeviceImpV010000::FinchDeviceImpV010000 (AppEnvironment* environmentToUse)
    : CompactModelImp (environmentToUse, finchModelV010000())
{
}

FinchDeviceImpV010000::~FinchDeviceImpV010000()
{
    // The threads read the pages under the message-thread lock: stop them before a page goes.
    CompactModelImp::stopSync();
    CompactModelImp::stopFirmwareUpdate(); // going away is no unplugged upload to report
    CompactModelImp::stopBootloaderMode();
    favouritesPage.reset();
}

juce::String FinchDeviceImpV010000::getPageName (int index)
{
    juce::Logger::writeToLog ("Creating " + model.implementationName() + " Page idx = " + juce::String (index));
    return index == 0 ? juce::String (model.pageName) : juce::String (finchFavouritesModelV010000().pageName);
}

FinchDeviceFavsV010000& FinchDeviceImpV010000::getFavouritesPage()
{
    if (favouritesPage == nullptr)
    {
        favouritesPage = std::make_unique<FinchDeviceFavsV010000> (environment, device);

        // A page made while a job runs starts as the other page is.
        if (auto* settings = getCompactPageIfMade())
            favouritesPage->setEnabled (settings->isEnabled());
    }

    return *favouritesPage;
}

juce::Component* FinchDeviceImpV010000::getPage (int index)
{
    if (index >= firstFavouritesPage && index <= lastFavouritesPage)
        return &getFavouritesPage();

    return CompactModelImp::getPage (index);
}

void FinchDeviceImpV010000::enablePages (bool enabled)
{
    CompactModelImp::enablePages (enabled);

    if (favouritesPage != nullptr)
        favouritesPage->setEnabled (enabled);
}

juce::var FinchDeviceImpV010000::getGuiElementVal (int pageIndex, int command, bool flag)
{
    if (pageIndex >= firstFavouritesPage && pageIndex <= lastFavouritesPage)
        return getFavouritesPage().getWritableValue (command);

    return CompactModelImp::getGuiElementVal (pageIndex, command, flag);
}

bool FinchDeviceImpV010000::setDeviceValues (juce::ValueTree* tree)
{
    // A value no widget can take is left out by the page and named when the load ends, as for every compact model.
    return CompactModelImp::setDeviceValues (tree);
}

void FinchDeviceImpV010000::requestBootloaderMode()
{
    enablePages (false);
    CompactModelImp::requestBootloaderMode();
}

void FinchDeviceImpV010000::startFirmwareUpdate (const juce::String& path)
{
    enablePages (false);
    CompactModelImp::startFirmwareUpdate (path);
}

void FinchDeviceImpV010000::stopFirmwareUpdate()
{
    // An upload cut off because the controller went is reported by the hub, which knows the block it went at.
    CompactModelImp::stopFirmwareUpdate();
}

void FinchDeviceImpV010000::handleReport (int command, const juce::uint8* body, int size)
{
    if (command == Knobwerk::FinchDeviceFavsMidiHandlerV010000::base_msg[5])
    {
        if (size == favouritesReplyBodySize && favouritesPage != nullptr)
            favouritesPage->showMidiValue (body[Handler::payloadOffset], body[Handler::payloadOffset + 1],
                                           juce::dontSendNotification);
        return;
    }

    if (command == tempoCommand && size == tempoReplyBodySize)
        if (auto* settings = getCompactPageIfMade())
            settings->showMidiValue (tempoCommand, Handler::decodeWideValue (body + Handler::payloadOffset),
                                     juce::dontSendNotification);
}
} // namespace Solvane
