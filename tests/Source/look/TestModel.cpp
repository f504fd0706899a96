/*
 * Plays a controller whose pages and pictures come from its Spec. The firmware exchange has two
 * halves: requestFirmwareInfo sends a SysEx request through the environment, and
 * processIncomingMidi looks for the matching reply, which a test builds with versionReply, and
 * reports the packed version back.
 */
#include "TestModel.h"

TestModel::TestModel (Solvane::AppEnvironment* env, Spec s) : environment (env), spec (std::move (s))
{
    // The component carries the page's name, by which tests recognise the page the hub shows.
    for (auto& name : spec.pages)
        pages.add (new juce::Component (name));
}

juce::Component* TestModel::getPage (int index)
{
    pageRequests.add (index);
    return pages[index];
}

const unsigned char* TestModel::getResource (Solvane::DeviceResources which, int& size)
{
    const auto* block = which == Solvane::DEVICE_RESOURCE_LOGO    ? &spec.logo
                        : which == Solvane::DEVICE_RESOURCE_IMAGE ? &spec.picture
                                                                  : nullptr;
    if (block == nullptr || block->isEmpty())
    {
        size = 0;
        return nullptr;
    }

    // The pointer leads into spec, so the bytes last as long as the model does.
    size = (int) block->getSize();
    return static_cast<const unsigned char*> (block->getData());
}

juce::MidiMessage TestModel::versionRequest()
{
    const juce::uint8 body[] = { 0x7d, 0x01 };
    return juce::MidiMessage::createSysExMessage (body, (int) sizeof (body));
}

juce::MidiMessage TestModel::versionReply (int major, int minor, int patch)
{
    // SysEx data bytes have 7 bits, so each part must stay within 0 to 127.
    const juce::uint8 body[] = { 0x7d, 0x02, (juce::uint8) major, (juce::uint8) minor, (juce::uint8) patch };
    return juce::MidiMessage::createSysExMessage (body, (int) sizeof (body));
}

void TestModel::requestFirmwareInfo()
{
    environment->sendToMidiOutputs (versionRequest(), "Version Request");
}

void TestModel::processIncomingMidi()
{
    for (auto& m : processingBatch)
    {
        const auto* d = m.getSysExData();
        // The data pointer is null for other messages, so isSysEx has to be tested before d is
        // read. The size of 5 leaves out the framing bytes F0 and F7.
        if (m.isSysEx() && m.getSysExDataSize() == 5 && d[0] == 0x7d && d[1] == 0x02)
            environment->setDeviceFirmwareVersion (0, Solvane::packVersion (d[2], d[3], d[4]));
    }
}

juce::MemoryBlock makePng (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), colour);

    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}
