#pragma once
// The record of one duel, on the persistent object "MultiplayerObject" that the lobby
// creates on first use. It also holds the chat phrase catalogue (fetched once per run)
// and the phrase look-up RR. Its static fields are the duel flags that cross scenes.
#include <string>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "play/FindNewRiddle.h"

class MultiplayerSession : public engine::Component {
public:
    // One riddle of a duel.
    struct MultiRiddle {
        int QuestionID = 0;
        std::string QuestionType;  // "ЗАГАДКА", "ВИКТОРИНА" or "СЕКРЕТ"
        std::string Question;      // already unescaped
        std::string Answer, Answer2, Answer3, Answer4;
        int CorrectAnswer = 0;  // 1..4, the right quiz answer
        int Cost = 0;
        std::string RiddleTopic;
        std::string RiddleTip;
    };
    // One phrase of the catalogue.
    struct ReplicaElement {
        int AvatarId = 0;  // kept, not used by the look-up
        std::string ReplicaRussian;
        std::string ReplicaEnglish;
    };
    // One avatar's phrases, a list per kind (1 common, 2 greeting, 3 reply, 4 joint greeting, 5 joint reply).
    struct ReplicaMain {
        int MyAvatarId = 0;
        std::vector<ReplicaElement> CommonReplicas;
        std::vector<ReplicaElement> GreetingsReplicas;
        std::vector<ReplicaElement> AnswerReplicas;
        std::vector<ReplicaElement> CooperativeGreetingsReplicas;
        std::vector<ReplicaElement> CooperativeAnswerReplicas;
    };

    // ---- instance fields
    std::string PHP_Replicas_Url;  // the phrase catalogue (scene data)
    std::vector<ReplicaMain> ListOfReplicas;
    std::vector<MultiRiddle> ListOfMultiRiddle;
    std::string GameRoom;
    int Player1id = 0, Player1AvatarID = 0;
    std::string Player1name;
    int Player2id = 0, Player2AvatarID = 0;
    std::string Player2name;
    int Opponentid = 0, OpponentAvatarID = 0;
    std::string Opponentname;
    float MyTimer = 0, OpponentTimer = 0;
    int TotalCost = 0;
    std::string Language;  // "RUSSIAN", "ENGLISH"
    // The networked player objects of player 1 and 2; null until each registers and once it is gone.
    engine::Ref<engine::GameObject> Player1, Player2;
    bool ReplicaLoaded = false;

    // ---- the duel flags
    inline static bool IMHOST = false;
    inline static int& PVPGameType = DuelSearch::GameType;  // 0 none, 1 any, 2 Domination, 3 Cooperation
    inline static std::string GameResult;  // "Win", "Lose", "Draw", "" while none
    inline static std::string WinReason;   // "OPPONENTLEFT" or ""
    inline static std::string LoseReason;  // "YOULEAVE" or ""
    inline static int SecAwait = 0;
    inline static int SecAwaitRandom = 0;
    inline static bool botGame = false;
    inline static bool techExit = false;
    inline static bool NoGamesFound = false;
    // Puts the duel flags back to their defaults (part of the game's full reset).
    static void SetDefaults();

    // Built-in texts of the catalogue's fall-backs.
    static const char* const kBuiltInRussian[8];
    static const char* const kBuiltInEnglish[8];
    // Most phrase records read from one catalogue reply.
    static constexpr int kMaxRecords = 5000;

    void Start() override;

    void ResetVars();
    void AddRiddle(int QuestionIDP, std::string QuestionTypeP, std::string QuestionP, std::string AnswerP,
                   std::string Answer2P, std::string Answer3P, std::string Answer4P, int CorrectAnswerP, int CostP,
                   std::string RiddleTopicP, std::string RiddleTipP);
    // Copies riddle number curRiddle (from 0) into the shared current riddle; false when there is none.
    bool GetRiddleSettings(int curRiddle);
    void FillReplicaList();
    // The phrase of avatar p1: phrase p2 (kind 1) or the line to avatar p2 (kinds 2..5).
    std::string RR(int p1, int p2, int type) const;
    // Reads a catalogue reply into ListOfReplicas (what LoadReplicaProcess does with the text).
    void ReadCatalogue(const std::string& reply);

    // Registers a networked player object: the first free of Player1, Player2. An object
    // already registered (two networked behaviours on one object) takes no second slot.
    void RegisterPlayer(engine::GameObject* obj);

    // The record on "MultiplayerObject", or null.
    static MultiplayerSession* Find();

private:
    engine::Routine LoadReplicaProcess();
    bool loading_ = false;
};
