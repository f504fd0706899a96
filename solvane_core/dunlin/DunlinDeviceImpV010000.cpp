#include "DunlinDeviceImpV010000.h"
#include "DunlinDeviceMidiHandlerV010000.h"
#include "common/ModelConstants.h"

namespace Solvane
{
namespace
{
    using Handler = Knobwerk::DunlinDeviceMidiHandlerV010000;

    constexpr int productReplyBodySize = 12;
    constexpr int modelByte = 4;
    constexpr int commandByte = 5;
} // namespace

DunlinDeviceImpV010000::DunlinDeviceImpV010000 (AppEnvironment* environmentToUse)
    : BasicDeviceImp (environmentToUse)
{
}

DunlinDeviceImpV010000::~DunlinDeviceImpV010000() = default;

juce::String DunlinDeviceImpV010000::getPageName (int index)
{
    juce::Logger::writeToLog ("Creating DunlinDeviceImpV010000 Page idx = " + juce::String (index));
    return index == 0 ? "Device Status" : "NoName";
}

juce::Component* DunlinDeviceImpV010000::getPage (int index)
{
    if (index != 0)
        return nullptr;

    if (page == nullptr)
        page = std::make_unique<PlaceholderPage> (SOLVANE_DUNLIN_NAME, "Device Status");

    return page.get();
}

void DunlinDeviceImpV010000::enablePages (bool enabled)
{
    if (page != nullptr)
        page->setEnabled (enabled);
}

void DunlinDeviceImpV010000::sendFirmwareInfoRequest()
{
    if (environment != nullptr)
        environment->sendToMidiOutputs (Handler::ProductRequest(), "Product Info Request");
}

void DunlinDeviceImpV010000::processIncomingMidi (juce::MidiMessage& message)
{
    juce::Logger::writeToLog ("DunlinDeviceImpV010000 processIncomingMidi " + message.getDescription());

    if (! message.isSysEx())
        return;

    const auto* body = message.getSysExData();
    const int size = message.getSysExDataSize();

    // Byte 3 is not examined: the maker's identifier and the Dunlin's model byte decide.
    if (size < 4 || body[0] != Handler::base_msg[0] || body[1] != Handler::base_msg[1]
        || body[2] != Handler::base_msg[2] || body[modelByte] != Handler::base_msg[modelByte])
        return;

    if (size == productReplyBodySize && body[commandByte] == Handler::productInformationCommand)
    {
        if (environment != nullptr)
            environment->setDeviceFirmwareVersion (packVersion (body[6], body[7], body[8]),
                                                   packVersion (body[9], body[10], body[11]));
    }
}
} // namespace Solvane
