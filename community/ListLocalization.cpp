/*
 * Writes the captions of the player's riddle list, its statistics and its reviews, choosing
 * between Russian and English for each label. Relabel leads here, and no state is kept between
 * calls.
 */
#include "community/ListLocalization.h"

#include "core/DataHelper.h"

namespace {

// Labels missing from the scene are skipped without stopping the rest.
void Caption(const engine::Ref<engine::Text>& t, const char* rus, const char* eng) {
    if (t) t->text = DataHelper::LR(rus, eng);
}

}  // namespace

// Each call overwrites what the labels hold, including the message and error texts, so a call made
// after real content was placed in them would replace it.
void ListLocalization::UpdateLocalization() {
    Caption(ModerationTEXT, "МОДЕРАЦИЯ:", "MODERATION:");
    Caption(WinsTEXT, "ПОБЕД:", "WINS:");
    Caption(LossesTEXT, "ПОРАЖЕНИЙ:", "LOSSES:");
    Caption(BansTEXT, "БАНОВ:", "BANS:");
    Caption(MYRIDDLES_TEXT, "МОИ ЗАГАДКИ", "MY RIDDLES");
    Caption(SENDER_TEXT, "Отправитель", "Sender");
    Caption(RIDDLE_TEXT, "Загадка", "Riddle");
    Caption(RIDDLEANSWER_TEXT, "Ответ", "Answer");
    Caption(SEEK_TEXT, "Ищем сообщения...", "Looking for messages...");
    Caption(MESSAGE_TEXT, "ТУТ ДОЛЖЕН БЫТЬ ТЕКСТ СООБЩЕНИЯ!", "HERE SHOULD BE A MESSAGE TEXT!");
    Caption(ERROR_TEXT, "Обнаружена ошибка!", "Error!");
    // The five-ban limit and the slot rules are only described here; nothing in this method reads
    // or enforces them, so the wording must be kept in step by hand.
    Caption(HELP_TEXT,
            "В этом разделе вы можете загадать свои собственные загадки другим игрокам.\n\nВ начале, вам доступна лишь одна загадка для размещения. С ростом уровней, вы можете разблокировать остальные слоты для загадывания.\n\nКроме того, здесь можно просмотреть статистику по размещённым ранее загадкам - как часто игроки их отгадывают, сколько они приносят вам монет, и сколько замечаний они набирают.\n\nПомните, что набрав 5 банов, загадка перестаёт быть доступной игрокам.",
            "In this section, you can make your own riddles to other players.\n\nIn the beginning, you only have one riddle for posting.With the rising levels, you can unlock the remaining slots for guessing.\n\nIn addition, here you can view statistics on previously posted riddles - how often players guess them, how many they bring you coins, and how many comments they are receiving.\n\nRemember that by typing 5 bans, the riddle ceases to be available to players.");
}
