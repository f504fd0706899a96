#pragma once

namespace Solvane::Host
{
/** What the surround editor asks of its processor. */
class ChannelClickListener
{
public:
    virtual ~ChannelClickListener() = default;

    virtual void channelButtonClicked (int channelIndex) = 0;
    virtual bool isChannelActive (int channelIndex) = 0;
};
} // namespace Solvane::Host
