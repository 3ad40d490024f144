/*
 * Works out the connection state from three sources in a fixed order: the override, the back end's
 * function, then the network interfaces. The first two live in the current engine's services, so
 * they need a running engine, whereas Read and Parse do not. On Linux the interfaces are read with
 * raw system calls; elsewhere std::filesystem does the same job under the same rules. What is
 * found is merged over the interfaces into a single NetworkState.
 */
#include "engine/platform/NetworkProbe.h"

#include <fstream>
#include <string_view>
#include <system_error>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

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

// Matches by prefix, so "wwan0" and "ppp1" count. substr stops at the end of a shorter name, which
// then compares unequal.
bool IsMobileName(std::string_view name) {
    for (const std::string_view prefix : {"wwan", "ppp", "rmnet", "wwp"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

#if defined(__linux__)
// The interfaces are read once a second while the game runs, so the read allocates nothing:
// the folder's entries come from getdents64 into a buffer on the stack, files are opened
// relative to their folder and read into a small array.
struct DirEntry64 {
    // The fields must keep the layout of the kernel's getdents64 record, because the buffer is
    // read in place through this struct.
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    // Marks only where the name begins; the zero-terminated text runs on within the d_reclen bytes
    // of the record.
    char d_name[1];
};

// The first word of the file `name` in the folder `dir` ("" when it cannot be read).
std::string_view ReadWordAt(int dir, const char* name, char (&buffer)[64]) {
    const int fd = ::openat(dir, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    std::size_t length = 0;
    // Testing n > 0 first matters: a failed read gives -1, which would become a huge length once
    // cast to size_t.
    while (n > 0 && length < static_cast<std::size_t>(n) && buffer[length] != '\n' &&
           buffer[length] != ' ' && buffer[length] != '\t')
        ++length;
    // The view points into the caller's buffer and is valid only until that buffer is reused or
    // goes out of scope.
    return {buffer, length};
}

NetworkState ReadInterfaces(const char* root) {
    NetworkState state;
    const int dir = ::open(root, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened reports offline, the default state.
    if (dir < 0) return state;
    alignas(DirEntry64) char entries[4096];
    for (;;) {
        // One call may not return the whole folder, so it repeats until 0 marks the end. An error
        // also stops the loop and keeps what was found so far.
        const long got = ::syscall(SYS_getdents64, dir, entries, sizeof entries);
        if (got <= 0) break;
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const DirEntry64*>(entries + at);
            // Moves on before any of the continues below, or a skipped entry would be read
            // forever. Records of 24 and 32 bytes are visited at 0 and 24, and the loop ends at
            // 56.
            at += entry->d_reclen;
            const std::string_view name = entry->d_name;
            if (name == "." || name == ".." || name == "lo") continue;
            // The entries in /sys/class/net are symbolic links, which openat follows; O_DIRECTORY
            // makes plain files fail here and be skipped.
            const int link = ::openat(dir, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (link < 0) continue;
            char word[64], carrier[64];
            const std::string_view oper = ReadWordAt(link, "operstate", word);
            // Some drivers (tunnels, ppp) report "unknown" while they carry traffic.
            const bool up =
                oper == "up" || (oper == "unknown" && ReadWordAt(link, "carrier", carrier) == "1");
            if (up) {
                state.online = true;
                if (::faccessat(link, "wireless", F_OK, 0) == 0 ||
                    ::faccessat(link, "phy80211", F_OK, 0) == 0)
                    state.wifi = true;
                // Flags are only ever set, so Wi-Fi and a modem that are both up give online, wifi
                // and mobile together.
                if (IsMobileName(name)) state.mobile = true;
            }
            ::close(link);
        }
    }
    ::close(dir);
    return state;
}
#else
std::string ReadWord(const fs::path& file) {
    std::ifstream in(file);
    std::string word;
    in >> word;
    // A file that cannot be read leaves the word empty, which counts as not up.
    return word;
}
#endif

}  // namespace

NetworkState NetworkProbe::Current() {
    if (OverrideSlot()) return *OverrideSlot();
    // An empty std::function tests false, so setting a null source brings back the interface
    // reading.
    if (SourceSlot()) return SourceSlot()();
#if defined(__linux__)
    return ReadInterfaces("/sys/class/net");
#else
    return Read();
#endif
}

void NetworkProbe::SetSource(std::function<NetworkState()> source) {
    SourceSlot() = std::move(source);
}

NetworkState NetworkProbe::Read(const fs::path& root) {
#if defined(__linux__)
    return ReadInterfaces(root.c_str());
#else
    NetworkState state;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; the loop just
    // ends.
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
#endif
}

// Names must match exactly, in lower case. The braces hold online, wifi and mobile in that order.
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

// The parts add up, as in "online, Wi-Fi, mobile data", so Parse does not read this text back.
std::string NetworkProbe::Describe(const NetworkState& s) {
    if (!s.online) return "offline";
    std::string out = "online";
    if (s.wifi) out += ", Wi-Fi";
    if (s.mobile) out += ", mobile data";
    return out;
}

}  // namespace engine
