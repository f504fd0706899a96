/*
 * Ties the Beluga's device object to its descriptor and manages the implementation behind it. A
 * renewed implementation takes over from the current one before it is handed out, and the
 * destructor drops the implementation first.
 */
#include "BelugaDevice.h"
#include "BelugaDescriptor.h"
#include "BelugaDeviceImpV010000.h"

namespace Solvane
{
BelugaDevice::BelugaDevice (BelugaDeviceImp* implementationToOwn)
    : ModelDevice (belugaDescriptor().application, implementationToOwn)
{
}

BelugaDevice::~BelugaDevice()
{
    // The pages and their upload go while this device is whole: the upload leaves it on its way out.
    implementation.reset();
}

std::unique_ptr<BelugaDeviceImp> BelugaDevice::createImplementation (AppEnvironment* environment)
{
    auto fresh = std::make_unique<BelugaDeviceImpV010000> (environment);

    // On first creation there is nothing to take over. Later the old implementation is still in
    // place here, so its state can be read.
    if (implementation != nullptr)
        fresh->takeOverFrom (*implementation);

    return fresh;
}
juce::String BelugaDevice::describeWhatProjectFilesLeaveOut()
{
    return "Project files keep none of the Beluga's settings: its layouts, LEDs and light effects are not in them.\n"
           "Keep a layout with Export on the \"Custom Mode\" page and light effects with Export on the \"Light Effects\" page; "
           "the Program Mode LEDs are kept in the controller with \"Save to USER1\" or \"Save to USER2\".";
}

std::vector<UnkeptWork> BelugaDevice::getWorkKeptNowhereElse()
{
    auto* implementation = getImplementation();
    // Without an implementation there are no pages that could hold unsaved work, so the list is
    // empty.
    return implementation != nullptr ? implementation->getWorkKeptNowhereElse() : std::vector<UnkeptWork>();
}

juce::File BelugaDevice::presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}
} // namespace Solvane
