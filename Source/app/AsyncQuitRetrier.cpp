/*
 * Lists each retrier from construction to destruction, so that those whose timer never fired can
 * still be freed.
 */
#include "AsyncQuitRetrier.h"

namespace
{
juce::Array<AsyncQuitRetrier*>& pendingRetriers()
{
    static juce::Array<AsyncQuitRetrier*> pending;
    return pending;
}
} // namespace

AsyncQuitRetrier::AsyncQuitRetrier()
{
    pendingRetriers().add (this);
    startTimer (retryDelayMs);
}

AsyncQuitRetrier::~AsyncQuitRetrier()
{
    pendingRetriers().removeFirstMatchingValue (this);
}

void AsyncQuitRetrier::deleteAll()
{
    // The destructor removes the entry from the list, which is what ends this loop.
    while (! pendingRetriers().isEmpty())
        delete pendingRetriers().getLast();
}

int AsyncQuitRetrier::getNumPending()
{
    return pendingRetriers().size();
}

void AsyncQuitRetrier::timerCallback()
{
    stopTimer();
    // Also leaves the list; no member may be used afterwards.
    delete this;

    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
