// The achievements panel: a scroll view of one card per achievement.
#include "scenes/AchievementsPanel.h"

#include <string>

#include "core/AchievementData.h"
#include "core/DataHelper.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Ui.h"
#include "play/Achievement.h"
#include "play/AchievementControl.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Text;

// Builds the achievements panel: a scroll of cards, a close button, an optional open button and
// three debugging buttons. One AchievementControl on the canvas is the shared state; the button
// callbacks call its methods, and it receives the panel and each card through CardOf. Each card
// carries an Achievement holding its button, name, picture and three hidden texts. The id list,
// the mottoes and the tap handlers are joined by position alone, so all three must keep the same
// order and length.
constexpr float kCardWidth = 470;
constexpr float kCardHeight = 160;
// Added to the card height this gives a step of 168 from one card's centre to the next.
constexpr float kCardGap = 8;

// A short Latin motto under each card, in the table's order.
const char* const kLatin[] = {
    "Ad perfectionem",
    "Per aspera ad astra",
    "Veni, vidi, vici",
    "Non progredi est regredi",
    "Citius, altius, fortius",
    "Quaerite et invenietis",
    "Omne initium difficile est",
    "Festina lente",
    "Tempus fugit",
    "Sol lucet omnibus",
    "Via recta brevissima",
    "Arcana arcanorum",
    "Tempus pecunia est",
    "Concordia parvae res crescunt",
    "Vox populi",
    "Scripta manent",
    "Fama volat",
    "Custos scientiae",
    "Mens agitat molem",
    "Quot linguas calles, tot homines vales",
    "Amicus certus in re incerta cernitur",
    "Vincit qui patitur",
    "Scientia potentia est",
    "Sapere aude",
    "Verba volant",
    "Historia magistra vitae",
    "Ex ore infantium",
    "Fronti nulla fides",
    "Cogito, ergo sum",
    "Nomen est omen",
    "Numero, pondere et mensura",
    "Plus ultra",
    "Finis origine pendet",
    "Gutta cavat lapidem",
    "Fugit irreparabile tempus",
};

// The tap of each card, in the table's order.
void (AchievementControl::*const kTaps[])() = {
    &AchievementControl::PerfectPressed,      &AchievementControl::VershinaPressed,
    &AchievementControl::ChampionPressed,     &AchievementControl::UchastiePressed,
    &AchievementControl::PrevoshodtvoPressed, &AchievementControl::RiddlerPressed,
    &AchievementControl::IstokPressed,        &AchievementControl::TochniyPressed,
    &AchievementControl::PotokPressed,        &AchievementControl::SolncevorotPressed,
    &AchievementControl::LightwayPressed,     &AchievementControl::TayniPressed,
    &AchievementControl::TimeIsMoneyPressed,  &AchievementControl::UnitedPressed,
    &AchievementControl::OpinionPressed,      &AchievementControl::AuthorPressed,
    &AchievementControl::ZnamenitPressed,     &AchievementControl::DefenderPressed,
    &AchievementControl::OvermindPressed,     &AchievementControl::PolyglotPressed,
    &AchievementControl::OldFriendPressed,    &AchievementControl::CheredaPobedPressed,
    &AchievementControl::AllknownPressed,     &AchievementControl::GeniusPressed,
    &AchievementControl::SkaldPressed,        &AchievementControl::LetopisecPressed,
    &AchievementControl::WonderkindPressed,   &AchievementControl::TricksterPressed,
    &AchievementControl::MudrecPressed,       &AchievementControl::ShamanPressed,
    &AchievementControl::UcheniyPressed,      &AchievementControl::NenasitniyPressed,
    &AchievementControl::UroborosPressed,     &AchievementControl::GranitPressed,
    &AchievementControl::DesertirPressed,
};

// The z scale stays at 1 here and in Shrink, so only width and height collapse to nothing.
AnimationClip Grow(const std::string& name) { return AnimationClip::ScaleTo(name, 0.3, {0, 0, 1}, {1, 1, 1}); }
// Mirrors Grow with the same duration: it starts from the full scale where Grow ends.
AnimationClip Shrink(const std::string& name) { return AnimationClip::ScaleTo(name, 0.3, {1, 1, 1}, {0, 0, 1}); }

// Makes one text of a card, 450 wide, empty and switched off. Best fit with `size` as the maximum
// lets a long text shrink to its box while a short one never grows past the intended size. The
// object is returned, not the Text, because Achievement's fields hold objects.
GameObject* CardText(GameObject* card, const std::string& name, float y, float h, int size, Color color) {
    Text* t = Label(card, name, "", 0, y, kCardWidth - 20, h, size, color);
    t->bestFit = true;
    t->maxFontSize = size;
    GameObject* o = t->gameObject();
    Clips(o, {Grow("TextToBig2"), Shrink("TextToSmall")});
    o->SetActive(false);
    return o;
}

// Builds the card for one id and records it in the control. `index` places the card and also picks
// its motto and tap handler, with no bounds test, so a new id needs an entry at the same position
// in both arrays.
GameObject* BuildCard(GameObject* content, const std::string& id, int index, AchievementControl* control) {
    // The content's height is read for each card, so the content must have its size before the
    // first card is built.
    const float top = content->transform.size.y / 2;
    // Positions are centres measured from the content's middle. Card 0 has its centre 80 below the
    // top edge, card 1 at 80 + 168 = 248 and card 2 at 416.
    const float y = top - kCardHeight / 2 - (kCardHeight + kCardGap) * static_cast<float>(index);
    GameObject* card = Panel(content, id, 0, y, kCardWidth, kCardHeight, Color{1, 0.98f, 0.92f, 1});
    auto* a = card->AddComponent<Achievement>();

    // The handler is copied into a local that the callback captures by value, since the press
    // comes long after this function has returned.
    auto tap = kTaps[index];
    engine::Button* button = MakeButton(card, id + "Button", "", 0, 48, kCardWidth - 10, 58,
                                        [control, tap] { (control->*tap)(); });
    GameObject* buttonObj = button->gameObject();
    // Opening ends at the 1.03 scale from which closing starts, so playing one after the other
    // makes no jump.
    AnimationClip open = AnimationClip::ScaleTo("AchiveStart", 0.25, {1, 1, 1}, {1.03f, 1.03f, 1});
    AnimationClip close = AnimationClip::ScaleTo("AchiveEnd", 0.25, {1.03f, 1.03f, 1}, {1, 1, 1});
    Clips(buttonObj, {open, close});
    // The caption is a Text on a child of the button, hence the search among children.
    Text* name = buttonObj->GetComponentInChildren<Text>(true);
    // Moving the caption right makes room for the picture: at 380 wide around x = 30 it covers
    // -160 to 220, while the picture covers -227 to -179.
    name->transform().localPosition = {30, 0, 0};
    name->transform().size = {kCardWidth - 90, 54};
    name->alignment = engine::TextAnchor::MiddleLeft;
    name->fontSize = 20;

    // The picture sits on the button and lets the taps through to it.
    engine::Image* picture = Picture(buttonObj, id + "Picture", "achieve_" + id, -(kCardWidth / 2) + 32, 0, 48, 48);
    picture->raycastTarget = false;
    // The second half returns to the scale the first half began with, so the loop repeats without
    // a visible step.
    AnimationClip pulse = AnimationClip::Make("PlusLevel", 0.8, AnimationClip::Loop);
    pulse.AddScale(0, 0.4f, {1, 1, 1}, {1.15f, 1.15f, 1}).AddScale(0.4f, 0.8f, {1.15f, 1.15f, 1}, {1, 1, 1});
    Clips(picture->gameObject(), {pulse});

    a->button = buttonObj;
    a->nameAchieve = name->gameObject();
    a->image = picture->gameObject();
    a->howToAchieve = CardText(card, id + "How", -5, 44, 18, Color::Black);
    a->whatGives = CardText(card, id + "Gives", -46, 40, 18, Color{0.1f, 0.45f, 0.1f, 1});
    a->latin = CardText(card, id + "Latin", -70, 22, 15, Color::Gray);
    // The motto never changes, so it is written here; the how and gives texts leave this function
    // empty.
    if (auto* t = a->latin->GetComponent<Text>()) t->text = kLatin[index];
    *control->CardOf(id) = card;
    return card;
}

}  // namespace

// A null canvas yields parts whose pointers are all null, so a caller must test them before use.
// Call it once per canvas: unlike the notice, it doesn't look for an existing control and would
// add a second one with a second panel.
AchievementsPanelParts BuildAchievementsPanel(GameObject* canvas, bool openButton, float x, float y) {
    const auto LR = DataHelper::LR;
    AchievementsPanelParts parts;
    if (!canvas) return parts;
    // The control is made before any button because their callbacks capture its pointer.
    auto* control = canvas->AddComponent<AchievementControl>();
    parts.control = control;

    // The open button comes first: the panel, once open, covers it.
    if (openButton) {
        engine::Button* b = MakeButton(canvas, "AchieveOpenButton", LR("Достижения", "Achievements"), x, y, 220, 70,
                                       [control] { control->AchieveOpen(); });
        parts.openButton = b->gameObject();
    }

    // Between the score panel (its bottom 390 px above the centre) and the bottom row of
    // buttons (its top 382 px below): its title and close button are never under either.
    GameObject* panel = Panel(canvas, "AchievementPanel", 0, 3, 520, 770, Color{1, 1, 1, 1}, "panel", false);
    // The two clips run the same path in opposite directions, 900 units down and back.
    Clips(panel, {AnimationClip::Slide("LeaderboardStart", 0.4, {0, -900, 0}, {0, 0, 0}),
                  AnimationClip::Slide("LeaderboardEnd", 0.4, {0, 0, 0}, {0, -900, 0})});
    control->AchievementPanel = panel;
    parts.panel = panel;
    Label(panel, "AchieveTitle", LR("Достижения", "Achievements"), 0, 345, 400, 50, 28);
    MakeButton(panel, "AchieveCloseButton", "✕", 220, 345, 60, 60, [control] { control->AchieveClose(); });

    GameObject* content = nullptr;
    // MakeScroll hands back the content object that the cards go under. The view spans y from -355
    // to 295, which keeps it below the title (bottom edge 320) and the close button (bottom edge
    // 315).
    MakeScroll(panel, "AchieveScroll", 0, -30, 500, 650, &content);
    const auto& ids = AchievementData::AchieveIDs();
    // The loop index is the id's place in the table, which BuildCard relies on to match motto and
    // handler.
    for (size_t i = 0; i < ids.size(); ++i) BuildCard(content, ids[i], static_cast<int>(i), control);

    // The developer buttons act on the card tapped last, on the local table only.
    struct Dev {
        const char* name;
        const char* caption;
        void (AchievementControl::*op)();
    };
    const Dev dev[] = {{"AchieveComplete", "✓", &AchievementControl::CompletePressed},
                       {"AchievePlus", "+1", &AchievementControl::PlusPressed},
                       {"AchieveMinus", "0", &AchievementControl::MinusPressed}};
    // The buttons stand at x = -70, 0 and 70; being 60 wide, they leave gaps of 10.
    for (int i = 0; i < 3; ++i) {
        // Copied out of the local array, which is gone by the time the button is pressed.
        auto op = dev[i].op;
        engine::Button* b = MakeButton(panel, dev[i].name, dev[i].caption, -70.0f + 70.0f * static_cast<float>(i), -368,
                                       60, 30, [control, op] { (control->*op)(); });
        // The buttons exist in either case and are merely switched off. The flag is read once,
        // while building, so a later change of it has no effect here.
        b->gameObject()->SetActive(DataHelper::Otladka);
    }

    return parts;
}

}  // namespace scenes
