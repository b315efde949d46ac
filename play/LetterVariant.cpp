/*
 * Turns a tap on a tile into changes on the answer board. A click reaches VariantPressed, which
 * branches on the riddle type: a secret riddle uncovers slots and shifts the shared time balance,
 * a letter riddle fills one slot and rebuilds the shared answered word. Either way a duel, if the
 * scene has one, then checks the word, so the board must be up to date by that point.
 */
#include "play/LetterVariant.h"

#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Text.h"
#include "play/LetterAnswer.h"

namespace {
const char* const kLetterRiddle = "ЗАГАДКА";
const char* const kSecretRiddle = "СЕКРЕТ";

bool NameStartsWith(const std::string& name, const char* prefix) {
    const int n = engine::text::Length(prefix);
    return engine::text::Length(name) >= n && engine::text::Substring(name, 0, n) == prefix;
}

LetterAnswer* SlotOf(const engine::Ref<engine::GameObject>& obj) {
    engine::GameObject* o = obj.get();
    return o ? o->GetComponent<LetterAnswer>() : nullptr;
}
}  // namespace

// IBoardDuel is not a Component itself, so the cast goes across to the other base of the
// controller object; a null result of the search stays null.
engine::Component* IBoardDuel::Find() {
    return dynamic_cast<engine::Component*>(engine::FindObjectOfType<IBoardDuel>());
}

void LetterVariant::Start() {
    secondsToUp = DataHelper::secondsToUp;
    secondsToDown = DataHelper::secondsToDown;
    if (!duelLookedUp) curPvpContoller = IBoardDuel::Find();
    duelLookedUp = true;
}

void LetterVariant::VariantPressed() {
    // The tile's letter is one character; place exactly that.
    const std::string ch = engine::text::CharAt(letter, 0);

    if (DataHelper::RiddleGameType == kSecretRiddle) {
        if (right) {
            // Each slot counts once towards the win by count: a slot already
            // uncovered (by a hint) is not counted again, and the used tile goes
            // off the board so it cannot be tapped a second time.
            for (const auto& ref : RightLettersList) {
                LetterAnswer* slot = SlotOf(ref);
                if (!slot || slot->isBlank || !slot->ShownLetter().empty()) continue;
                DataHelper::SlovoLenghtAnswered += 1;
                DataHelper::TimeToDecrease -= static_cast<float>(secondsToUp);
                slot->SetShownLetter(ch);
            }
            gameObject()->SetActive(false);
        } else {
            // A wrong tile costs a quarter of the answer time plus the fixed penalty: with 60 and
            // 3 that is 15 + 3 = 18 seconds. The tile stays on the board.
            DataHelper::TimeToDecrease += DataHelper::TimeToAnswer * 0.25f + static_cast<float>(secondsToDown);
        }
    } else if (DataHelper::RiddleGameType == kLetterRiddle) {
        DataHelper::CurSlovoAnswered = "";
        bool placed = false;
        for (const auto& ref : aBlocks) {
            LetterAnswer* slot = SlotOf(ref);
            if (!slot || slot->isBlank) continue;
            // The loop runs on after placing the letter because the word needs the remaining slots
            // too. On a full board nothing is placed and the word is merely rebuilt.
            if (!placed && slot->ShownLetter().empty()) {
                slot->SetShownLetter(ch);
                placed = true;
            }
            DataHelper::CurSlovoAnswered += slot->ShownLetter();
        }
    }

    if (auto* pvp = dynamic_cast<IBoardDuel*>(curPvpContoller.get())) pvp->CheckWord();
}

void LetterVariant::OnPointerDown(engine::PointerEventData&) { transform().localScale = {1.1f, 1.1f, 1.1f}; }

void LetterVariant::OnPointerUp(engine::PointerEventData&) { transform().localScale = {1, 1, 1}; }

void LetterVariant::OnPointerClick(engine::PointerEventData&) {
    if (NameStartsWith(name(), kNamePrefix)) VariantPressed();
}
