#pragma once

#include "Device.h"

#include <array>
#include <memory>
#include <vector>

namespace Solvane::Beluga
{
/** An ordered list of operators linked exit to entry; the chain's own exit takes what leaves the last one. */
class Chain : public SignalReceiver
{
public:
    Chain() = default;
    ~Chain() override;

    /** A stop list always enters; an ordinary list only while the chain is enabled. */
    void midiEnter (SignalList list) override;

    /** Gives every operator its chain, index and runtime, rewires it, and links them in order.
        Call after every change to `devices`. */
    void reroute();

    /** Inserts before `index` (0 = front, size = append), with the chain's runtime, and reroutes. */
    void insert (int index, std::unique_ptr<Device> device);

    /** The same flags and route keys and a clone of every operator; not rerouted, links and runtime empty. */
    std::unique_ptr<Chain> clone (PurposeType purpose) const;

    /** Gives this chain and every operator in it a runtime. */
    void setRuntime (LightRuntime* newRuntime);

    std::vector<std::unique_ptr<Device>> devices;
    bool enabled = true;
    /** Positions a Multi in Key mode routes to this chain. */
    std::array<bool, 101> routeKeys {};
    LightRuntime* runtime = nullptr;
    /** The owning track or container. */
    void* parent = nullptr;
    std::function<void (SignalList)> entry;

    /** Called with every ordinary list with signals that enters, also while the chain is disabled. */
    std::function<void (const SignalList&)> activityHook;
};
} // namespace Solvane::Beluga
