#pragma once
// One answer slot of the letter board. The letter it shows is the text of its
// first child: "" while empty, else one character.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Ui.h"

class LetterAnswer : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
public:
    // Objects made from the slot template bear this name (and what the engine appends).
    static constexpr const char* kNamePrefix = "Answer letter";

    std::string letter;    // the answer character this slot stands for
    int index = 0;         // position in the answer, from 0, blank slots counted
    bool isBlank = false;  // stands for a space: never holds a letter, every rule skips it

    // Empties a filled slot of a letter riddle and takes its letter out of the answered word.
    void AnswerPressed();
    void PlayClick() {}

    // What the slot shows now ("" when empty or when it has no text child).
    std::string ShownLetter() const;
    // Shows `s` in the slot's text child.
    void SetShownLetter(const std::string& s);

    // The shown letter of a slot object; "" for a missing object or one without a slot.
    static std::string ShownOf(const engine::GameObject* slot);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    engine::Text* ShownText() const;
};
