/*
 * Null handling differs between the helpers: SetOn resolves the reference and skips a missing
 * object itself, while PlayOn and TextOf pass the raw pointer, null included, to RiddleBoard.
 */
#pragma once
// Small helpers the riddle game's files share.
#include <string>

#include "play/GameControl.h"
#include "play/RiddleBoard.h"

namespace gameparts {

inline void SetOn(const GameControl::ObjRef& obj, bool on) {
    if (engine::GameObject* o = obj.get()) o->SetActive(on);
}
inline void PlayOn(const GameControl::ObjRef& obj, const std::string& clip) { RiddleBoard::Play(obj.get(), clip); }
inline void TextOf(const GameControl::ObjRef& obj, const std::string& text) {
    RiddleBoard::SetObjectText(obj.get(), text);
}

}  // namespace gameparts
