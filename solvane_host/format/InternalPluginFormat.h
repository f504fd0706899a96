#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>

namespace Solvane::Host
{
/**
    The format "Internal": the graph's MIDI input and audio output and, when asked for, the
    built-in processors, each made by name from an ordered list of creators. Descriptions are
    taken once, from one live instance per creator, when the creator is added.
*/
class InternalPluginFormat : public juce::AudioPluginFormat
{
public:
    using Creator = std::function<std::unique_ptr<juce::AudioPluginInstance>()>;

    class InternalPluginFactory
    {
    public:
        explicit InternalPluginFactory (std::initializer_list<Creator> creators);

        void add (const Creator& creator);
        std::unique_ptr<juce::AudioPluginInstance> createInstance (const juce::String& name) const;
        const std::vector<juce::PluginDescription>& getDescriptions() const { return descriptions; }

    private:
        std::vector<Creator> creators;
        std::vector<juce::PluginDescription> descriptions;
    };

    explicit InternalPluginFormat (bool withBuiltInPlugins);

    void addInternalPlugin (std::initializer_list<Creator> creators);
    void addInternalPlugin (const std::vector<Creator>& creators);
    std::unique_ptr<juce::AudioPluginInstance> createInstance (const juce::String& name) const;
    const std::vector<juce::PluginDescription>& getAllTypes() const { return factory.getDescriptions(); }

    juce::String getName() const override { return "Internal"; }
    void findAllTypesForFile (juce::OwnedArray<juce::PluginDescription>&, const juce::String&) override {}
    bool fileMightContainThisPluginType (const juce::String&) override { return true; }
    juce::String getNameOfPluginFromIdentifier (const juce::String& identifier) override { return identifier; }
    bool pluginNeedsRescanning (const juce::PluginDescription&) override { return false; }
    bool doesPluginStillExist (const juce::PluginDescription&) override { return true; }
    bool canScanForPlugins() const override { return false; }
    bool isTrivialToScan() const override { return true; }
    juce::StringArray searchPathsForPlugins (const juce::FileSearchPath&, bool, bool) override { return {}; }
    juce::FileSearchPath getDefaultLocationsToSearch() override { return {}; }
    bool requiresUnblockedMessageThreadDuringCreation (const juce::PluginDescription&) const override { return false; }

    /** The message a name that no creator makes is answered with. */
    static constexpr const char* invalidNameMessage = "Invalid internal plugin name";

protected:
    void createPluginInstance (const juce::PluginDescription& description, double sampleRate, int blockSize,
                               PluginCreationCallback callback) override;

private:
    InternalPluginFactory factory;
};
} // namespace Solvane::Host
