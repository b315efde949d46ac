/*
 * Drives a moderator's panel that looks up a player or a ban record and sends a ban. SearchUser
 * and RequestUser share StartLookup and differ only in the type they pass, 1 or 0; Request then
 * fills the panel and the m_ fields from the reply. BanPlayer takes its name and address from that
 * last look-up, not from an input, so a look-up has to come first. Two flags keep a second look-up
 * or a second ban from starting while one is running.
 */
#include "accounts/bl_BanManager.h"

#include "accounts/AwaitReply.h"
#include "core/DataHelper.h"
#include "engine/runtime/Log.h"
#include "engine/text/Text.h"
#include "engine/web/Web.h"

namespace txt = engine::text;

namespace {
constexpr double kRequestTimeout = 60;
// Opens a colour that each label below closes with "</color>".
constexpr const char* kTag = "<color=#FF9B30>";
}  // namespace

void bl_BanManager::Start() {
    // Stays hidden until a search finds a player with an address.
    if (BanButton) BanButton->SetActive(false);
}

void bl_BanManager::StartLookup(engine::InputField* i, int type) {
    // Tested before the input is touched, so a press during a running look-up does not lose the
    // typed name.
    if (isRequestUser) return;
    std::string user = i ? i->text() : std::string();
    if (i) i->SetText("");
    // The name is moved into a by-value parameter, so the routine owns it after the input has been
    // cleared.
    StartRoutine(Request(std::move(user), type), "Request");
}

void bl_BanManager::SearchUser(engine::InputField* i) { StartLookup(i, 1); }
void bl_BanManager::RequestUser(engine::InputField* i) { StartLookup(i, 0); }

void bl_BanManager::BanPlayer(engine::InputField* i) {
    if (RequestBan) return;
    const std::string reason = i ? i->text() : std::string();
    if (reason.empty()) {
        // Appended, so the player's details stay readable above it.
        if (UserInfoText) UserInfoText->text += "\nReason cant be empty!";
        return;
    }
    StartRoutine(Ban(m_UserName, reason, m_Ip), "Ban");
}

engine::Routine bl_BanManager::Request(std::string user, int type) {
    isRequestUser = true;
    // However the reading ends (a short reply stops it), the look-up is free again.
    struct Free {
        // The destructor runs on a normal end, on an exception from a field read, and when the
        // suspended routine is destroyed.
        bl_BanManager* self;
        ~Free() { self->isRequestUser = false; }
    } free_on_end{this};
    engine::web::Reply reply;
    const engine::web::Pending request = [&] {
        return engine::web::Post(RequestURL, {{"name", user}, {"type", std::to_string(type)}});
    }();
    co_await accounts::AwaitReply(request, kRequestTimeout, reply);
    // A transport error reads as a reply without "Exist" (an empty one).
    const std::string text = reply.isError ? std::string() : reply.text;
    const txt::ReplyFields f(text);
    const bool exists = f.Str(0) == "Exist";
    std::string info;
    // Fields 1 and 3 are the name and the address in both kinds of reply. Fields 2 and 4 are
    // status and score for a player, but reason and banning moderator for a ban record.
    if (type == 1) {
        if (exists) {
            m_UserName = f.Str(1);
            m_Ip = f.Str(3);
            info = std::string(kTag) + "User:</color> " + f.Str(1) + "\n " + kTag + "Status:</color> " + f.Str(2) +
                   "\n " + kTag + "User IP:</color> " + f.Str(3) + "\n " + kTag + "Score:</color> " + f.Str(4);
            if (f.Str(3).empty()) info += "\n You can not ban this user, since did not register any IP.";
            if (UserInfoText) UserInfoText->text = info;
            // A ban goes by address, so the button shows only when there is one.
            if (BanButton) BanButton->SetActive(!f.Str(3).empty());
        } else {
            engine::Log(text);
            if (UserInfoText) UserInfoText->text = text;
            if (BanButton) BanButton->SetActive(false);
        }
    } else {
        if (exists) {
            m_UserName = f.Str(1);
            m_Reason = f.Str(2);
            m_Ip = f.Str(3);
            m_BanBy = f.Str(4);
            info = std::string(kTag) + "User:</color> " + m_UserName + "\n " + kTag + "Ban Reason:</color> " +
                   m_Reason + "\n " + kTag + "User IP:</color> " + m_Ip + "\n " + kTag + "Banned By:</color> " +
                   m_BanBy;
            if (UserInfoText) UserInfoText->text = info;
        } else if (UserInfoText) {
            UserInfoText->text = text;
        }
        // This look-up may have replaced m_UserName and m_Ip, so a button left over from an
        // earlier search would act on the wrong player.
        if (BanButton) BanButton->SetActive(false);
    }
    isRequestUser = false;
}

engine::Routine bl_BanManager::Ban(std::string n, std::string reason, std::string ip) {
    RequestBan = true;
    const std::string me = DataHelper::PlayerName;
    engine::web::Reply reply;
    const engine::web::Pending request = [&] {
        return engine::web::Post(BanURL, {{"name", me},
                                          {"reason", reason},
                                          {"myIP", ip},
                                          {"mBy", me},
                                          {"hash", DataHelper::RequestHash(me + SecretKey)}});
    }();
    co_await accounts::AwaitReply(request, kRequestTimeout, reply);
    // Any other reply leaves the text and the button as they are, and the flag cleared below
    // allows another try.
    if (!reply.isError && reply.text == "Done") {
        if (UserInfoText) UserInfoText->text = "Player: " + n + " is Banned";
        if (BanButton) BanButton->SetActive(false);
    }
    RequestBan = false;
}
