/*
 * Lets the player take a letter back from an answer slot. A click on an object with the slot's
 * name reaches AnswerPressed, which empties the slot's text child and updates the answered word
 * shared through DataHelper. The press effect and the removal work in letter riddles only.
 */
#include "play/LetterAnswer.h"

#include "core/DataHelper.h"
#include "engine/text/Text.h"

namespace {
const char* const kLetterRiddle = "ЗАГАДКА";

// Comparing lengths first keeps Substring within the name; a name shorter than the prefix simply
// fails.
bool NameStartsWith(const std::string& name, const char* prefix) {
    const int n = engine::text::Length(prefix);
    return engine::text::Length(name) >= n && engine::text::Substring(name, 0, n) == prefix;
}
}  // namespace

engine::Text* LetterAnswer::ShownText() const {
    const auto& kids = gameObject()->children();
    if (kids.empty()) return nullptr;
    return kids.front()->GetComponent<engine::Text>();
}

std::string LetterAnswer::ShownLetter() const {
    const engine::Text* t = ShownText();
    return t ? t->text : std::string();
}

void LetterAnswer::SetShownLetter(const std::string& s) {
    if (engine::Text* t = ShownText()) t->text = s;
}

std::string LetterAnswer::ShownOf(const engine::GameObject* slot) {
    if (!slot) return {};
    const auto* a = slot->GetComponent<LetterAnswer>();
    return a ? a->ShownLetter() : std::string();
}

void LetterAnswer::AnswerPressed() {
    if (DataHelper::RiddleGameType != kLetterRiddle || isBlank) return;
    // The letter is read before the slot is cleared, since the filter below still needs it.
    const std::string removed = ShownLetter();
    if (removed.empty()) return;
    SetShownLetter("");
    // Every occurrence of the letter leaves the answered word; the next tile tap
    // rebuilds the word from the slots.
    std::string rest;
    // With slots showing A, B, A, a tap on the first A leaves "B" here, although the third slot
    // still shows its A.
    for (const std::string& ch : engine::text::Chars(DataHelper::CurSlovoAnswered))
        if (ch != removed) rest += ch;
    DataHelper::CurSlovoAnswered = rest;
}

void LetterAnswer::OnPointerDown(engine::PointerEventData&) {
    if (DataHelper::RiddleGameType == kLetterRiddle) transform().localScale = {1.1f, 1.1f, 1.1f};
}

void LetterAnswer::OnPointerUp(engine::PointerEventData&) {
    if (DataHelper::RiddleGameType == kLetterRiddle) transform().localScale = {1, 1, 1};
}

void LetterAnswer::OnPointerClick(engine::PointerEventData&) {
    if (NameStartsWith(name(), kNamePrefix)) AnswerPressed();
}
