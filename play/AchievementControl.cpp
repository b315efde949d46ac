/*
 * Runs the achievements panel: it fills the cards with texts, opens one card at a time and slides
 * the whole panel in and out. At scene start FillCards writes the name, condition and reward of
 * each card it finds; afterwards the per-achievement handlers all lead through CardPressed to
 * AnimPressed. CurAchieve, PrevAchieve and AchievePressed together tell which card is open, while
 * AchieveId keeps the last pressed id for the developer buttons. The panel has two flags of its
 * own, so presses made during its closing clip are ignored. Card and panel presses also move the
 * tutorial on.
 */
#include "play/AchievementControl.h"

#include <map>
#include <string>

#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Wired.h"
#include "play/Achievement.h"
#include "tutorials/LearningTournament.h"

// The statics of AchievementControl, and their start values.

namespace {

// Holds pointers to string literals, which live as long as the program. Rows are filled by
// position, so the field order here must match the order in kCards: id, condition in Russian and
// English, reward in Russian and English.
struct CardTexts {
    const char* id;
    const char* howRus;
    const char* howEng;
    const char* givesRus;
    const char* givesEng;
};

// What each achievement asks for and what it gives, in the table's order.
// clang-format off
const CardTexts kCards[] = {
    {"Perfect", "Улучшить все Умения.", "Improve all Perks", "Вы больше не теряете монеты при проигрыше.", "You no longer lose coins when you lose."},
    {"Vershina", "Достичь 30 уровня.", "Reach level 30.", "Стоимость сброса Умений -30%.", "The cost of resetting Skills is -30%."},
    {"Champion", "3 раза занять первое место в турнире.", "3 times take first place in the tournament.", "Дополнительныое очко Совершенства при победе в турнире.", "Extra point of Perfection when winning a tournament."},
    {"Uchastie", "Принять участие в 10 турнирах.", "Take part in 10 tournaments.", "Возврат вступительного взноса в турнир – 20%.", "20% refund of the entry fee to the tournament."},
    {"Prevoshodstvo", "Ваши загадки победили 100 раз.", "Your riddles won 100 times.", "+10 монет если ваша загадка побеждает.", "+10 coins if your riddle wins."},
    {"Riddler", "Загадать 10 загадок, одобренных Модератором.", "Make 10 riddles approved by the Moderator.", "+10,000 монет.", "+ 10,000 coins."},
    {"Istok", "Разблокируйте все 5 слотов для Загадывания.", "Unlock all 5 Riddles slots.", "+1 очко Совершенства.", "+ 1 point of Perfection."},
    {"Tochniy", "Выиграть на последних секундах.", "Win in the last seconds.", "+15 секунд ко времени отгадывания.", "+15 seconds to guess time."},
    {"Potok", "Разгадать загадку за 5 секунд.", "Solve the riddle in 5 seconds.", "+5 секунд ко времени отгадывания.", "+5 seconds to guessing time."},
    {"Solncevorot", "Купить 50 бустеров.", "Buy 50 boosters.", "+1 день к длительности бустера.", "+1 day to the duration of the booster."},
    {"Lightway", "Открыть 100 слов.", "Open 100 words.", "Стоимость открытия слова -10%.", "The cost of opening the word is -10%."},
    {"Tayni", "Открыть 500 букв.", "Open 500 letters.", "Стоимость открытия буквы -5%.", "The cost of opening the letter is -5%."},
    {"TimeIsMoney", "Сделать покупок на сумму 10,000 монет.", "Make purchases worth 10,000 coins.", "Постоянная скидка на любые приобретения – 2%.", "Constant discount for any acquisitions - 2%."},
    {"United", "Спросите 50 подсказок у ваших друзей.", "Ask 50 tips from your friends.", "+5 монет за вопрос другу, если вы побеждаете.", "+5 coins for a question to a friend, if you win."},
    {"Opinion", "Написать отзыв об игре или написать о ней другу.", "Write a review of the game or write a friend about it.", "+1000 монет.", "+1000 coins."},
    {"Author", "Написать 100 отзывов о загадках.", "Write 100 reviews of riddles.", "Вы можете Модерировать чужие загадки.", "You can Moderate other people's riddles."},
    {"Znamenit", "Получить 50 отзывов с рейтингом 5.", "Get 50 reviews with a rating of 5.", "Ваши загадки больше не будут Модерироваться.", "Your riddles will no longer be Moderated."},
    {"Defender", "Проверьте 50 загадок как Модератор.", "Check 50 riddles as a Moderator.", "+30 монет за каждую проверенную загадку.", "+30 coins for each checked riddle."},
    {"Overmind", "Отгадать 1000 загадок.", "To guess 1000 riddles.", "+5 монет за победу к любой загадке в любом режиме.", "+5 coins for winning any riddle in any mode."},
    {"Polyglot", "Отгадать 30 загадок в неродном для вас языке.", "To guess 30 riddles in a language other than yours.", "+10 монет за победу в неродном языке.", "+10 coins for winning in a non-native language."},
    {"OldFriend", "Решить 5 загадок от одного и того же человека.", "Solve 5 puzzles from the same person.", "+5000 монет.", "+5000 coins."},
    {"CheredaPobed", "15 побед подряд.", "15 wins in a row.", "При 5 победах подряд – вы получаете дополнительно 15 монет.", "With 5 wins in a row - you get an additional 15 coins."},
    {"Allknown", "Отгадано по 1 вопросу каждой тематики.", "It is guessed on 1 issue of each category.", "+1 монета за победу.", "Coin for winning."},
    {"Genius", "Выиграть 100 игр в тематике 'Обычная'.", "Win 100 games in the 'Common' category.", "+5 монет при выигрыше в тематике 'Обычная'.", "+5 coins if you win in the 'Common' category."},
    {"Skald", "Выиграть 100 игр в тематике 'Пословица'.", "Win 100 games in the 'Proverb' category.", "+5 монет при выигрыше в тематике 'Пословица'.", "+5 coins if you win in the category 'Proverb'."},
    {"Letopisec", "Выиграть 100 игр в тематике 'Афоризм'.", "Win 100 games in the 'Aphorism' category.", "+5 монет при выигрыше в тематике 'Афоризм'.", "+5 coins if you win in the category 'Aphorism'."},
    {"Wonderkind", "Выиграть 20 игр в тематике 'Детская'.", "Win 20 games in the 'Children' category.", "+5 монет при выигрыше в тематике 'Детская'.", "+5 coins if you win in the category 'Children'."},
    {"Trickster", "Выиграть 20 игр в тематике 'С подвохом'.", "Win 20 games in the 'Tricky' category.", "+5 монет при выигрыше в тематике 'С подвохом'.", "+5 coins if you win in the category 'Tricky'."},
    {"Mudrec", "Выиграть 20 игр в тематике 'Логическая'.", "Win 20 games in the 'Logical' category.", "+5 монет при выигрыше в тематике 'Логическая'.", "+5 coins if you win in the category 'Logical'."},
    {"Shaman", "Выиграть 20 игр в тематике 'Шарада'.", "Win 20 games in the 'Charade' category.", "+5 монет при выигрыше в тематике 'Шарада'.", "+5 coins if you win in the category 'Charade'."},
    {"Ucheniy", "Выиграть 20 игр в тематике 'Математическая'.", "Win 20 games in the 'Mathematical' category.", "+5 монет при выигрыше в тематике 'Математическая'.", "+5 coins if you win in the category 'Mathematical'."},
    {"Nenasitniy", "Отгадайте за день 50 загадок.", "Guess for the day 50 riddles.", "+100 монет после отгадывания 20 загадок за день.", "+100 coins after guessing 20 riddles per day."},
    {"Uroboros", "Просмотреть 1000 реклам.", "View 1000 advertisements", "+10 монет за просмотр рекламы.", "+10 coins per view advertising."},
    {"Granit", "Проиграть 100 раз.", "To lose 100 times.", "-5 монет к каждому поражению.", "-5 coins to each loss."},
    {"Desertir", "Покинуть 300 игр.", "Leave 300 games.", "+1 монета к штрафу за каждое поражение.", "+1 coin to a penalty for each defeat."},
};
// clang-format on

const CardTexts* TextsOf(const std::string& id) {
    // Built once, on the first call. The map stores addresses of kCards rows, which stay valid
    // because the array is never moved or resized. If two rows had the same id, the later one
    // would win.
    static const std::map<std::string, const CardTexts*> byId = [] {
        std::map<std::string, const CardTexts*> m;
        for (const CardTexts& c : kCards) m[c.id] = &c;
        return m;
    }();
    // Uses find and not operator[], so an unknown id adds no empty entry to the shared map.
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

}  // namespace

// ---------------------------------------------------------------- texts

std::string AchievementControl::HowToAchieve(const std::string& id) {
    // The language is chosen on each call and not stored with the texts. An id without a row in
    // kCards gives an empty string.
    const CardTexts* c = TextsOf(id);
    return c ? DataHelper::LR(c->howRus, c->howEng) : "";
}

std::string AchievementControl::WhatGives(const std::string& id) {
    const CardTexts* c = TextsOf(id);
    return c ? DataHelper::LR(c->givesRus, c->givesEng) : "";
}

// An unfinished achievement shows its count after the name: progress 12 of 50 gives "<name>
// (12/50)". A finished one shows the name alone, and so does an id for which DoneField returns
// null. Progress and condition are dereferenced on the strength of that one null check, so an id
// with a done field must have the other two as well.
std::string AchievementControl::NameLine(const std::string& id) {
    std::string line = AchievementData::AchieveName(id);
    const bool* done = AchievementData::DoneField(id);
    if (done && !*done)
        line += " (" + std::to_string(*AchievementData::ProgressField(id)) + "/" +
                std::to_string(*AchievementData::ConditionsField(id)) + ")";
    return line;
}

// Returns the address of the card's field, not the card: nullptr means the id is not in the table,
// while a field that is found may still hold an empty reference. Callers have to tell the two
// apart.
AchievementControl::Obj* AchievementControl::CardOf(const std::string& id) {
// Expanded once per table entry, so the id text and the field share one spelling: Riddler becomes
// a comparison with "Riddler" that returns &Riddler. A new table entry therefore needs a field of
// exactly that name.
#define VARDELO_ACHIEVEMENT_CARD_OF(name) \
    if (id == #name) return &name;
    VARDELO_ACHIEVEMENTS(VARDELO_ACHIEVEMENT_CARD_OF)
#undef VARDELO_ACHIEVEMENT_CARD_OF
    return nullptr;
}

// Gives nullptr both for an empty reference and for an object without an Achievement component, so
// callers need a single check.
Achievement* AchievementControl::CardComponent(const Obj& card) {
    return card ? card->GetComponent<Achievement>() : nullptr;
}

// ---------------------------------------------------------------- scene start

void AchievementControl::Start() {
    // Every card starts closed on a new screen.
    AchievePressed = false;
    FillCards();
}

// Conditions and progress are refreshed before the loop because NameLine prints both numbers;
// filling the captions first would show the old ones.
void AchievementControl::FillCards() {
    AchievementData::SetAchieveConditions();
    AchievementData::UpdateIngameProgress();
    for (const std::string& id : AchievementData::AchieveIDs()) {
        Obj* field = CardOf(id);
        Achievement* card = field ? CardComponent(*field) : nullptr;
        // A card missing from the scene is passed over and the rest are still filled.
        if (!card) continue;
        engine::Caption(card->nameAchieve, NameLine(id));
        engine::Caption(card->howToAchieve, HowToAchieve(id));
        engine::Caption(card->whatGives, WhatGives(id));
    }
}

// ---------------------------------------------------------------- cards

void AchievementControl::CardPressed(const std::string& id) {
    // An unknown id leaves before anything changes, so the open card and AchieveId stay as they
    // were.
    Obj* card = CardOf(id);
    if (!card) return;
    // The old card has to be saved before CurAchieve is overwritten: AnimPressed compares the two
    // to tell a second press on the same card from a move to another one.
    PrevAchieve = CurAchieve;
    CurAchieve = *card;
    AnimPressed();
    // Kept even when this press closed the card, so the developer buttons go on acting on the card
    // pressed last.
    AchieveId = id;
}

// Keeps at most one card open. With none pressed yet, pressing A opens it; pressing B then closes
// A and opens B; pressing B again closes it, and once more reopens it. AchievePressed is what
// separates the last two cases, since the current and previous card are equal in both.
void AchievementControl::AnimPressed() {
    Achievement* cur = CardComponent(CurAchieve);
    if (CurAchieve != PrevAchieve) {
        // If the previous card was already closed by a second press, its closing clips must not
        // play again.
        if (AchievePressed && PrevAchieve)
            if (Achievement* prev = CardComponent(PrevAchieve)) prev->StopAnim();
        if (cur) cur->StartAnim();
        AchievePressed = true;
    } else if (AchievePressed) {
        if (cur) cur->StopAnim();
        AchievePressed = false;
    } else {
        if (cur) cur->StartAnim();
        AchievePressed = true;
    }
    NextLesson();
}

// Generates one handler per card, each passing its id as text to CardPressed. Handler and id are
// separate arguments because the names don't always match: PrevoshodtvoPressed stands for
// Prevoshodstvo. The id must be spelled as in the achievement table, or CardOf finds nothing and
// the press does nothing.
#define VARDELO_CARD_HANDLER(handler, id) \
    void AchievementControl::handler() { CardPressed(#id); }
VARDELO_CARD_HANDLER(PerfectPressed, Perfect)
VARDELO_CARD_HANDLER(VershinaPressed, Vershina)
VARDELO_CARD_HANDLER(ChampionPressed, Champion)
VARDELO_CARD_HANDLER(UchastiePressed, Uchastie)
VARDELO_CARD_HANDLER(PrevoshodtvoPressed, Prevoshodstvo)
VARDELO_CARD_HANDLER(RiddlerPressed, Riddler)
VARDELO_CARD_HANDLER(IstokPressed, Istok)
VARDELO_CARD_HANDLER(TochniyPressed, Tochniy)
VARDELO_CARD_HANDLER(PotokPressed, Potok)
VARDELO_CARD_HANDLER(SolncevorotPressed, Solncevorot)
VARDELO_CARD_HANDLER(LightwayPressed, Lightway)
VARDELO_CARD_HANDLER(TayniPressed, Tayni)
VARDELO_CARD_HANDLER(TimeIsMoneyPressed, TimeIsMoney)
VARDELO_CARD_HANDLER(UnitedPressed, United)
VARDELO_CARD_HANDLER(OpinionPressed, Opinion)
VARDELO_CARD_HANDLER(AuthorPressed, Author)
VARDELO_CARD_HANDLER(ZnamenitPressed, Znamenit)
VARDELO_CARD_HANDLER(DefenderPressed, Defender)
VARDELO_CARD_HANDLER(OvermindPressed, Overmind)
VARDELO_CARD_HANDLER(PolyglotPressed, Polyglot)
VARDELO_CARD_HANDLER(OldFriendPressed, OldFriend)
VARDELO_CARD_HANDLER(CheredaPobedPressed, CheredaPobed)
VARDELO_CARD_HANDLER(AllknownPressed, Allknown)
VARDELO_CARD_HANDLER(GeniusPressed, Genius)
VARDELO_CARD_HANDLER(SkaldPressed, Skald)
VARDELO_CARD_HANDLER(LetopisecPressed, Letopisec)
VARDELO_CARD_HANDLER(WonderkindPressed, Wonderkind)
VARDELO_CARD_HANDLER(TricksterPressed, Trickster)
VARDELO_CARD_HANDLER(MudrecPressed, Mudrec)
VARDELO_CARD_HANDLER(ShamanPressed, Shaman)
VARDELO_CARD_HANDLER(UcheniyPressed, Ucheniy)
VARDELO_CARD_HANDLER(NenasitniyPressed, Nenasitniy)
VARDELO_CARD_HANDLER(UroborosPressed, Uroboros)
VARDELO_CARD_HANDLER(GranitPressed, Granit)
VARDELO_CARD_HANDLER(DesertirPressed, Desertir)
#undef VARDELO_CARD_HANDLER

// ---------------------------------------------------------------- the panel

void AchievementControl::AchieveOpen() {
    // False only while the closing clip runs; a press in that time neither reopens the panel nor
    // advances the tutorial.
    if (!AchievePanelCanShowAgain) return;
    // The same button toggles: an open panel is sent to AchieveClose instead.
    if (AchievePanelOn) {
        AchieveClose();
    } else {
        engine::SwitchOn(AchievementPanel, true);
        engine::PlayClip(AchievementPanel, "LeaderboardStart");
        AchievePanelOn = true;
    }
    // Reached after opening and after the start of a closing alike.
    NextLesson();
}

void AchievementControl::AchieveClose() {
    // Already closing: the switch-off is on its way.
    if (!AchievePanelOn || !AchievePanelCanShowAgain) return;
    // Lowered at once, while AchievePanelOn stays true until the delayed switch-off. In between,
    // both AchieveOpen and AchieveClose return early, so a second switch-off can't be queued
    // behind the first.
    AchievePanelCanShowAgain = false;
    engine::PlayClip(AchievementPanel, "LeaderboardEnd");
    // The panel is switched off with a delay of 1.0, which leaves it active while the closing clip
    // plays.
    Invoke("AchievePanelOff",
           [this] {
               engine::SwitchOn(AchievementPanel, false);
               // Both flags change together here, which returns the panel to its closed state,
               // ready to be opened again.
               AchievePanelCanShowAgain = true;
               AchievePanelOn = false;
           },
           1.0);
}

// ---------------------------------------------------------------- developer buttons

void AchievementControl::CompletePressed() {
    // AchieveId is empty until a card has been pressed, and the button then does nothing; the two
    // handlers below keep the same rule.
    if (!AchieveId.empty()) AchievementData::UpdateAchieveComplete(AchieveId);
}

void AchievementControl::PlusPressed() {
    if (!AchieveId.empty()) AchievementData::UpdateAchieveProgressByOne(AchieveId);
}

// The counterpart of CompletePressed rather than of PlusPressed: it takes back the completion
// through UpdateAchieveUnComplete.
void AchievementControl::MinusPressed() {
    if (!AchieveId.empty()) AchievementData::UpdateAchieveUnComplete(AchieveId);
}

// The tutorial is looked up on this component's own game object at each call; a screen without a
// LearningTournament there simply has no lesson to advance.
void AchievementControl::NextLesson() {
    if (auto* lessons = gameObject()->GetComponent<LearningTournament>()) lessons->NextLearning();
}

namespace {
// AchievePressed is static and outlives the screen, so its start value is also registered with the
// common reset of statics. The constant exists only to run that registration during static
// initialization.
const bool kStaticsReset = game::AddStaticsReset([] {
    AchievementControl::AchievePressed = false;
});
}  // namespace
