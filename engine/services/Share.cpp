// The share-sheet stand-in. Its state lives on a hidden root object "ShareSheet"
// kept across scene loads.
#include "engine/services/Share.h"

#include <filesystem>
#include <fstream>

#include "engine/runtime/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/services/Services.h"

namespace engine {

const char* SharingResultName(SharingResult result) {
    switch (result) {
        case SharingResult::Success: return "Success";
        case SharingResult::Cancel: return "Cancel";
        case SharingResult::Fail: return "Fail";
        case SharingResult::Unknown: break;
    }
    return "Unknown";
}

namespace {

// A component, so it lives among the engine's objects and its Invoke can run the delayed steps of
// a share.
class ShareHost : public Component {
public:
    ShareSheet::Script script;
    Event<float> downLoading;
    Event<> downLoaded;
    Event<SharingResult> completed;
    bool sharing = false;
    int count = 0;
    ShareSheet::Shared last;
};

Ref<ShareHost>& HostRef() {
    static Ref<ShareHost> host;
    return host;
}

// Makes the object on first use, and again whenever the Ref no longer leads to one, so nothing
// needs to set the sheet up beforehand.
ShareHost& Host() {
    if (ShareHost* h = HostRef().get()) return *h;
    Engine& eng = Engine::Current();
    GameObject* obj = eng.CreateObject("ShareSheet");
    auto* host = obj->AddComponent<ShareHost>();
    eng.DontDestroyOnLoad(obj);
    HostRef() = host;
    return *host;
}

bool WriteShare(const ShareSheet::Shared& s) {
    const std::string path = ShareSheet::OutputPath();
    if (path.empty()) return true;  // no data folder (tests): nothing to keep
    std::error_code ec;
    // An error here is left for the open below, which fails when the folder is missing.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) return false;
    out << "picture: " << s.picture << "\nsubject: " << s.subject << "\napp: " << s.app << "\nmessage:\n"
        << s.message << "\n----\n";
    return static_cast<bool>(out);
}

}  // namespace

namespace ShareSheet {

Script& script() { return Host().script; }
Event<float>& OnDownLoading() { return Host().downLoading; }
Event<>& OnDownLoadCompleted() { return Host().downLoaded; }
Event<SharingResult>& OnShareCompleted() { return Host().completed; }
bool Sharing() { return Host().sharing; }
// Looks at the Ref without Host, which would make the object and so turn the answer to true.
bool Ready() { return HostRef().get() != nullptr; }
int ShareCount() { return Host().count; }
const Shared& Last() { return Host().last; }

std::string OutputPath() {
    const std::string& dir = Engine::Current().services().dataDir();
    if (dir.empty()) return {};
    return (std::filesystem::path(dir) / "shared.txt").string();
}

bool ShareTextureToApp(const std::string& picture, const std::string& subject, const std::string& message,
                       const std::string& app) {
    ShareHost& h = Host();
    // A refused call changes neither the count nor the last share.
    if (h.sharing) return false;
    // Set before the first event goes out, so a handler that tries to share again is refused.
    h.sharing = true;
    h.count += 1;
    h.last = {picture, subject, message, app};
    h.downLoading.Invoke(0.0f);
    // With the default script the file is written 0.2 seconds after the call and the result comes
    // 0.5 seconds later, at 0.7.
    h.Invoke(
        "Prepared",
        [] {
            ShareHost& host = Host();
            const bool written = WriteShare(host.last);
            host.downLoading.Invoke(1.0f);
            host.downLoaded.Invoke();
            // Leaves sharing set, so later calls are refused for as long as this host lives.
            if (host.script.neverCompletes) return;
            // Settled here and carried into the last step: changing the script while the user
            // picks does not alter it.
            const SharingResult result = written ? host.script.result : SharingResult::Fail;
            host.Invoke(
                "Completed",
                [result] {
                    ShareHost& hh = Host();
                    // Cleared before the event, so a handler may start the next share.
                    hh.sharing = false;
                    hh.completed.Invoke(result);
                },
                host.script.pickSeconds);
        },
        h.script.prepareSeconds);
    return true;
}

}  // namespace ShareSheet
}  // namespace engine
