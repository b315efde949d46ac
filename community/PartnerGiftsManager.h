#pragma once
// The partners section "Partners", on its "Canvas" beside the hub: the picture pack,
// the offer list, the cards of the market (coupons) and the library (books), the
// filter and sort panel with its stored choice, and the rights-holders notice.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "community/GiftInfo.h"
#include "core/HubScreen.h"
#include "core/PanelFade.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"
#include "tutorials/LessonScreen.h"

class PartnerGiftsManager : public engine::Component, public IHubScreen, public ILessonScreen {
public:
    using Obj = engine::Ref<engine::GameObject>;
    template <class T>
    using Ref = engine::Ref<T>;

    struct TexturesPack {
        std::string _pictureLink;
        std::shared_ptr<engine::Picture> _texture;  // none until its download succeeds
    };

    // ---- scene data
    std::string PHP_GetPictures_Url, PHP_GetPartners_Url;
    // The offers load this long after the pack at the latest, whatever pictures are still coming.
    double PicturesTimeLimit = 10;
    Obj ScorePanel, o_Score;
    Ref<engine::Dropdown> GroupsDropDown, SortDropDown, VendorsDropDown;
    Ref<engine::InputField> FromCost, ToCost;
    engine::Template GiftInfoPrefab;
    Obj TableGiftInfo, LibraryGiftInfo;
    Obj PartnersPanel, SettingsPanel, BigSettingsGear, LittleSettingsGear, SortDirectionObject;
    Obj o_Library, o_Market, o_ONLY_Market;
    Ref<engine::Text> t_Library, t_Market, t_ONLY_Market;
    Obj o_LibraryScroll, o_MarketScroll, o_CopyrightScroll;
    Ref<engine::Text> t_CopyRight;
    Obj o_ForCopyRighters;
    Ref<engine::Text> t_ForCopyRighter, t_PartnerAuthor;
    ENGINE_REQUIRED(ScorePanel, o_Score, GroupsDropDown, SortDropDown, VendorsDropDown, FromCost, ToCost, TableGiftInfo,
                    LibraryGiftInfo, PartnersPanel, SettingsPanel, BigSettingsGear, LittleSettingsGear,
                    SortDirectionObject, o_Library, o_Market, o_ONLY_Market, t_Library, t_Market, t_ONLY_Market,
                    o_LibraryScroll, o_MarketScroll, o_CopyrightScroll, t_CopyRight, o_ForCopyRighters,
                    t_ForCopyRighter, t_PartnerAuthor)
    std::string ContactEmail;  // ends the rights-holders notice

    // ---- state
    std::vector<std::shared_ptr<TexturesPack>> TexturesPackList;
    int picturesCount = 0;
    int picturesUploaded = 0;
    bool sceneStarted = false;
    std::vector<std::shared_ptr<GiftInfo>> GiftInfoElement;  // the records
    std::vector<Ref<GiftInfo>> Cards;                        // the cards on screen
    int curGiftType = 0;                                     // 0 market, 1 library
    int SortDirection = 1;                                   // 1 descending, 2 ascending

    bool PartnersPanelOn = false;
    bool PartnersPanelCanShowAgain = true;
    bool SettingsPanelOn = false;
    bool FilterOpen() const override { return SettingsPanelOn; }
    PanelFade FadeSettingsStop;  // the settings panel's switch-off
    bool CopyrightScroll_ON = false;
    bool CopyrightScroll_opening = false;
    PanelFade FadeCopyrightStop;  // the notice's switch-off

    void Start() override;
    void Update() override;  // waits for the pictures, then asks for the offers

    void GetQuorvinPicts();
    void GetImageByLink(std::shared_ptr<TexturesPack> _texturesPack);
    void UploadTextureSequence(std::shared_ptr<TexturesPack> _texturesPack);
    void GetPartnerGifts();
    void MakeFilter();
    void SortList();
    void ModifyFilter(const std::string& ChangeFilter);
    void SwitchGiftType(int newType);
    void SettingsClick(bool makeFilterBool);
    void ChangeSortDirection();
    void PartnersOpen();
    void PartnersClose();
    void OpenCopyrightPanel();
    void CloseCopyrightPanel();

    // ---- IHubScreen: the back key closes the filters and the info panel; leaving the
    // scene closes the section.
    bool CloseOpenPanels() override;
    void SceneClosing() override;
    void ChangeScore(int newScore);

    // Offers whose opening is under way, by id.
    std::set<int> OpeningsInFlight;

    // The record with that offer id, or null; the card on screen likewise.
    GiftInfo* RecordById(int id) const;
    GiftInfo* CardById(int id) const;
    // The cost bound of an input: 0 (no bound) when it is empty or not a whole number.
    static int ReadBound(const std::string& text);
    // The rights-holders notice in the interface language.
    std::string CopyrightNotice() const;

private:
    engine::Routine PicturesRoutine();
    engine::Routine PictureRoutine(std::shared_ptr<TexturesPack> pack);
    engine::Routine OffersRoutine();
    engine::Routine PartnersSwitchOff();
    engine::Routine CopyrightClipEnds();
    engine::Routine ScoreWhenSaved(int newScore);
    void StartOffers();
    void BackToMenu();

    double picturesDeadline_ = -1;  // game time the offers load at the latest; < 0: not waiting
};
