/*
 * Captions the complaints screen and fills its dropdown with the reasons a player can choose. The
 * reasons are kept as one comma-separated string per language and are cut apart each time the
 * screen is relabelled.
 */
#include "community/BanRiddlesListLocalization.h"

#include "core/DataHelper.h"
#include "engine/ui/Wired.h"

namespace {

// A comma separates reasons, so none may contain one. The caption chosen is also what the
// complaint sends, so rewording an entry changes what the server receives. Both lists give the
// same four reasons in the same order.
constexpr const char* kReasonsRussian =
    "ТЕКСТ СОСТАВЛЕН НЕКОРРЕКТНО,НЕТ ОСМЫСЛЕННОГО РЕШЕНИЯ,ПОДСКАЗКА НЕ ИМЕЕТ СМЫСЛА,ОТВЕТ СОДЕРЖИТ ОШИБКУ";
constexpr const char* kReasonsEnglish =
    "THE TEXT IS INCORRECT,NO CONSOLIDATED SOLUTION,THE HINT DOES NOT HAVE SENSE,ANSWER CONTAINS ERROR";

// Starts with one empty part, so the result always has at least one element. Empty pieces are
// kept: "A,,B" gives "A", "" and "B", and an empty text gives a single "".
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts(1);
    for (char ch : text) {
        if (ch == sep)
            parts.emplace_back();
        else
            parts.back() += ch;
    }
    return parts;
}

}  // namespace

std::vector<std::string> BanRiddlesListLocalization::Reasons() {
    std::string list;
    // The language is compared by its exact name; with no match the list stays empty and Split
    // turns it into one blank entry.
    if (DataHelper::CurLanguage == "Russian")
        list = kReasonsRussian;
    else if (DataHelper::CurLanguage == "English")
        list = kReasonsEnglish;
    return Split(list, ',');
}

void BanRiddlesListLocalization::UpdateLocalization() {
    engine::Caption(BanTITLE_TEXT, DataHelper::LR("ОТЗЫВ ЗАГАДКИ", "BAN RIDDLE"));
    engine::Caption(CAUSE_TEXT, DataHelper::LR("ПРИЧИНА ОТЗЫВА ЗАГАДКИ:", "REASON FOR BAN RIDDLE:"));
    engine::Caption(CONFIRMBUTTON_TEXT, DataHelper::LR("ПОДТВЕРЖДАЮ", "CONFIRM"));
    // The same wording as the first entry of the reason lists, so the two must be changed
    // together.
    engine::Caption(FIRST_TEXT, DataHelper::LR("ТЕКСТ СОСТАВЛЕН НЕКОРРЕКТНО", "THE TEXT IS INCORRECT"));
    engine::Caption(HELP_TEXT,
                    DataHelper::LR("В том случае если полученная вами загадка составлена некорректно или не имеет решения, мы просим вас оставить соответствующий отзыв. Если она наберёт 5 подобных отзывов, то будет осуществлён автоматический бан данной загадки.\n\nЕсли же игрок создаст 10 таких загадок в течение одного месяца, мы проанализируем суть возникших претензий.При выявлении попыток злоупотребления механикой игры мы будем вынуждены аннулировать все игровые достижения данного игрока.\n\nПросим вас подойти к этому вопросу ответственно.Будьте искренни и взаимновежливы друг к другу.\nСпасибо!", "In the event that you received a riddle compiled incorrectly or it has no solution, we ask you to leave a review. If it gets 5 such reviews, we will made an automatic ban of this riddle.\n\nIf the player creates 10 such riddles within one month, we will analyze the essence of the claims. If we detect attempts to abuse the mechanics of the game, we will be forced to cancel all game achievements of the player.\n\nWe ask you to approach this issue responsibly. Be sincere and mutually polite to each other.\nThank You!"));
    if (TypeDropDown) {
        // Relabelling can happen more than once, so the old options are cleared first; otherwise
        // the reasons of the previous language would remain beside the new ones.
        TypeDropDown->ClearOptions();
        TypeDropDown->AddOptions(Reasons());
    }
}
