/*
 * Connects the hub to a Beluga controller: it makes the editor pages when they are first needed,
 * hands incoming messages to whoever waits for them and starts or stops the switch into the
 * bootloader. The pages live in one array whose slots stay null until getPage fills them, so the
 * other methods have to cope with empty slots. Incoming MIDI enters through processIncomingMidi,
 * which leaves SysEx to routeSysEx. When another implementation takes over, the pages move across
 * through releasePage and outlive the object that made them.
 */
#include "BelugaDeviceImpV010000.h"
#include "common/FirmwareFailure.h"
#include "BelugaCustomJob.h"
#include "BelugaDescriptor.h"
#include "BelugaDevice.h"
#include "BelugaMessages.h"
#include "common/PlaceholderPage.h"
#include "common/WorkHoldingPage.h"
#include "pages/BelugaCustomModeV010000.h"
#include "pages/BelugaProgramPageV010000.h"
#include "pages/lights/BelugaLightEffectsV010000.h"

namespace Solvane
{
using namespace Beluga;

BelugaDeviceImpV010000::BelugaDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
}

// Members would be destroyed in reverse order of declaration, the pages before the thread, so the
// body sets the order itself. Slots whose page was released are null, and resetting them does
// nothing.
BelugaDeviceImpV010000::~BelugaDeviceImpV010000()
{
    bootloaderThread.reset(); // stops it first: it may still ask the device for its status

    for (auto& page : pages)
        page.reset();
}

//==============================================================================
juce::String BelugaDeviceImpV010000::getPageName (int index)
{
    static const juce::StringArray names { "Custom Mode", "Program Mode", "Light Effects" };
    return juce::isPositiveAndBelow (index, numPages) ? names[index] : juce::String ("NoName");
}

std::unique_ptr<juce::Component> BelugaDeviceImpV010000::makePage (int index)
{
    if (index == 0)
        return std::make_unique<BelugaCustomModeV010000> (environment, device);
    if (index == 1)
        return std::make_unique<BelugaProgramPageV010000> (environment, device);
    if (index == 2)
        return std::make_unique<BelugaLightEffectsV010000> (environment, device);
    return std::make_unique<PlaceholderPage> ("Beluga", getPageName (index));
}

// Makes a page the first time it is asked for and returns the same object afterwards. The array
// keeps ownership; an index outside 0..2 gives null.
juce::Component* BelugaDeviceImpV010000::getPage (int index)
{
    if (! juce::isPositiveAndBelow (index, numPages))
        return nullptr;

    auto& page = pages[(size_t) index];

    if (page == nullptr)
        page = makePage (index);

    return page.get();
}

juce::Component* BelugaDeviceImpV010000::getPageIfMade (int index) const
{
    return juce::isPositiveAndBelow (index, numPages) ? pages[(size_t) index].get() : nullptr;
}

// Moving the pointer out leaves the slot null: the caller now owns the page, and a later getPage
// would make a new one.
std::unique_ptr<juce::Component> BelugaDeviceImpV010000::releasePage (int index)
{
    return juce::isPositiveAndBelow (index, numPages) ? std::move (pages[(size_t) index]) : nullptr;
}

std::vector<UnkeptWork> BelugaDeviceImpV010000::getWorkKeptNowhereElse()
{
    std::vector<UnkeptWork> held;
    // getPageIfMade avoids creating pages just to ask them. The cast gives null both for an unmade
    // page and for one that is no WorkHoldingPage, and both are skipped.
    for (int i = 0; i < numPages; ++i)
        if (auto* page = dynamic_cast<WorkHoldingPage*> (getPageIfMade (i)); page != nullptr && page->holdsWorkKeptNowhereElse())
            held.emplace_back ("Beluga", getPageName (i), page->getCommandThatKeepsWork());
    return held;
}

void BelugaDeviceImpV010000::takeOverFrom (BelugaDeviceImp& previous)
{
    for (int i = 0; i < numPages; ++i)
        if (auto page = previous.releasePage (i))
            pages[(size_t) i] = std::move (page);
}

void BelugaDeviceImpV010000::enablePages (bool enabled)
{
    for (auto& page : pages)
        if (page != nullptr)
            page->setEnabled (enabled);
}

//==============================================================================
void BelugaDeviceImpV010000::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (ProductRequest(), "Product Info Request");
}

void BelugaDeviceImpV010000::startFirmwareUpdate (const juce::String& path)
{
    // Checked before the controller is asked to restart: it would come back to an upload that cannot happen.
    const juce::File file (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());

    // A relative path was turned into an empty File above, so it ends here as a missing file.
    if (! file.existsAsFile() || file.getSize() <= 0)
    {
        juce::Logger::writeToLog ("BelugaDeviceImpV010000 startFirmwareUpdate: missing or empty firmware file: " + path);

        if (device != nullptr)
        {
            device->setFirmwareFailure (file.existsAsFile() ? FirmwareFailure::fileEmpty (path) : FirmwareFailure::fileMissing (path));
            device->setStatus (FIRMWARE_UPDATE_FAILED);
        }

        return;
    }

    Beluga::Firmware::FileLocation = file.getFullPathName();
    // The old thread has to be gone before the next one is built: the assignment alone would
    // construct the new one first and delete the old one afterwards.
    bootloaderThread.reset();
    bootloaderThread = std::make_unique<BelugaBootloaderThreadV010000> (environment, device, "Beluga Booloader Mode...");
    bootloaderThread->launch();
}

void BelugaDeviceImpV010000::stopFirmwareUpdate()
{
    if (bootloaderThread == nullptr)
        return;

    bootloaderThread->stop();
    bootloaderThread.reset();
}

//==============================================================================
void BelugaDeviceImpV010000::processIncomingMidi (juce::MidiMessage& message)
{
    auto* beluga = dynamic_cast<BelugaDevice*> (device);

    if (! message.isSysEx())
    {
        if (beluga != nullptr && beluga->controllerInput)
            beluga->controllerInput (message);
        // The light effects page gets these messages as well, but only if it exists; input does
        // not create it.
        if (auto* lights = dynamic_cast<BelugaLightEffectsV010000*> (getPageIfMade (2)))
            lights->processIncomingMidi (message);
        return;
    }

    routeSysEx (message.getSysExData(), message.getSysExDataSize());
}

void BelugaDeviceImpV010000::routeSysEx (const juce::uint8* body, int size)
{
    if (! isReply (body, size))
        return;

    const auto command = body[commandIndex];

    // Handled before the device cast because it needs only the environment. Bytes 8..10 and 11..13
    // hold the two versions; 01 02 03 reads as 0x010203.
    if (isProductReply (body, size))
    {
        if (environment != nullptr)
            environment->setDeviceFirmwareVersion (readVersion (body + 8), readVersion (body + 11));
        return;
    }

    auto* beluga = dynamic_cast<BelugaDevice*> (device);

    if (beluga == nullptr)
        return;

    if (command >= padDataCommand && command <= lastPadAcknowledgement)
    {
        // An acknowledgement that comes while no upload waits is dropped here.
        if (auto* upload = beluga->getCustomUpload(); upload != nullptr && upload->isWaiting())
            upload->acknowledge (body, size);
        return;
    }

    if (command >= eachLedColorCommand && command <= saveProgramModeCommand && beluga->programReplies)
        beluga->programReplies (body, size);
}
} // namespace Solvane
