#include "ProjectFile.h"
#include "UserFileWriter.h"
#include "ValueTreeStreamReader.h"

const juce::Identifier ProjectFile::rootType ("root");
const juce::Identifier ProjectFile::modelProperty ("solvaneModel");

namespace
{
// Messages are translated whole; %1, %2 and %3 stand for the details.
juce::Result failWith (const char* message, const juce::String& first, const juce::String& second = {},
                       const juce::String& third = {})
{
    return juce::Result::fail (TRANS (message).replace ("%1", first).replace ("%2", second).replace ("%3", third));
}

// A value never read, loaded or set is not the controller's: the file leaves it out, so that a load writes
// nothing for it, and a build that reads the file keeps what it holds there. Only the root's own values:
// a child (a sequence) may use a setting's key for a value of its own, and keeps its own mark.
void leaveOutNotKnown (juce::ValueTree& root, const juce::StringArray& notKnown)
{
    for (const auto& key : notKnown)
        root.removeProperty (key, nullptr);
}
} // namespace

juce::MemoryBlock ProjectFile::create (Solvane::Device& device)
{
    juce::ValueTree root (rootType);
    device.getDeviceValues (root, false);
    leaveOutNotKnown (root, device.getValuesOrigin().getNotKnown());
    root.setProperty (modelProperty, device.getName(), nullptr);

    juce::MemoryBlock data;
    juce::MemoryOutputStream out (data, false);
    root.writeToStream (out);
    out.flush();
    return data;
}

juce::Result ProjectFile::save (Solvane::Device& device, const juce::File& file)
{
    const auto path = file.getFullPathName();

    if (file == juce::File() || file.isDirectory())
        return failWith ("The project could not be saved: \"%1\" is a folder, not a file.", path);

    const auto written = Solvane::UserFileWriter::write (file, create (device));
    if (written.failed())
        return failWith ("The project could not be saved to \"%1\": %2.", path, written.getErrorMessage());

    juce::Logger::writeToLog ("Project saved: " + path);
    return juce::Result::ok();
}

juce::Result ProjectFile::load (const juce::File& file, Solvane::Device& device, juce::ValueTree& tree)
{
    const auto name = file.getFileName();

    if (! file.existsAsFile())
        return failWith ("The file \"%1\" could not be opened.", name);

    if (file.getSize() > maxFileSize)
        return failWith ("The file \"%1\" is too large to be a project file.", name);

    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return failWith ("The file \"%1\" could not be opened.", name);

    const auto result = parse (data, name, device.getName(), tree);
    if (result.wasOk())
        juce::Logger::writeToLog ("Project file read: " + file.getFullPathName()); // read only: writing it is the load's
    return result;
}

juce::Result ProjectFile::parse (const juce::MemoryBlock& data, const juce::String& fileName,
                                 const juce::String& modelName, juce::ValueTree& tree)
{
    // Every project starts with its root's type; anything else is some other kind of file.
    static const char rootPrefix[] = "root"; // with its terminator
    if (data.getSize() > 0
        && (data.getSize() < sizeof (rootPrefix) || std::memcmp (data.getData(), rootPrefix, sizeof (rootPrefix)) != 0))
        return failWith ("The file \"%1\" is not a Solvane project file.", fileName);

    ValueTreeStreamReader::Outcome outcome;
    auto root = ValueTreeStreamReader::read (data.getData(), data.getSize(), outcome);

    switch (outcome)
    {
        case ValueTreeStreamReader::Outcome::ok:
            break;
        case ValueTreeStreamReader::Outcome::empty:
            return failWith ("The file \"%1\" is empty.", fileName);
        case ValueTreeStreamReader::Outcome::truncated:
            return failWith ("The file \"%1\" is incomplete: it ends in the middle of the project.", fileName);
        case ValueTreeStreamReader::Outcome::corrupt:
            return failWith ("The file \"%1\" is damaged or is not a project file.", fileName);
    }

    if (! root.hasType (rootType))
        return failWith ("The file \"%1\" is not a Solvane project file.", fileName);

    if (root.hasProperty (modelProperty))
    {
        const auto fileModel = root[modelProperty].toString();
        if (fileModel != modelName)
            return failWith ("The file \"%1\" holds a project of the %2, not of the %3.", fileName, fileModel,
                             modelName);

        // The device gets back exactly what it wrote.
        root.removeProperty (modelProperty, nullptr);
    }

    tree = root;
    return juce::Result::ok();
}
