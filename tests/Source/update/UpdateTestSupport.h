#pragma once

#include "FakeUpdateServer.h"
#include "update/HarlunUtils.h"
#include "ScriptedPrompts.h"
#include "TestHelpers.h"
#include "TestZip.h"

#include <gtest/gtest.h>
#include <unistd.h>

/** True when the file may be run (some execute bit is set). */
inline bool isExecutable (const juce::File& file)
{
    return access (file.getFullPathName().toRawUTF8(), X_OK) == 0;
}

/** A progress that a test reads and that cancels after a number of progress updates. */
class ScriptedProgress : public UpdateProgress
{
public:
    explicit ScriptedProgress (int cancelAfterUpdates = -1) : cancelAfter (cancelAfterUpdates) {}

    bool shouldExit() override { return cancelled.load(); }

    void setProgress (double fraction) override
    {
        const std::lock_guard<std::mutex> l (lock);
        values.push_back (fraction);
        if (cancelAfter >= 0 && (int) values.size() >= cancelAfter)
            cancelled = true;
    }

    void setStatusMessage (const juce::String& message) override
    {
        const std::lock_guard<std::mutex> l (lock);
        messages.add (message);
    }

    std::vector<double> getValues()
    {
        const std::lock_guard<std::mutex> l (lock);
        return values;
    }

    std::atomic<bool> cancelled { false };

private:
    const int cancelAfter;
    std::mutex lock;
    std::vector<double> values;
    juce::StringArray messages;
};

/** A fake update service reached through fresh settings and no token. */
class UpdateServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HarlunUtils::setToken ({});
        HarlunUtils::setSettings (server.settings());
        ScriptedPrompts::current().reset();
    }

    void TearDown() override
    {
        HarlunUtils::setToken ({});
        HarlunUtils::setSettings ({});
        ScriptedPrompts::current().reset();
    }

    /** Bytes that differ from offset to offset, so a shifted or truncated copy is noticed. */
    static juce::MemoryBlock content (int size, int seed = 7)
    {
        juce::MemoryBlock block ((size_t) size);
        juce::Random random (seed);
        for (int i = 0; i < size; ++i)
            block[(size_t) i] = (char) random.nextInt (256);
        return block;
    }

    static FakeUpdateServer::Resource resource (const juce::String& version, const juce::MemoryBlock& bytes,
                                                const juce::String& filename = "firmware.bin")
    {
        FakeUpdateServer::Resource r;
        r.version = version;
        r.notes = "Fixes for " + version;
        r.filename = filename;
        r.content = bytes;
        return r;
    }

    /** The record a download needs, after a login. */
    HarlunUtils::ResourceData loggedInRecord (const juce::String& product, const juce::String& platform)
    {
        HarlunUtils::setToken (HarlunUtils::authenticate());
        HarlunUtils::ResourceData record;
        record.brand = "harlun";
        record.product = product;
        record.platform = platform;
        EXPECT_TRUE (HarlunUtils::lastResource (record).wasOk());
        return record;
    }

    FakeUpdateServer server;
    TempFolder temp;
};
