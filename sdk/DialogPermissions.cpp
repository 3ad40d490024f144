/*
 * Answers permission requests from remembered answers, from a fixed mode or by asking the player
 * in a dialog. RequestUserPermission either goes straight to Finish or opens the dialog, whose
 * buttons lead through Answer to the same Finish. Finish is where an answer is recorded, saved
 * when it changed, and reported through a callback queued on the main thread. The states_ map is
 * the shared memory behind all this: Load fills it at construction, and Save writes it out whole.
 */
#include "sdk/DialogPermissions.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ServiceCard.h"

namespace sdk {

std::optional<DialogPermissions::Mode> DialogPermissions::ParseMode(const std::string& text) {
    if (text == "ask") return Mode::Ask;
    if (text == "granted") return Mode::Granted;
    if (text == "denied") return Mode::Denied;
    if (text == "never") return Mode::Never;
    return std::nullopt;
}

namespace {

// How each remembered answer is written in the state file.
constexpr std::pair<const char*, int> kStateNames[] = {{"denied", 1}, {"granted", 2}, {"never", 3}};

}  // namespace

DialogPermissions::DialogPermissions(engine::MainThreadDispatcher& mainThread, Mode mode,
                                     std::filesystem::path stateFile)
    : mainThread_(mainThread), mode_(mode), stateFile_(std::move(stateFile)) {
    // Runs before any request can arrive, so remembered answers count from the first one.
    Load();
}

std::filesystem::path DialogPermissions::DefaultStatePath() {
    return engine::DataFolder::Path() / "permissions.json";
}

namespace {

// The whole state file, or the reason it cannot be read. A folder in its place opens as a stream
// but throws on the first read, so it is refused before reading.
std::optional<std::string> ReadStateFile(const std::filesystem::path& file, std::string& problem) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        problem = "is a folder, not a file of permission answers";
        return std::nullopt;
    }
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            problem = std::string("cannot be opened (") + std::strerror(errno) + ")";
            return std::nullopt;
        }
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad()) {
            problem = "cannot be read";
            return std::nullopt;
        }
        return text;
    } catch (const std::exception& error) {
        problem = std::string("cannot be read (") + error.what() + ")";
        return std::nullopt;
    }
}

}  // namespace

void DialogPermissions::Load() {
    std::error_code ec;
    if (stateFile_.empty()) return;
    const bool exists = std::filesystem::exists(stateFile_, ec);
    // A missing file without an error is normal, as on a first run, and is not logged. When the
    // check itself fails, the reason goes on to the error message below.
    if (!exists && !ec) return;
    const std::string where = stateFile_.string();
    std::string problem = ec ? "cannot be reached (" + ec.message() + ")" : std::string();
    // ReadStateFile fills `problem` when it returns nothing, so both kinds of failure share one
    // message.
    const std::optional<std::string> text =
        problem.empty() ? ReadStateFile(stateFile_, problem) : std::nullopt;
    if (!text) {
        engine::Log::Error(where + " " + problem + "; every permission counts as not asked");
        return;
    }
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    // A damaged file is left as it is until the next answer replaces it: nothing is asked
    // of the player that was not asked before the damage.
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(where +
                           ": not a JSON object of permission answers; every permission "
                           "counts as not asked");
        return;
    }
    for (const auto& [permission, value] : doc.items()) {
        // Strings are taken without their quotes so that they can match a name. Anything else is
        // dumped for the message: a bare 2 becomes "2" and matches none, although 2 is the number
        // of Granted.
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        bool known = false;
        // The numbers in kStateNames must equal the State values, since they are cast straight to
        // State. An unknown answer never enters states_, so the next Save leaves it out of the
        // file.
        for (const auto& [name, state] : kStateNames) {
            if (text != name) continue;
            states_[permission] = static_cast<State>(state);
            known = true;
        }
        if (!known)
            engine::Log::Error(where + ": \"" + permission + "\": unknown answer " + text +
                               " (denied, granted or never); it counts as not asked");
    }
}

void DialogPermissions::Save() const {
    if (stateFile_.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [permission, state] : states_) {
        for (const auto& [name, value] : kStateNames)
            if (static_cast<int>(state) == value) doc[permission] = name;
    }
    // Written beside the file and moved over it, so a killed run leaves the old or the new.
    std::filesystem::path temp = stateFile_;
    // In the same folder as the target, so the rename does not have to cross file systems.
    temp += ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::trunc);
        out << doc.dump(2) << '\n';
        // Buffered output may fail only when it is flushed. A stream that never opened is caught
        // here too, because its failure state persists.
        if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
    }
    // The stream was closed at the end of the block above, so the file is complete and no longer
    // held open when it is moved.
    if (!ec) std::filesystem::rename(temp, stateFile_, ec);
    if (ec) {
        engine::Log::Error(stateFile_.string() + ": the permission answers could not be written (" +
                           ec.message() + "); they hold for this run only");
        // Comes after the message because it overwrites `ec`. The result is ignored: the temporary
        // file may not exist.
        std::filesystem::remove(temp, ec);
    }
}

// Callbacks queued by Finish hold a copy of alive_ and test it when they run; clearing the flag
// turns those still waiting into no-ops.
DialogPermissions::~DialogPermissions() {
    *alive_ = false;
    if (dialog_) pending_ = {};
}

bool DialogPermissions::HasUserAuthorizedPermission(const std::string& permission) const {
    // In this mode the answer is yes even for a permission that was never requested.
    if (mode_ == Mode::Granted) return true;
    auto it = states_.find(permission);
    return it != states_.end() && it->second == State::Granted;
}

void DialogPermissions::Finish(const std::string& permission, State state,
                               const PermissionCallbacks& callbacks) {
    // NotAsked is never stored; it arrives when a request is refused because a dialog is already
    // open. Repeating a stored answer does not rewrite the file. The count test comes first so
    // that operator[] does not insert an entry.
    if (state != State::NotAsked && (!states_.count(permission) || states_[permission] != state)) {
        states_[permission] = state;
        Save();
    }
    // DeniedOnce and NotAsked both end up at the plain `denied` callback.
    const auto& callback = state == State::Granted ? callbacks.granted
                           : state == State::Never ? callbacks.deniedAndDontAskAgain
                                                   : callbacks.denied;
    engine::Log::Info("Permission " + permission + ": " +
                      (state == State::Granted ? "granted"
                       : state == State::Never ? "denied, don't ask again"
                                               : "denied"));
    // Queued, so the caller's code never runs inside its own request. The callback and the name
    // are captured as copies, because the references passed in may be gone by then.
    mainThread_.Post([alive = alive_, callback, permission] {
        if (*alive && callback) callback(permission);
    });
}

void DialogPermissions::RequestUserPermission(const std::string& permission,
                                              PermissionCallbacks callbacks) {
    ++requests_;
    const State state = states_.count(permission) ? states_[permission] : State::NotAsked;
    // Remembered answers outrank the mode: after a stored Never, a request in Denied mode still
    // reports "don't ask again". A stored DeniedOnce does not settle the matter and goes on to the
    // mode.
    if (state == State::Granted) return Finish(permission, State::Granted, callbacks);
    if (state == State::Never) return Finish(permission, State::Never, callbacks);
    switch (mode_) {
        case Mode::Granted:
            return Finish(permission, State::Granted, callbacks);
        case Mode::Denied:
            // Stays at DeniedOnce however often it is asked; only a refusal in the dialog moves on
            // to Never.
            return Finish(permission, State::DeniedOnce, callbacks);
        case Mode::Never:
            return Finish(permission, State::Never, callbacks);
        case Mode::Ask:
            break;
    }
    if (dialog_) {  // one dialog at a time: a second request while it shows is refused
        // Passing the unchanged state records nothing, so this refusal does not count towards
        // "don't ask again".
        return Finish(permission, state, callbacks);
    }
    // There is one slot for the permission and its callbacks, held until Answer. The test above
    // keeps a second request from overwriting it.
    asking_ = permission;
    pending_ = std::move(callbacks);
    engine::Canvas* layer = ServiceCard::MakeLayer("PermissionDialog", {0, 0, 0, 0.4f}, false);
    dialog_ = &layer->gameObject();
    engine::RectTransform* card =
        ServiceCard::MakeCard(layer, {1000.f, 600.f}, "Allow Strakka to send you notifications?",
                              "New levels and daily rewards, now and then.", true);
    ServiceCard::AddButton(card, "PermissionDeny", "Don't allow", -235.f, 420.f,
                           {0.45f, 0.47f, 0.53f, 1.f})
        ->onClick += [this] { Answer(false); };
    ServiceCard::AddButton(card, "PermissionAllow", "Allow", 235.f, 420.f, {0.2f, 0.5f, 0.95f, 1.f})
        ->onClick += [this] { Answer(true); };
}

void DialogPermissions::Answer(bool allow) {
    // Without an open dialog there is no question to answer, so a repeated click changes nothing.
    if (!dialog_) return;
    ServiceCard::Close(dialog_);
    // Cleared before the callback is queued, so a callback that makes a new request can open the
    // next dialog.
    dialog_.reset();
    const State before = states_.count(asking_) ? states_[asking_] : State::NotAsked;
    // Allowing gives Granted whatever came before. Refusing moves NotAsked to DeniedOnce, and
    // refusing the same permission again moves DeniedOnce to Never. Since states_ is loaded from
    // the file, the first refusal may date from an earlier run.
    const State after = allow                         ? State::Granted
                        : before == State::DeniedOnce ? State::Never
                                                      : State::DeniedOnce;
    PermissionCallbacks callbacks = std::move(pending_);
    // A moved-from object may still hold something, so the slot is emptied explicitly.
    pending_ = {};
    Finish(asking_, after, callbacks);
}

}  // namespace sdk
