#pragma once
// The share sheet: hands a picture with a subject and a message to an app the user
// picks. A small stand-in: it "prepares" the files for a moment (input should be
// blocked meanwhile, the preparing events say when), writes the picture's name and
// the texts to "shared.txt" in the data folder and reports the result the script
// asks for (success by default; fail when the file cannot be written). Its state
// lives per engine, so every fresh engine starts from the defaults.
#include <string>

#include "engine/ui/Ui.h"

namespace engine {

enum class SharingResult { Unknown = 0, Success = 1, Cancel = 2, Fail = 3 };

// "Unknown", "Success", "Cancel" or "Fail".
const char* SharingResultName(SharingResult result);

namespace ShareSheet {

struct Script {
    SharingResult result = SharingResult::Success;  // what a share reports
    double prepareSeconds = 0.2;                    // time the files take
    double pickSeconds = 0.5;                       // time the user takes to pick the app
    bool neverCompletes = false;                    // the sheet stays open
};
Script& script();

// Handlers: while preparing (progress 0..1), prepared, and a share completed.
Event<float>& OnDownLoading();
Event<>& OnDownLoadCompleted();
Event<SharingResult>& OnShareCompleted();

// Shares `picture` with `subject` and `message` to `app` (empty: the user picks).
// Returns false (and does nothing) while another share is still open.
bool ShareTextureToApp(const std::string& picture, const std::string& subject, const std::string& message,
                       const std::string& app = "");
bool Sharing();
// Whether the sheet was set up in this engine (handlers can be removed without making it).
bool Ready();

// What was shared, for tests.
struct Shared {
    std::string picture, subject, message, app;
};
int ShareCount();
const Shared& Last();
// The file the shares are written to (empty when the services have no data folder).
std::string OutputPath();

}  // namespace ShareSheet
}  // namespace engine
