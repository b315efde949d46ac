/*
 * Keeps references to the login scene's text widgets and input fields, and declares the one
 * operation that fills them all. The references are set from outside this class;
 * UpdateLocalization only writes through them and keeps no other state.
 */
#pragma once
// The captions of the login scene's pages in the current language.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

// A new caption takes three edits: a reference here, its name in the required list and a line in
// UpdateLocalization.
class LoginLocalization : public engine::Component {
public:
    template <class T>
    using Ref = engine::Ref<T>;
    using TextRef = engine::Ref<engine::Text>;
    // The placeholders are those of their input fields.
    using PlaceholderRef = engine::Ref<engine::InputField>;

    TextRef OnlineButtonTEXT, OfflineButtonTEXT, RetriveButtonTEXT, ConfirmButtonTEXT, RegisterButtonTEXT;
    TextRef TIP_TEXT;
    TextRef LogLOGIN_TEXT;
    // Refers to the whole input field, not to a separate text object; the hint is set through
    // engine::Placeholder, and what the player typed is a different text.
    PlaceholderRef LogLoginPlaceholder;
    TextRef LogPASSWORD_TEXT;
    PlaceholderRef LogPasswordPlaceholder;
    TextRef LogRememberMePass, ForgetPass, LogRegistration;
    TextRef Registration_TEXT, RegLOGIN_TEXT;
    PlaceholderRef RegLoginPlaceholder;
    TextRef RegEMAIL_TEXT;
    PlaceholderRef RegEmailPlaceholder;
    TextRef RegPASSWORD_TEXT;
    PlaceholderRef RegPasswordPlaceholder;
    TextRef RegREPASSWORD_TEXT;
    PlaceholderRef RegRePasswordPlaceholder;
    TextRef Forget_TEXT, ForgetLOGIN_TEXT;
    PlaceholderRef ForgetLoginPlaceholder;
    TextRef ForgetEMAIL_TEXT;
    PlaceholderRef ForgetEmailPlaceholder;
    TextRef ForgetENTER_TEXT, OR_TEXT, Retrive_TEXT, RetriveENTER_TEXT, RetriveCODE_TEXT;
    // Despite the TEXT in its name this is an input field, the one whose caption is
    // RetriveCODE_TEXT.
    PlaceholderRef RetriveCODE_TEXTPlaceholder;
    TextRef RetrivePASSWORD_TEXT;
    PlaceholderRef RetrivePasswordPlaceholder;
    TextRef RetriveREPASSWORD_TEXT;
    PlaceholderRef RetriveRePasswordPlaceholder;
    TextRef Credits_TEXT;
    // Names each reference declared above, in the same order, which makes an omission easy to
    // find.
    ENGINE_REQUIRED(OnlineButtonTEXT, OfflineButtonTEXT, RetriveButtonTEXT, ConfirmButtonTEXT, RegisterButtonTEXT,
                    TIP_TEXT, LogLOGIN_TEXT, LogLoginPlaceholder, LogPASSWORD_TEXT, LogPasswordPlaceholder,
                    LogRememberMePass, ForgetPass, LogRegistration, Registration_TEXT, RegLOGIN_TEXT,
                    RegLoginPlaceholder, RegEMAIL_TEXT, RegEmailPlaceholder, RegPASSWORD_TEXT, RegPasswordPlaceholder,
                    RegREPASSWORD_TEXT, RegRePasswordPlaceholder, Forget_TEXT, ForgetLOGIN_TEXT,
                    ForgetLoginPlaceholder, ForgetEMAIL_TEXT, ForgetEmailPlaceholder, ForgetENTER_TEXT, OR_TEXT,
                    Retrive_TEXT, RetriveENTER_TEXT, RetriveCODE_TEXT, RetriveCODE_TEXTPlaceholder,
                    RetrivePASSWORD_TEXT, RetrivePasswordPlaceholder, RetriveREPASSWORD_TEXT,
                    RetriveRePasswordPlaceholder, Credits_TEXT)

    void UpdateLocalization();

    // Static, so the text can be had without a component or a scene.
    static std::string CreditsText(bool russian);
};
