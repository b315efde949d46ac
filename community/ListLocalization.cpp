/*
 * Writes the captions of the riddle list, its statistics and its reviews in Russian or English.
 * The header's Relabel leads to UpdateLocalization, which passes both texts to DataHelper::LR and
 * keeps nothing between calls.
 */
#include "community/ListLocalization.h"

#include "core/DataHelper.h"
#include "engine/ui/Wired.h"

// A call overwrites whatever these fields hold at that moment, including a message put there since
// the last call.
void ListLocalization::UpdateLocalization() {
    engine::Caption(ModerationTEXT, DataHelper::LR("МОДЕРАЦИЯ:", "MODERATION:"));
    engine::Caption(WinsTEXT, DataHelper::LR("ПОБЕД:", "WINS:"));
    engine::Caption(LossesTEXT, DataHelper::LR("ПОРАЖЕНИЙ:", "LOSSES:"));
    engine::Caption(BansTEXT, DataHelper::LR("БАНОВ:", "BANS:"));
    engine::Caption(MYRIDDLES_TEXT, DataHelper::LR("МОИ ЗАГАДКИ", "MY RIDDLES"));
    engine::Caption(SENDER_TEXT, DataHelper::LR("Отправитель", "Sender"));
    engine::Caption(RIDDLE_TEXT, DataHelper::LR("Загадка", "Riddle"));
    engine::Caption(RIDDLEANSWER_TEXT, DataHelper::LR("Ответ", "Answer"));
    engine::Caption(SEEK_TEXT, DataHelper::LR("Ищем сообщения...", "Looking for messages..."));
    // Filler text that stands in the field until a real message replaces it.
    engine::Caption(MESSAGE_TEXT, DataHelper::LR("ТУТ ДОЛЖЕН БЫТЬ ТЕКСТ СООБЩЕНИЯ!", "HERE SHOULD BE A MESSAGE TEXT!"));
    engine::Caption(ERROR_TEXT, DataHelper::LR("Обнаружена ошибка!", "Error!"));
    // The limit of 5 bans and the single starting slot are fixed words here. If those rules
    // change, both language versions must be edited to match.
    engine::Caption(HELP_TEXT,
                    DataHelper::LR("В этом разделе вы можете загадать свои собственные загадки другим игрокам.\n\nВ начале, вам доступна лишь одна загадка для размещения. С ростом уровней, вы можете разблокировать остальные слоты для загадывания.\n\nКроме того, здесь можно просмотреть статистику по размещённым ранее загадкам - как часто игроки их отгадывают, сколько они приносят вам монет, и сколько замечаний они набирают.\n\nПомните, что набрав 5 банов, загадка перестаёт быть доступной игрокам.", "In this section, you can make your own riddles to other players.\n\nIn the beginning, you only have one riddle for posting.With the rising levels, you can unlock the remaining slots for guessing.\n\nIn addition, here you can view statistics on previously posted riddles - how often players guess them, how many they bring you coins, and how many comments they are receiving.\n\nRemember that by typing 5 bans, the riddle ceases to be available to players."));
}
