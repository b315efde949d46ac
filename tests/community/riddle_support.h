/*
 * Sets up the shared fixture for tests of the riddle-writing screen and the player's list of
 * riddles. The constructor puts the game's shared state, a default list reply and the persistent
 * player object in place; a test then opens a scene by name and drives it through helpers that
 * look objects up by name. Speller turns a table of corrections into the spell checker's XML
 * answer, and SpellerInputs reads back from the server's request log what was asked, both through
 * the same decoder. Record and ListReply build the pipe-separated text that the list address
 * answers with.
 */
#pragma once
// The riddle-writing screen and My riddles as a player meets them, on the fake
// server and the fake spell checker.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "community/MyRiddle.h"
#include "community/MyRiddlesList.h"
#include "community/NewRiddle.h"
#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Ui.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerInfo.h"
#include "tests/core/CoreTest.h"
#include "tutorials/LearningListOfRiddles.h"
#include "tutorials/LearningNewRiddles.h"

namespace riddletest {

using Fields = std::vector<std::pair<std::string, std::string>>;

inline constexpr const char* kSpeller = "/services/spellservice/checkText";
inline constexpr const char* kNew = "/new_riddle.php";
inline constexpr const char* kEdit = "/edit_riddle.php";
inline constexpr const char* kList = "/my_riddles.php";
inline constexpr const char* kDelete = "/delete_riddle.php";

// The text a spell-check request asked about (its query decoded).
inline std::string SpellerInput(const std::string& url) {
    // The search includes the question mark, so text has to be the first query parameter. Any
    // other address gives an empty string.
    const auto at = url.find("?text=");
    if (at == std::string::npos) return {};
    // Takes all that follows the six characters of "?text=", so a later "&name=value" would count
    // as part of the text.
    const std::string q = url.substr(at + 6);
    std::string out;
    for (size_t i = 0; i < q.size(); ++i) {
        if (q[i] == '+') {
            out += ' ';
        } else if (q[i] == '%' && i + 2 < q.size()) {
            // One escape gives one byte, so a Cyrillic letter takes two of them: "%D0%90" becomes
            // the bytes D0 90, the UTF-8 form of "А". A percent sign with fewer than two
            // characters after it is copied as it stands.
            out += static_cast<char>(std::stoi(q.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += q[i];
        }
    }
    return out;
}

// One record of the list reply: 26 fields, the last two unused.
struct Record {
    // Fields left empty still get their separator in Text(), so the ones after them keep their
    // positions.
    std::string id = "0", question, answer, answer2, answer3, answer4;
    std::string questionA, answerA, answerA2, answerA3, answerA4;
    std::string correct = "0", cost = "10", maxLosses = "0", maxWins = "0", topic = "ИСТОРИЯ", bans = "0";
    std::string tip, tipA, type = "ЗАГАДКА", closed = "0", moderated = "0", losses = "0", wins = "0";

    std::string Text() const {
        const std::string f[] = {id,  question, answer,  answer2, answer3, answer4,   questionA, answerA, answerA2,
                                 answerA3, answerA4, correct, cost, maxLosses, maxWins, topic, bans, tip, tipA, type,
                                 closed, moderated, losses, wins, "x", "y"};
        std::string out;
        // The separator is left out as long as the result is empty, so id must not be empty: with
        // an empty id the question would move into the first position.
        for (const auto& s : f) out += (out.empty() ? "" : "|") + s;
        return out;
    }
};

// The count goes before the records, so two records make 2 + 2 * 26 = 54 fields. Values are not
// escaped: a "|" inside one would shift those behind it.
inline std::string ListReply(const std::vector<Record>& records) {
    std::string out = "ACCESS GRANTED|" + std::to_string(records.size());
    for (const auto& r : records) out += "|" + r.Text();
    return out;
}

class RiddleTest : public vtest::CoreTest {
protected:
    RiddleTest() {
        AchievementData::SetAchieveConditions();
        scenes::RegisterAll();
        config().Set("server", "base", "http://game.test");
        config().Set("speller", "base", "http://speller.test/");
        DataHelper::CurLanguage = "Russian";
        DataHelper::PlayerID = 42;
        DataHelper::PlayerName = "Анна";
        DataHelper::TopicList = "ИСТОРИЯ,НАУКА,СПОРТ";
        DataHelper::TopicListEnglish = "HISTORY,SCIENCE,SPORT";
        DataHelper::ModerationRequired = 1;
        DataHelper::MusicOn = "no";
        DataHelper::NeedToCheckExit = false;
        SetSlotPerk(5);
        // Lets the list screen open with zero records when a test sets no reply of its own.
        server().Reply(kList, "ACCESS GRANTED|0");
        engine::BuildScope scope;
        // The player object has to outlive scene loads, because Open loads the scenes after it is
        // built.
        engine::DontDestroyOnLoad(scenes::BuildPlayerInfo());
    }

    // The slot perk's value; the score panel works it out again from the perk table at start.
    static void SetSlotPerk(float value) {
        // With both levels at 0, working the perk out again gives the start value, so all four are
        // set together; a change to SecretsOpen alone would not last past the panel's start.
        DataHelper::StartSecretsOpen = value;
        DataHelper::LevelOfSecret = DataHelper::BoostedLevelOfSecret = 0;
        DataHelper::SecretsOpen = value;
    }

    // Opens a scene as the hub would have: the scene names first, then the load and its start.
    void Open(const std::string& scene) {
        // The old name must be saved before the next line overwrites it: opening A and then B
        // leaves A as the previous scene.
        DataHelper::PreviosScene = DataHelper::CurrentScene;
        DataHelper::CurrentScene = scene;
        LoadScene(scene);
        Frame();
    }
    std::string Scene() { return engine::ActiveSceneName(); }
    void AwaitScene(const std::string& name) {
        // A failed ASSERT leaves just this helper, not the test that called it; the same goes for
        // Type, Press and ChooseType.
        ASSERT_TRUE(AdvanceUntil([&] { return Scene() == name; }, 5)) << "still on " << Scene();
        Frame();
    }

    Buttons& Hub() { return *engine::Find("Canvas")->GetComponent<Buttons>(); }
    NewRiddle& Screen() { return *engine::Find("Canvas")->GetComponent<NewRiddle>(); }
    MyRiddlesList& List() { return *engine::Find("Canvas")->GetComponent<MyRiddlesList>(); }
    std::string Message() { return Hub().ErrorDescrSwitchedON ? Hub().ErrorMessageText->text : std::string(); }

    template <class T = engine::Text>
    T* Get(const std::string& name) {
        engine::GameObject* o = engine::Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::string TextOf(const std::string& name) {
        // The placeholder makes a failed comparison name the missing object, where reading through
        // a null pointer would crash the test.
        if (auto* t = Get<engine::Text>(name)) return t->text;
        return "<" + name + " not shown>";
    }
    std::string InputText(const std::string& name) {
        if (auto* i = Get<engine::InputField>(name)) return i->text();
        return "<" + name + " not shown>";
    }
    bool Shown(const std::string& name) { return engine::Find(name) != nullptr; }
    // Every clip the screens played exists on its object.
    void ExpectEveryClipFound() {
        // Reads the log gathered so far, so call it after the animations it should cover.
        EXPECT_FALSE(log().Contains("no clip")) << "a clip is missing";
        EXPECT_FALSE(log().Contains("has no clips")) << "an object without clips";
    }

    // The writing screen, step 1 then step 2, as the player fills it.
    void Type(const std::string& input, const std::string& text) {
        ASSERT_TRUE(engine::ui::Type(input, text)) << input;
    }
    void Press(const std::string& button) { ASSERT_TRUE(engine::ui::Click(button)) << button; }
    void ChooseType(int option) { ASSERT_TRUE(engine::ui::SelectOption("TypeDropDown", option)); }
    void ToStep2() {
        Press("NextScreenButton");
        Advance(1.1);
    }

    // The speller corrects words: every checked text is looked up word by word.
    void Speller(std::map<std::string, std::string> corrections) {
        // The table is captured by copy because the handler runs on later requests, after this
        // call has returned.
        server().On(kSpeller, [corrections](const engine::web::Request& r) {
            const std::string text = SpellerInput(r.url);
            std::string entries;
            // Matches anywhere in the text, also inside a longer word, and gives one entry per
            // correction however often the word occurs. Entries come in the map's sorted order,
            // not the text's; with no match the array is empty.
            for (const auto& [word, fix] : corrections)
                if (text.find(word) != std::string::npos)
                    entries += "<SpellError code=\"1\"><word>" + word + "</word><s>" + fix + "</s></SpellError>";
            return vtest::FakeReply::Text(R"(<?xml version="1.0" encoding="utf-8"?><ArrayOfSpellError>)" + entries +
                                          "</ArrayOfSpellError>");
        });
    }
    std::vector<std::string> SpellerInputs() {
        std::vector<std::string> out;
        for (const auto& r : server().requests())
            if (r.url.find(kSpeller) != std::string::npos) out.push_back(SpellerInput(r.url));
        return out;
    }
};

}  // namespace riddletest
