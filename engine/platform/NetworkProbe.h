#pragma once
// Tells whether the machine is online and how: it reads the network interfaces for real
// (/sys/class/net: an interface other than loopback that is up, or up with a carrier; wireless
// when it has a `wireless` folder; mobile data for wwan*, ppp*, rmnet* and wwp*). The command
// line can override the answer (`--network online|wifi|mobile|offline`). A back end that has no
// such folder (the browser) gives its own answer as the source.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct NetworkState {
    bool online = false;
    bool wifi = false;
    bool mobile = false;
    bool operator==(const NetworkState&) const = default;
};

class NetworkProbe final {
  public:
    // The override if one is set, else the back end's source, else what the interfaces say now.
    static NetworkState Current();
    // The back end's answer for this engine's run (null: the interfaces are read).
    static void SetSource(std::function<NetworkState()> source);
    // Reads the interfaces under `sysClassNet` (tests point it at a folder of their own).
    static NetworkState Read(const std::filesystem::path& sysClassNet = "/sys/class/net");

    // "online" (connected, neither Wi-Fi nor mobile), "wifi", "mobile" or "offline"; nullopt for
    // anything else.
    static std::optional<NetworkState> Parse(std::string_view name);
    static void SetOverride(std::optional<NetworkState> state);
    static std::optional<NetworkState> Override();
    static std::string Describe(const NetworkState& state);
};

}  // namespace engine
