#include "engine/platform/NetworkProbe.h"

#include <fstream>
#include <system_error>

#include "engine/core/Engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// --network, for this engine's run.
struct NetworkOverride {
    std::optional<NetworkState> state;
    std::function<NetworkState()> source;  // the back end's own answer, in place of the interfaces
};
std::optional<NetworkState>& OverrideSlot() {
    return Engine::Current().services().Get<NetworkOverride>().state;
}
std::function<NetworkState()>& SourceSlot() {
    return Engine::Current().services().Get<NetworkOverride>().source;
}

std::string ReadWord(const fs::path& file) {
    std::ifstream in(file);
    std::string word;
    in >> word;
    return word;
}

bool IsMobileName(const std::string& name) {
    for (const char* prefix : {"wwan", "ppp", "rmnet", "wwp"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace

NetworkState NetworkProbe::Current() {
    if (OverrideSlot()) return *OverrideSlot();
    if (SourceSlot()) return SourceSlot()();
    return Read();
}

void NetworkProbe::SetSource(std::function<NetworkState()> source) {
    SourceSlot() = std::move(source);
}

NetworkState NetworkProbe::Read(const fs::path& root) {
    NetworkState state;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path dir = it->path();
        const std::string name = dir.filename().string();
        if (name == "lo") continue;
        const std::string oper = ReadWord(dir / "operstate");
        // Some drivers (tunnels, ppp) report "unknown" while they carry traffic.
        const bool up = oper == "up" || (oper == "unknown" && ReadWord(dir / "carrier") == "1");
        if (!up) continue;
        state.online = true;
        if (fs::exists(dir / "wireless", ec) || fs::exists(dir / "phy80211", ec)) state.wifi = true;
        if (IsMobileName(name)) state.mobile = true;
    }
    return state;
}

std::optional<NetworkState> NetworkProbe::Parse(std::string_view name) {
    if (name == "online") return NetworkState{true, false, false};
    if (name == "wifi") return NetworkState{true, true, false};
    if (name == "mobile") return NetworkState{true, false, true};
    if (name == "offline") return NetworkState{false, false, false};
    return std::nullopt;
}

void NetworkProbe::SetOverride(std::optional<NetworkState> state) {
    OverrideSlot() = state;
}
std::optional<NetworkState> NetworkProbe::Override() {
    return OverrideSlot();
}

std::string NetworkProbe::Describe(const NetworkState& s) {
    if (!s.online) return "offline";
    std::string out = "online";
    if (s.wifi) out += ", Wi-Fi";
    if (s.mobile) out += ", mobile data";
    return out;
}

}  // namespace engine
