#pragma once
// One letter tile of the letter board. A tap puts its letter into the first
// empty slot (letter riddle) or uncovers every slot of its letter (secret).
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

// A duel played on the letter board; its controller mixes this in and the tiles find it.
class IBoardDuel {
public:
    virtual ~IBoardDuel() = default;
    // A tile was tapped: the duel checks the word.
    virtual void CheckWord() = 0;
    // The duel of the scene (an active object's component), or nullptr.
    static engine::Component* Find();
};

class LetterVariant : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    // Objects made from the tile template bear this name (and what the engine appends).
    static constexpr const char* kNamePrefix = "Variant letter";

    // Set by the board builder.
    engine::Ref<engine::GameObject> pCanvas;
    std::string letter;  // one character; the text of the first child shows it
    int index = 0;       // position among the tiles, from 0
    bool right = false;  // the letter occurs in the answer
    // For a right tile every slot standing for its letter, in answer order; empty for a wrong one.
    std::vector<engine::Ref<engine::GameObject>> RightLettersList;
    // Every answer slot of the board, in answer order.
    std::vector<engine::Ref<engine::GameObject>> aBlocks;

    // Filled by the tile itself when it starts.
    int secondsToUp = 0;    // seconds given back per slot uncovered in a secret riddle
    int secondsToDown = 0;  // fixed penalty of a wrong tile in a secret riddle
    engine::Ref<engine::Component> curPvpContoller;  // an IBoardDuel
    // Set by the board builder, which looks the duel up once for every tile.
    bool duelLookedUp = false;

    void Start() override;

    void VariantPressed();
    void PlayClick() {}

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
};
