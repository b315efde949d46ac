// The administrators' riddle tool: a riddle typed in and posted, and the server's answer.
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Ui.h"
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "scenes/GameScenes.h"
#include "tests/core/CoreTest.h"

// The whole input serves as one server reply, unsplit. Tool is a local struct and cannot capture
// input, so the text reaches it as Run's argument.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    struct Tool : vtest::CoreTest {
        Tool() {
            scenes::RegisterAll();
            DataHelper::CurLanguage = "Russian";
            // Both lists name the same two topics in the same order, one per language.
            DataHelper::TopicList = "ИСТОРИЯ,НАУКА";
            DataHelper::TopicListEnglish = "HISTORY,SCIENCE";
            DataHelper::MusicOn = "no";
        }
        void Run(const std::string& reply) {
            // Set before the scene loads, so the reply is in place for both posts.
            server().Reply("/add_riddle.php", reply);
            DataHelper::CurrentScene = "Z_AddRiddle";
            LoadScene("Z_AddRiddle");
            Frame();
            Frame();
            engine::ui::Type("QuestionInput", "Зимой и летом одним цветом");
            engine::ui::Type("TipInput", "дерево");
            engine::ui::Type("AnswerInput", "ёлка");
            Frame();
            // Twice: the second post goes once the first was answered.
            for (int k = 0; k < 2; ++k) {
                // A click that does not land ends the run, as there is then no post to wait for.
                if (!engine::ui::Click("ConfirmButton")) return;
                // Gives the answer time to be handled before the next click.
                Advance(1);
            }
        }
    };
    fuzz::Play<Tool>([&](auto& t) { t.Run(input); });
    return 0;
}
